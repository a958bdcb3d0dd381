#pragma once

#include <QIcon>

namespace listora {

// Picture `image` (1..11) of the toolbar's image list: from the desktop icon theme, or drawn
// here when the theme has none, so every button has a picture on a bare machine.
QIcon ToolbarIcon(int image);

} // namespace listora
