#pragma once

#include <string_view>

namespace listora {

struct HostScan;

// The host's ASX reader: a small scanner of the markup, not a line cutter, so that references
// are found however other programs indent, quote and space them. <Ref href> and <EntryRef href>
// give entries; an entry's <Title> goes with its references, the playlist's <Title> with the
// file; other elements are kept where they stand. A file that begins with "[Reference]" is the
// other form of ASX, a list of RefN= keys.
void ScanAsxText(std::string_view text, HostScan& scan);

// The reference-list form: "[Reference]" and RefN= keys, in the order of their numbers.
void ScanAsxReferenceList(std::string_view text, HostScan& scan);

} // namespace listora
