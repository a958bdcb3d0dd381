/*
 * Filters dropped data down to local file paths and answers drags and drops on that basis.
 * DroppedFiles does the filtering; AcceptFileDrag and TakeDroppedFiles both ask it, so a drag is
 * accepted exactly when dropping the same data would yield at least one path. The box adds no test
 * of its own and passes the paths on through FilesDropped.
 */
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
        // Links that are not local files are skipped, so a mixed drop yields just its files.
        if (url.isLocalFile()) {
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return paths;
}

void AcceptFileDrag(QDropEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

std::vector<std::string> TakeDroppedFiles(QDropEvent* event) {
    std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (!paths.empty()) {
        event->acceptProposedAction();
    }
    return paths;
}

FileNameBox::FileNameBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Without tracking, Qt sends move events only while a button is held, and the tooltip would
    // not follow a plain hover.
    setMouseTracking(true);
    setToolTip(QStringLiteral("Open FileName"));
}

void FileNameBox::mouseMoveEvent(QMouseEvent* event) {
    setToolTip(text());
    QLineEdit::mouseMoveEvent(event);
}

void FileNameBox::dragEnterEvent(QDragEnterEvent* event) {
    AcceptFileDrag(event);
}

void FileNameBox::dragMoveEvent(QDragMoveEvent* event) {
    AcceptFileDrag(event);
}

void FileNameBox::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = TakeDroppedFiles(event);
    if (!paths.empty()) {
        emit FilesDropped(paths);
    }
}

} // namespace listora
