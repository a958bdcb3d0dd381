#pragma once

#include <QIcon>

namespace listora {

// Picture `image` (1..11) of the toolbar's image list: from the desktop icon theme, or drawn
// here when the theme has none, so every button has a picture on a bare machine.
QIcon ToolbarIcon(int image);

// The small picture of the play-mode drop-down, which has no image of its own in the list.
QIcon PlayModeIcon();

} // namespace listora
