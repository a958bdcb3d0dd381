/*
 * Decides what follows the end of a stream from the mode marks, the entry count and the current
 * index, and hands the step back for the caller to carry out.
 */
#include "PlayMode.h"

#include "Random.h"

#include <cmath>

namespace listora {

const char* PlayModeName(const PlayModeMarks& marks) {
    if (marks.loop) {
        return "Loop";
    }
    if (marks.shuffle) {
        return "Shuffle";
    }
    return marks.single ? "Single" : "None";
}

// With count 10 and r 0.57 the product 5.7 gives index 5. A count of 0 makes the upper bound -1,
// so the result is 0.
int16_t ShuffleIndex(int count, float r) {
    const double k = std::floor(static_cast<double>(count) * static_cast<double>(r));
    if (k < 0 || k > count - 1) {
        return 0;
    }
    return static_cast<int16_t>(k);
}

EndOfStreamStep NextOnEndOfStream(const PlayModeMarks& marks, int count, int16_t playIndex,
                                  RandomSource& random, uint64_t clockSeed) {
    using Kind = EndOfStreamStep::Kind;
    if (marks.loop) {
        if (count == 0) {
            return {Kind::Unload, playIndex};
        }
        // Added as int, so that index 32767 does not overflow before the wrap test.
        int next = playIndex + 1;
        if (next >= count) {
            next = 0;
        }
        return {Kind::Play, static_cast<int16_t>(next)};
    }
    if (marks.shuffle) {
        if (count == 0) {
            return {Kind::Unload, playIndex};
        }
        random.Reseed(clockSeed);
        return {Kind::Play, ShuffleIndex(count, random.Next())};
    }
    if (marks.single) {
        return {Kind::Play, playIndex};
    }
    return {Kind::Nothing, playIndex};
}

} // namespace listora
