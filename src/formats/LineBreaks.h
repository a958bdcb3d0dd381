#pragma once

#include "EntryList.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// A playlist holds one entry per line, so an entry may hold neither CR nor LF: one that did would
// be written raw and read back cut at that character.

// Whether text can be one line of a playlist file.
bool FitsOnOneLine(std::string_view text);

// The text with each line break (CR LF, CR or LF) made a blank, for a title or length written
// into a line of its own: text read from one file can never add a line to another.
std::string OnOneLine(std::string_view text);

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

// Fails (RuntimeError 52, naming the entry and the file) when the form in which an entry of list
// is written, written(i), holds a line break, or begins with comment (the format's comment mark,
// if any), so that nothing is written to path. A file:// address written as it came ("%0A")
// passes, though the path it stands for holds a line break.
void RefuseLineBreaks(const EntryList& list, const std::string& path,
                      const std::function<std::string(int)>& written,
                      std::string_view comment = {});

} // namespace listora
