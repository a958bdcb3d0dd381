/*
 * Gathers what a list shows of an entry in layers: the file's tags first, then the playlist's own
 * information over them, and last a title made from the entry if both left it empty. The texts
 * stay views, so only numbers are converted, and a length that cannot be read counts as not given.
 */
#include "EntryDetails.h"

#include "EntryInfo.h"
#include "MediaTags.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace listora {

int64_t PlaylistLengthMs(std::string_view written) {
    // strtod needs a terminated text; lengths are short.
    const std::string text(written.substr(0, 64));
    const char* begin = text.c_str();
    char* end = nullptr;
    const double seconds = std::strtod(begin, &end);
    // "17 tvg-id=..." stops at the blank and gives 17000, "213.5" gives 213500. The upper bound
    // also keeps the product well within 64 bits.
    if (end == begin || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9) {
        return -1;
    }
    return static_cast<int64_t>(std::llround(seconds * 1000));
}

std::string LengthText(int64_t ms) {
    const int64_t seconds = ms / 1000;
    char text[32];
    // 187999 ms is 187 whole seconds, shown as "3:07"; 3723000 ms passes the hour and becomes
    // "1:02:03".
    if (seconds >= 3600) {
        std::snprintf(
            text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return text;
}

std::string_view WithoutEnding(std::string_view name) {
    const auto dot = name.rfind('.');
    // Only the last dot counts: "a.b.mp3" gives "a.b".
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

EntryDetails DetailsOf(std::string_view entry, const EntryInfo* info, const MediaTags* tags,
                       PathStyle style) {
    EntryDetails details;
    if (tags) {
        details.title = tags->title;
        details.artist = tags->artist;
        details.album = tags->album;
        details.track = tags->track;
        details.lengthMs = tags->lengthMs;
    }
    if (info) {
        for (const auto& [from, to] :
             {std::pair{&info->title, &details.title}, std::pair{&info->creator, &details.artist},
              std::pair{&info->album, &details.album}}) {
            if (!from->empty()) {
                *to = *from;
            }
        }
        // atoi gives 0 for text without a number, which leaves the tags' track standing; "3/12"
        // gives 3.
        if (const int track = std::atoi(info->trackNum.c_str()); track > 0) {
            details.track = track;
        }
    }
    if (info && !info->length.empty()) {
        // A written "-1" comes back as unknown and does not replace the tags' length.
        if (const int64_t length = PlaylistLengthMs(info->length); length >= 0) {
            details.lengthMs = length;
        }
    }
    if (details.title.empty()) {
        const auto separator = entry.rfind(Separator(style));
        const std::string_view name =
            separator == std::string_view::npos ? entry : entry.substr(separator + 1);
        details.title = IsUrl(entry) ? entry : WithoutEnding(name);
    }
    return details;
}

} // namespace listora
