#pragma once

#include <cstdint>

namespace listora {

class RandomSource;

// The play mode is whichever of Loop, Shuffle and Single carries the check mark; several could
// in principle be checked, so the flags are kept apart and tested in that order.
struct PlayModeMarks {
    bool loop = false;
    bool shuffle = false;
    bool single = false;

    bool operator==(const PlayModeMarks&) const = default;
};

// The three modes, each with its one mark.
inline constexpr PlayModeMarks kLoopMode{.loop = true};
inline constexpr PlayModeMarks kShuffleMode{.shuffle = true};
inline constexpr PlayModeMarks kSingleMode{.single = true};

// Whether shuffle decides what plays next: Loop, when checked too, is tested first.
inline bool ShuffleInForce(const PlayModeMarks& marks) {
    return !marks.loop && marks.shuffle;
}

// The mode in force, in words for the user: "Loop", "Shuffle", "Single", or "None".
const char* PlayModeName(const PlayModeMarks& marks);

struct EndOfStreamStep {
    enum class Kind { Nothing, Unload, Play } kind = Kind::Nothing;
    int16_t index = 0; // for Play: the new play index
};

// What happens when the playing stream ends: loop moves to the next entry (wrapping to 0),
// shuffle draws an entry after reseeding from the clock, single replays the same index.
EndOfStreamStep NextOnEndOfStream(const PlayModeMarks& marks, int count, int16_t playIndex,
                                  RandomSource& random, uint64_t clockSeed);

// The shuffle draw: the largest whole number not above count * r, 0 when outside the list.
int16_t ShuffleIndex(int count, float r);

} // namespace listora
