#include "ListItemTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace listora {

void ShowListItemTip(QAbstractItemView* view, const QPoint& position) {
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid()) {
        view->setToolTip(QString());
        return;
    }
    // An entry with a tooltip of its own (such as a missing file's) shows that instead.
    const QVariant own = index.data(Qt::ToolTipRole);
    view->setToolTip(own.isValid() ? own.toString() : index.data().toString());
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
