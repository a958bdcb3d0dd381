/*
 * Holds the arithmetic behind the transport commands as functions of their arguments alone, with
 * no player or list state. Positions in the list are 0-based, and an index outside the list is
 * accepted and brought back to a sensible neighbour.
 */
#include "TransportRules.h"

#include <algorithm>
#include <cmath>

namespace listora {

std::optional<int16_t> NextInOrder(const PlayModeMarks& marks, int count, int16_t playIndex) {
    if (count == 0) {
        return std::nullopt;
    }
    if (playIndex < 0) {
        return 0;
    }
    if (playIndex + 1 < count) {
        return static_cast<int16_t>(playIndex + 1);
    }
    if (marks.loop) {
        return 0;
    }
    return std::nullopt;
}

std::optional<int16_t> PreviousInOrder(const PlayModeMarks& marks, int count, int16_t playIndex) {
    if (count == 0) {
        return std::nullopt;
    }
    // After the list has shrunk, the last entry is the nearest earlier one: index 7 in a list of 3
    // gives 2, with or without loop.
    if (playIndex >= count) {
        return static_cast<int16_t>(count - 1);
    }
    if (playIndex > 0) {
        return static_cast<int16_t>(playIndex - 1);
    }
    if (marks.loop) {
        return static_cast<int16_t>(count - 1);
    }
    return std::nullopt;
}

int64_t SeekTarget(int64_t position, int64_t offset, int64_t duration) {
    int64_t target = std::max<int64_t>(position + offset, 0);
    if (duration > 0) {
        target = std::min(target, duration);
    }
    return target;
}

double SteppedVolume(double volume, bool up) {
    constexpr double kSteps = 10;
    // Rounded first, so that a level between two steps moves to the nearer one in that direction.
    const double step = std::round(volume * kSteps * 1000) / 1000;
    // At 0.35 the step is 3.5, so up gives 0.4 and down gives 0.3. A level stored as 0.6999999
    // rounds to 7 and goes up to 0.8; unrounded, it would only reach 0.7.
    const double next = up ? std::floor(step) + 1 : std::ceil(step) - 1;
    return std::clamp(next / kSteps, 0.0, 1.0);
}

} // namespace listora
