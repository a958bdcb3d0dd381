#include "FileNameBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace listora {

std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return paths;
}

FileNameBox::FileNameBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setMouseTracking(true);
    setToolTip(QStringLiteral("Open FileName"));
}

void FileNameBox::mouseMoveEvent(QMouseEvent* event) {
    setToolTip(text());
    QLineEdit::mouseMoveEvent(event);
}

void FileNameBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void FileNameBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void FileNameBox::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}

} // namespace listora
