#include "ListItemTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace listora {

void ShowListItemTip(QAbstractItemView* view, const QPoint& position) {
    const QModelIndex index = view->indexAt(position);
    view->setToolTip(index.isValid() ? index.data().toString() : QString());
}

bool ShowOwnToolTip(QAbstractItemView* view, QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return false;
    }
    if (view->toolTip().isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), view->toolTip(),
                           view->viewport());
    }
    return true;
}

} // namespace listora
