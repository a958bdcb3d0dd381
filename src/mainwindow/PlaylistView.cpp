#include "PlaylistView.h"

#include "FileNameBox.h"
#include "ListItemTip.h"
#include "PlaylistModel.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>

namespace listora {

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps 32,767 entries quick to lay out and scroll
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Drops arrive at the viewport; the view hands them on itself, so the model takes none.
    viewport()->setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true); // shown for entries dragged inside the list only
    setIconSize(QSize(12, 12));  // the playing entry's picture
}

std::unique_ptr<QMimeData> PlaylistView::DraggedEntries() const {
    // Names this list in this process, so that only its own drags move entries.
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(PlaylistModel::kEntriesMimeType),
                  QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                      QByteArray::number(reinterpret_cast<quintptr>(this)));
    return mime;
}

bool PlaylistView::IsOwnDrag(const QDropEvent* event) const {
    const QString type = QString::fromLatin1(PlaylistModel::kEntriesMimeType);
    return event->mimeData()->hasFormat(type) &&
           event->mimeData()->data(type) == DraggedEntries()->data(type);
}

void PlaylistView::startDrag(Qt::DropActions) {
    auto* drag = new QDrag(this);
    drag->setMimeData(DraggedEntries().release());
    drag->exec(Qt::MoveAction);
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

void PlaylistView::ForgetTip() {
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

void PlaylistView::rowsInserted(const QModelIndex& parent, int start, int end) {
    ForgetTip();
    QListView::rowsInserted(parent, start, end);
}

void PlaylistView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    ForgetTip();
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void PlaylistView::reset() {
    ForgetTip();
    QListView::reset();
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
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit RemoveRequested();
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
    if (IsOwnDrag(event)) {
        QListView::dragEnterEvent(event);
        return;
    }
    AcceptFileDrag(event);
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    if (IsOwnDrag(event)) {
        QListView::dragMoveEvent(event); // places the drop indicator
        return;
    }
    AcceptFileDrag(event);
}

void PlaylistView::dropEvent(QDropEvent* event) {
    if (IsOwnDrag(event)) {
        // Before the entry under the pointer, or after it in its lower half.
        const QPoint position = event->position().toPoint();
        const QModelIndex target = indexAt(position);
        int row = model()->rowCount();
        if (target.isValid()) {
            row = target.row() + (position.y() >= visualRect(target).center().y() ? 1 : 0);
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        setState(NoState);
        viewport()->update();
        emit EntriesDropped(row);
        return;
    }
    const std::vector<std::string> paths = TakeDroppedFiles(event);
    if (!paths.empty()) {
        emit FilesDropped(paths);
    }
}

} // namespace listora
