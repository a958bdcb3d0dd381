#pragma once

#include "EntryList.h"

#include <cstdint>

namespace listora {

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
