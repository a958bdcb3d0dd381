#pragma once

#include <functional>

class QWidget;

namespace listora {

// Runs `then` once the shown top-level `window` has been drawn for the first time: right after
// the event that put it on the screen has been handled, which paints it. A window that is not
// put on the screen within a second (started minimised, no window manager) runs it then. Nothing
// runs once the window is gone.
void WhenDrawn(QWidget& window, std::function<void()> then);

} // namespace listora
