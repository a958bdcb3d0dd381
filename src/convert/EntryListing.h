#pragma once

#include "EntryList.h"
#include "Paths.h"

#include <cstdio>

namespace listora {

// Prints a list one entry a line, "position<TAB>seconds<TAB>artist<TAB>title<TAB>album<TAB>path"
// (position from 1; a field empty where unknown), then "total<TAB>seconds", the sum of the known
// lengths. Titles and lengths are chosen as the window chooses them, from the entry's playlist
// information and the tags of its local file, read on the spot.
void PrintListing(const EntryList& list, PathStyle style, std::FILE* to);

} // namespace listora
