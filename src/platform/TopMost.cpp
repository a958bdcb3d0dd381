#include "TopMost.h"

#include <QWidget>
#include <QWindow>

namespace listora {

bool SetTopMost(QWidget* window, bool topMost) {
    if (!window) {
        return false;
    }
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    if (QWindow* native = window->windowHandle()) {
        // A widget's own flag change would destroy and recreate its native window, and a video
        // shown inside it would stay dark from then on. The native window takes the change in
        // place (on X11 the window manager's above state), and the widget only records it.
        window->overrideWindowFlags(flags);
        native->setFlags(flags);
        return native->flags().testFlag(Qt::WindowStaysOnTopHint) == topMost;
    }
    // No native window yet: the flag is simply used when the window is first shown.
    window->setWindowFlags(flags);
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost;
}

} // namespace listora
