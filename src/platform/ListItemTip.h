#pragma once

#include "Paths.h"

class QAbstractItemView;
class QEvent;
class QPoint;
class QString;

namespace listora {

class EntryList;
class TagStore;

// The tooltip of a playlist entry: its path, then its title, artist, album and length where its
// playlist or its file's tags give them, a line each.
QString EntryTipText(const EntryList& list, const TagStore& tags, int index, PathStyle style);

// Sets a list's tooltip to the entry at a point of its viewport (its tooltip text where the
// model gives one, else its text), or to the empty text where the point is over no entry.
void ShowListItemTip(QAbstractItemView* view, const QPoint& position);

// For a viewport event of the list: a tooltip request shows the list's own tooltip (the entry
// set by ShowListItemTip) and is taken; returns false for any other event.
bool ShowOwnToolTip(QAbstractItemView* view, QEvent* event);

} // namespace listora
