#pragma once

class QToolBar;

namespace listora {

// Sets the toolbar's buttons close together, each a small frame around its 16 x 16 picture, so
// that every position fits the narrowest main window. Call once all buttons are in.
void MakeCompact(QToolBar* toolbar);

} // namespace listora
