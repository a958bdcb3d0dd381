#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace listora {

// Where a window restored from stored settings goes, so that it always comes back on screen and
// usable whatever was stored. `area` is the screen's available area; `frame` is what the window
// manager's frame adds to the window's own size (nothing before the window was first shown).

// The window's own size, at most what the area leaves once the frame is around it.
QSize FittedWindowSize(QSize wanted, QSize frame, const QRect& area);

// The top-left corner of the window's frame, moved the least so that the whole frame lies
// within the area; a frame larger than the area keeps its top-left corner (and so its title
// bar) in the area's.
QPoint FittedWindowPlace(QPoint wanted, QSize frameSize, const QRect& area);

} // namespace listora
