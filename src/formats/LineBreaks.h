#pragma once

#include "EntryList.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// A playlist holds one entry per line, so an entry may hold neither CR nor LF: one that did would
// be written raw and read back cut at that character.

// Whether text can be one line of a playlist file.
bool FitsOnOneLine(std::string_view text);

// The names an add refused because no playlist line can hold them.
class RefusedNames {
public:
    // Whether name may become an entry; a name that may not is remembered.
    bool Admit(const std::string& name);
    // Fails (RuntimeError 52, naming every refused file) when a name was refused.
    void ThrowIfAny() const;

private:
    std::vector<std::string> names_;
};

// Fails (RuntimeError 52, naming the entry and the file) when an entry of list holds a line
// break, so that nothing is written to path.
void RefuseLineBreaks(const EntryList& list, const std::string& path);

} // namespace listora
