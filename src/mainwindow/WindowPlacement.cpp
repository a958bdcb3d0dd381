/*
 * Fits a window's size and place into a screen area.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace listora {

QSize FittedWindowSize(QSize wanted, QSize frame, const QRect& area) {
    // A frame larger than the area would leave a negative size, hence the floor of 1 x 1.
    return wanted.boundedTo((area.size() - frame).expandedTo(QSize(1, 1)));
}

QPoint FittedWindowPlace(QPoint wanted, QSize frameSize, const QRect& area) {
    const auto fit = [](int value, int low, int length, int room) {
        // The lower bound is applied last and so wins: with room 1920, length 2000 gives 0, not
        // -80.
        return std::max(low, std::min(value, low + room - length));
    };
    return {fit(wanted.x(), area.left(), frameSize.width(), area.width()),
            fit(wanted.y(), area.top(), frameSize.height(), area.height())};
}

} // namespace listora
