#pragma once

class QAbstractItemView;
class QEvent;
class QPoint;
class QString;

namespace listora {

class EntryList;

// The tooltip of a playlist entry: its path, and beside it the title its file gave, if any.
QString EntryTipText(const EntryList& list, int index);

// Sets a list's tooltip to the entry at a point of its viewport (its tooltip text where the
// model gives one, else its text), or to the empty text where the point is over no entry.
void ShowListItemTip(QAbstractItemView* view, const QPoint& position);

// For a viewport event of the list: a tooltip request shows the list's own tooltip (the entry
// set by ShowListItemTip) and is taken; returns false for any other event.
bool ShowOwnToolTip(QAbstractItemView* view, QEvent* event);

} // namespace listora
