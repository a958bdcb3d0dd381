#pragma once

class QAbstractItemView;
class QEvent;
class QPoint;

namespace listora {

// Sets a list's tooltip to the text of the entry at a point of its viewport (its own tooltip
// when it has one), or to the empty text where the point is over no entry.
void ShowListItemTip(QAbstractItemView* view, const QPoint& position);

// For a viewport event of the list: a tooltip request shows the list's own tooltip (the entry
// set by ShowListItemTip) and is taken; returns false for any other event.
bool ShowOwnToolTip(QAbstractItemView* view, QEvent* event);

} // namespace listora
