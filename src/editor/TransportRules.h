#pragma once

#include "PlayMode.h"

#include <cstdint>
#include <optional>

namespace listora {

// What the transport commands can do now; a command that cannot does nothing.
struct TransportAbilities {
    bool canPlay = false;  // a file is loaded, or the list has an entry to load
    bool canPause = false; // a file is loaded
    bool canStop = false;  // the loaded file plays or is paused
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;
    bool canVolumeUp = false;
    bool canVolumeDown = false;

    bool operator==(const TransportAbilities&) const = default;
};

// Where Next and Previous go from the entry handed to the player last (`playIndex`, which may
// lie outside a list that shrank), in a list of `count` entries. Loop goes round the list;
// Single, and no mode at all, move one entry and stop at the list's ends. Shuffle's Next draws
// as the end of a stream does and its Previous goes back through the entries played, so these
// two are not answered here. nullopt: there is nowhere to go.
std::optional<int16_t> NextInOrder(const PlayModeMarks& marks, int count, int16_t playIndex);
std::optional<int16_t> PreviousInOrder(const PlayModeMarks& marks, int count, int16_t playIndex);

// The position a relative seek lands on: never before the start, nor past a known length.
int64_t SeekTarget(int64_t position, int64_t offset, int64_t duration);

// One step of the volume control (0 to 1) up or down, landing on a tenth.
double SteppedVolume(double volume, bool up);

} // namespace listora
