#pragma once

#include "PlaylistForm.h"

#include <cstring>
#include <string_view>

namespace listora {

// How the host reads a playlist's text: a line ends at CR LF, at a lone CR or at a lone LF; a
// UTF-8 byte-order mark at the start is not part of the first line.

struct LineLayout {
    LineEnd lineEnd = LineEnd::Lf; // the first line end of the text; LF when it has none
    bool lastLineEnd = true;       // the text ends with a line end (or is empty)
    bool byteOrderMark = false;
};

LineLayout LayoutOf(std::string_view bytes);

std::string_view WithoutByteOrderMark(std::string_view bytes);

std::string_view LineEndText(LineEnd lineEnd);

// Calls f(line, number) for every line of text (numbers from 1); the last line needs no line
// end and an empty text has no lines.
template <typename F> void ForEachHostLine(std::string_view text, F&& f) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto next = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    // The next CR and the next LF, each searched again only once passed.
    const char* cr = next(p, '\r');
    const char* lf = next(p, '\n');
    int number = 0;
    while (p != end) {
        if (cr < p) {
            cr = next(p, '\r');
        }
        if (lf < p) {
            lf = next(p, '\n');
        }
        const char* lineEnd = cr < lf ? cr : lf;
        f(std::string_view(p, static_cast<size_t>(lineEnd - p)), ++number);
        if (lineEnd == end) {
            break;
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p != end && *p == '\n') {
            ++p;
        }
    }
}

} // namespace listora
