#include "ListItemTip.h"

#include "DrawnText.h"
#include "EntryList.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace listora {

QString EntryTipText(const EntryList& list, int index) {
    const QString path = DrawnText(EntryText(list.List(index)));
    const EntryInfo* info = list.Info(index);
    if (!info || info->title.empty()) {
        return path;
    }
    return path + QStringLiteral("  \u2014  ") + DrawnText(EntryText(info->title));
}

void ShowListItemTip(QAbstractItemView* view, const QPoint& position) {
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid()) {
        view->setToolTip(QString());
        return;
    }
    const QVariant tip = index.data(Qt::ToolTipRole);
    view->setToolTip(tip.isValid() ? tip.toString() : index.data().toString());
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
