#include "PlaylistView.h"

#include "FileNameBox.h"
#include "ListItemTip.h"
#include "PlaylistModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>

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
    listora::ShowListItemTip(this, position);
}

void PlaylistView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only the user's own moves of the focus scroll the list: when the program moves it (a
    // rebuild puts the caret back on the first entry) the view stays where the user left it.
    const auto* playlist = qobject_cast<const PlaylistModel*>(model());
    if (playlist && playlist->Syncing() && hasAutoScroll()) {
        setAutoScroll(false);
        QListView::currentChanged(current, previous);
        setAutoScroll(true);
        return;
    }
    QListView::currentChanged(current, previous);
}

void PlaylistView::mouseMoveEvent(QMouseEvent* event) {
    ShowListItemTip(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

bool PlaylistView::viewportEvent(QEvent* event) {
    return ShowOwnToolTip(this, event) || QListView::viewportEvent(event);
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
    AcceptFileDrag(event);
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    AcceptFileDrag(event);
}

void PlaylistView::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = TakeDroppedFiles(event);
    if (!paths.empty()) {
        emit FilesDropped(paths);
    }
}

} // namespace listora
