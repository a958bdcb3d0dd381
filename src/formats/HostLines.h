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

// Calls f(line, end) for every line of text: the line without its line end, and the line end
// as it stands ("\r\n", "\r", "\n", or empty for a last line without one). An empty text has
// no lines.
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
    while (p != end) {
        if (cr < p) {
            cr = next(p, '\r');
        }
        if (lf < p) {
            lf = next(p, '\n');
        }
        const char* lineEnd = cr < lf ? cr : lf;
        const char* after = lineEnd == end ? end : lineEnd + 1;
        if (lineEnd != end && *lineEnd == '\r' && after != end && *after == '\n') {
            ++after;
        }
        f(std::string_view(p, static_cast<size_t>(lineEnd - p)),
          std::string_view(lineEnd, static_cast<size_t>(after - lineEnd)));
        p = after;
    }
}

} // namespace listora
