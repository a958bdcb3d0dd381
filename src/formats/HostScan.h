#pragma once

#include "NoCase.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// What the host's readers find in a playlist's text (without its byte-order mark): the entries
// as written, with what the file says about each, and the number of lines that hold something
// else that cannot be kept.

// What the file says about one found entry.
struct FoundDetail {
    size_t index;
    std::string_view title;
    std::string_view length;
};

// Views into the text, or into the scan's own store where the text had to be decoded.
struct HostScan {
    std::vector<std::string_view> found; // the entries as written
    std::vector<FoundDetail> details;    // only for entries that have any
    int lost = 0;
    int tooLong = 0;               // of lost: entries longer than an entry may be
    std::string_view firstTooLong; // the first of them
    bool m3uHeader = false;
    std::deque<std::string> decoded; // texts the views point into, where not into the text

    // A view of text that stays valid as long as the scan.
    std::string_view Keep(std::string text) { return decoded.emplace_back(std::move(text)); }
};

// Every line that is not blank and does not begin with "#" is an entry; "#EXTINF:seconds,title"
// belongs to the entry after it; "#EXTM3U" is the header.
HostScan ScanM3u(std::string_view text);

// FileN, TitleN and LengthN keys in any letter case, with or without blanks around "=".
HostScan ScanPls(std::string_view text);

// Every <ref href=...> of the markup, however written; an entry's <title> goes with its refs.
HostScan ScanAsx(std::string_view text);

// Entries longer than limit bytes are no entries: they go, with what the file said about them,
// and count as lost lines.
void DropTooLong(HostScan& scan, size_t limit);

// Blanks and tabs.
bool IsBlankText(std::string_view text);
std::string_view TrimmedBlanks(std::string_view text);

} // namespace listora
