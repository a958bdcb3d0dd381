#pragma once

#include "Paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

class EntryList;
class TagStore;

// The keys of Songs > Sort By. Texts compare in the user's collation, case ignored; entries
// without a value for the key go last. Artist goes on by album and track, album by track.
enum class SortKey { Title, Artist, Album, Length, FileName, Path };

// The order that sorts the list by `key`, ascending and stable: order[k] is the position of the
// entry that goes to k.
std::vector<int> OrderBy(const EntryList& list, const TagStore& tags, SortKey key, PathStyle style);

// The order that turns the list end to end.
std::vector<int> ReversedOrder(int count);

// What two entries must share to name the same file: an address as written; a local path with
// its "." and ".." parts resolved and repeated separators joined (letter case ignored in Windows
// style).
std::string SameFileKey(std::string_view entry, PathStyle style);

// By position: the entries that name the same file as an earlier entry.
std::vector<bool> LaterDuplicates(const EntryList& list, PathStyle style);

} // namespace listora
