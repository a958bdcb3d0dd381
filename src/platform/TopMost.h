#pragma once

class QWidget;

namespace listora {

// Keeps a window above all other windows, or stops doing so, through the window manager's
// "above" state. Returns true when the window carries the requested state afterwards.
bool SetTopMost(QWidget* window, bool topMost);

} // namespace listora
