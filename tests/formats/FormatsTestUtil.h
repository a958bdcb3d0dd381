#pragma once

#include "EntryList.h"
#include "Formats.h"
#include "PlaylistFormat.h"

#include <set>
#include <string>
#include <vector>

namespace listora::test {

inline const PlaylistFormat& kM3u = FormatByEnding("m3u");
inline const PlaylistFormat& kPls = FormatByEnding("pls");
inline const PlaylistFormat& kAsx = FormatByEnding("asx");
inline const PlaylistFormat& kXspf = FormatByEnding("xspf");

// A fresh folder for one test (below the run's private temporary root), as a byte path.
std::string TempDir(const char* name);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);

// The names in a folder, "." and ".." left out.
std::set<std::string> NamesIn(const std::string& folder);

// What a parsed playlist opens into: its entries with each one's title and length ("" where
// none), and the lines it could not keep.
struct Opened {
    std::vector<std::string> entries;
    std::vector<std::string> titles;
    std::vector<std::string> lengths;
    int refused = 0;
};
Opened OpenedOf(const ParsedPlaylist& parsed);

// A list holding the entries, in order.
void Fill(EntryList& list, const std::vector<std::string>& entries);

} // namespace listora::test
