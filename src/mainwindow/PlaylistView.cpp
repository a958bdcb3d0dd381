#include "PlaylistView.h"

#include "FileNameBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace listora {

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps 32,767 entries quick to lay out and scroll
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Drops arrive at the viewport; the view hands them on itself, so the model takes none.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void PlaylistView::ShowListItemTip(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    setToolTip(index.isValid() ? index.data().toString() : QString());
}

void PlaylistView::mouseMoveEvent(QMouseEvent* event) {
    ShowListItemTip(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

bool PlaylistView::viewportEvent(QEvent* event) {
    // The list's own tooltip is what shows, wherever the pointer rests.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
        }
        return true;
    }
    return QListView::viewportEvent(event);
}

void PlaylistView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool playKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (playKey) {
        event->accept();
        if (!(event->modifiers() & Qt::AltModifier)) {
            emit PlayRequested();
        }
        return;
    }
    QListView::keyPressEvent(event);
}

void PlaylistView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit PopUpRequested(event->globalPosition().toPoint());
        return;
    }
    QListView::mousePressEvent(event);
}

void PlaylistView::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    emit PlayRequested();
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void PlaylistView::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}

} // namespace listora
