#include "PlaylistView.h"

#include <QKeyEvent>

namespace listora {

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps 32,767 entries quick to lay out and scroll
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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

void PlaylistView::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    emit PlayRequested();
}

} // namespace listora
