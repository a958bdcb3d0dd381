#pragma once

#include "Paths.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

struct EntryInfo;
struct MediaTags;

// What the list shows of one entry beyond its path: what its playlist file said wins over the
// file's own tags; without either, a local file is titled by its name without the ending and an
// address by the address itself. The texts are views into the entry, its information and its
// tags, valid while those are.
struct EntryDetails {
    std::string_view title;
    std::string_view artist;
    std::string_view album;
    int track = 0;
    int64_t lengthMs = -1; // -1 when unknown
};

EntryDetails DetailsOf(std::string_view entry, const EntryInfo* info, const MediaTags* tags,
                       PathStyle style);

// A length as a playlist file wrote it ("213", "213.5", "-1", "17 tvg-id=...") in milliseconds;
// -1 when it gives none (empty, negative, not a number).
int64_t PlaylistLengthMs(std::string_view written);

// A length as a list shows it: "3:07", "1:02:03" (seconds rounded down).
std::string LengthText(int64_t ms);

// A file name without its ending ("01 Song.mp3" gives "01 Song"; ".hidden" stays as it is).
std::string_view WithoutEnding(std::string_view name);

} // namespace listora
