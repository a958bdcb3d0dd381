#pragma once

#include <QIcon>

namespace listora {

// Picture `image` of the toolbar: 1..11 from the image list, then the transport's (ToolImage);
// from the desktop icon theme, or drawn here when the theme has none, so every button has a
// picture on a bare machine.
QIcon ToolbarIcon(int image);

// The small picture of the play-mode drop-down, which has no image of its own in the list.
QIcon PlayModeIcon();

} // namespace listora
