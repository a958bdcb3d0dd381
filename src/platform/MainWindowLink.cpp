#include "MainWindowLink.h"

#include "DocumentState.h"
#include "TopMost.h"

namespace listora {

void TopMostHandOver::AdjustOnTop(bool boolOpening, MainWindowLink& main, QWidget* child) {
    if (boolOpening) {
        boolOnTopTaken_ = main.ViewItemChecked(main.Document().View_OnTop);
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
