#include "TopMost.h"

#include <QWidget>

namespace listora {

bool SetTopMost(QWidget* window, bool topMost) {
    if (!window) {
        return false;
    }
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    // Changing a window flag hides the window; show it again where it was.
    if (wasVisible) {
        window->show();
    }
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost;
}

} // namespace listora
