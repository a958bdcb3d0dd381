#pragma once

#include "FormatsTestUtil.h"
#include "PlaylistFormat.h"

#include <string>
#include <vector>

namespace listora::test {

// The formats, by name, for tests.
inline const PlaylistFormat& kM3u = FormatByEnding("m3u");
inline const PlaylistFormat& kPls = FormatByEnding("pls");
inline const PlaylistFormat& kAsx = FormatByEnding("asx");
inline const PlaylistFormat& kXspf = FormatByEnding("xspf");

// What a parsed playlist opens into: its entries with each one's title and length ("" where
// none), and the lines it could not keep.
struct Opened {
    std::vector<std::string> entries;
    std::vector<std::string> titles;
    std::vector<std::string> lengths;
    int refused = 0;
};
Opened OpenedOf(const ParsedPlaylist& parsed);

} // namespace listora::test
