/*
 * Moves the topmost state between the two windows and remembers whether the child took it, so that
 * closing returns only what opening took, whatever the check mark says by then.
 */
#include "MainWindowLink.h"

#include "TopMost.h"

namespace listora {

void TopMostHandOver::AdjustOnTop(bool boolOpening, MainWindowLink& main, QWidget* child) {
    if (boolOpening) {
        boolOnTopTaken_ = main.AlwaysOnTopChecked();
        if (boolOnTopTaken_) {
            SetTopMost(main.MainWindow(), false);
            SetTopMost(child, true);
        }
        return;
    }
    if (boolOnTopTaken_) {
        SetTopMost(main.MainWindow(), true);
        SetTopMost(child, false);
        boolOnTopTaken_ = false;
    }
}

} // namespace listora
