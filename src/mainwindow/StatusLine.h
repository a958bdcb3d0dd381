#pragma once

#include "Paths.h"

#include <QString>

#include <cstdint>

namespace listora {

class EntryList;
class TagStore;

// How many entries and how long they play together; `partial` when some lengths are not known.
struct LengthTotal {
    int entries = 0;
    int64_t ms = 0;
    bool partial = false;
};

LengthTotal TotalLength(const EntryList& list, const TagStore& tags, PathStyle style,
                        bool selectedOnly);

// The status line under the list: "1,204 entries · 3:47:12", a "+" after the length where some
// are not known, and with more than one entry selected the selection's count and length.
QString StatusLineText(const LengthTotal& all, const LengthTotal& selected);

} // namespace listora
