/*
 * Fits the controls to a new inner size, starting from the positions and sizes of the previous
 * layout, so the result depends on the values already in ControlsTwips.
 */
#include "Layout.h"

#include "RuntimeError.h"

#include <cmath>

namespace listora {

namespace {

// A size below zero is refused, as a window control refuses it.
void SetSize(float& field, double value) {
    if (value < 0) {
        throw RuntimeError(ErrorNumber::InvalidPropertyValue, "Invalid property value");
    }
    field = static_cast<float>(value);
}

} // namespace

double MinimumOuterWidth(bool playerShown) {
    return playerShown ? kMinOuterWidthWithPlayer : kMinOuterWidthWithoutPlayer;
}

void ResizeControls(ControlsTwips& c, double innerWidth, double innerHeight, bool playerShown) {
    if (playerShown) {
        const double freeSpace =
            std::nearbyint(innerWidth - (c.playerLeft + c.playerWidth + kLayoutMargin));
        // The default player ends at 4545 + 3975 + 70 = 8590. An inner width of 8790 leaves 200
        // free: the player widens by 100 to 4075 and moves to 4645, and the list becomes 4435. The
        // width must be set first, because the position and the list width are taken from it.
        SetSize(c.playerWidth, c.playerWidth + std::floor(freeSpace / 2));
        c.playerLeft = static_cast<float>(innerWidth - (c.playerWidth + kLayoutMargin));
        SetSize(c.playerHeight, innerHeight - c.playerTop - kLayoutMargin);
        SetSize(c.listWidth, innerWidth - (c.playerWidth + 280));
    } else {
        c.listLeft = static_cast<float>(kLayoutMargin);
        SetSize(c.listWidth, innerWidth - 2 * kLayoutMargin);
    }
    SetSize(c.fileNameWidth, c.listWidth);
    SetSize(c.listHeight, innerHeight - c.listTop - kLayoutMargin);
}

} // namespace listora
