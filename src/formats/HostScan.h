#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// What the host's readers find in a playlist's text (without its byte-order mark): the entries
// as written, with what the file says about each, and the number of lines that hold something
// else that cannot be kept.

struct FoundEntry {
    std::string written;
    std::string title;
    std::string length;
};

struct HostScan {
    std::vector<FoundEntry> found;
    int lost = 0;
    bool m3uHeader = false;
};

// Every line that is not blank and does not begin with "#" is an entry; "#EXTINF:seconds,title"
// belongs to the entry after it; "#EXTM3U" is the header.
HostScan ScanM3u(std::string_view text);

// FileN, TitleN and LengthN keys in any letter case, with or without blanks around "=".
HostScan ScanPls(std::string_view text);

// Every <ref href=...> of the markup, however written; an entry's <title> goes with its refs.
HostScan ScanAsx(std::string_view text);

// Blanks and tabs.
bool IsBlankText(std::string_view text);
std::string_view TrimmedBlanks(std::string_view text);
bool EqualsNoCase(std::string_view text, std::string_view lower);

} // namespace listora
