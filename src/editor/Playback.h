#pragma once

#include "Paths.h"

#include <cstdint>
#include <string>

namespace listora {

class EntryList;
class MediaPlayer;

struct PlayResult {
    bool played = false;  // false: the list was empty, nothing changed
    bool started = false; // the player was ready and started the entry
    std::string title;    // "Listora [file]" when the file started, else "Listora"
};

// Hands entry `index` to the player, starts it when the player is ready and selects it after
// clearing the old selection. An index past the end becomes 0 in the caller's variable;
// `playIndex` receives the index handed over. Fails (RuntimeError) for an index below 0.
PlayResult PlayEntry(EntryList& list, MediaPlayer& player, int16_t& index, int16_t& playIndex,
                     PathStyle style);

} // namespace listora
