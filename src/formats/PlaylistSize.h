#pragma once

#include "EntryList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// The longest entry a playlist line may hold. A longer one is no path or address anyone uses,
// and would only make the list slow to draw and the program hungry for memory.
inline constexpr size_t kMaxEntryBytes = 32 * 1024;

// The first bytes of an entry too long to keep, to name it by; a UTF-8 sequence is not cut.
inline std::string BeginningOf(std::string_view entry) {
    size_t size = std::min<size_t>(entry.size(), 60);
    while (size < entry.size() && size > 0 &&
           (static_cast<unsigned char>(entry[size]) & 0xC0) == 0x80) {
        --size;
    }
    return std::string(entry.substr(0, size));
}

// The largest playlist file the program reads: anything larger cannot have come from a list of
// at most 32,767 entries, and is refused before a byte of it is read.
//
// One entry takes at most kMaxBytesPerEntry bytes of a file in any of the formats: its path or
// URL (a path holds at most 4,096 bytes, 12,288 when written as a percent-encoded file URI), its
// information (a title, a length) and the format's own text around it ("File32767=",
// "#EXTINF:...,", the ASX elements, line ends). The header and the end of a file take at most
// kMaxPlaylistFrameBytes.
inline constexpr uint64_t kMaxBytesPerEntry = 16 * 1024;
inline constexpr uint64_t kMaxPlaylistFrameBytes = 64 * 1024;
inline constexpr uint64_t kMaxPlaylistBytes =
    uint64_t(EntryList::kMaxEntries) * kMaxBytesPerEntry + kMaxPlaylistFrameBytes;

} // namespace listora
