/*
 * Finds how a playlist's text is laid out (its first line end, whether its last line is ended, a
 * leading mark) and turns a line end back into characters, so that LineWriter can write the
 * document in its own layout.
 */
#include "HostLines.h"

namespace listora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    // Every mark goes, not just one: a kept second mark would be dropped by the next read.
    while (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return bytes;
}

LineLayout LayoutOf(std::string_view bytes) {
    LineLayout layout;
    layout.byteOrderMark = bytes.starts_with(kByteOrderMark);
    const size_t first = bytes.find_first_of("\r\n");
    if (first != std::string_view::npos) {
        if (bytes[first] == '\n') {
            layout.lineEnd = LineEnd::Lf;
        } else {
            // The LF has to follow at once: "a\r\nb" is CrLf, while "a\rb" and a CR as the last
            // byte are Cr.
            const bool pair = first + 1 < bytes.size() && bytes[first + 1] == '\n';
            layout.lineEnd = pair ? LineEnd::CrLf : LineEnd::Cr;
        }
    }
    const std::string_view text = WithoutByteOrderMark(bytes);
    // The marks are off by now, so a file of marks alone counts as empty.
    layout.lastLineEnd = text.empty() || text.back() == '\r' || text.back() == '\n';
    return layout;
}

std::string_view LineEndText(LineEnd lineEnd) {
    switch (lineEnd) {
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::Lf:
        break;
    }
    return "\n";
}

} // namespace listora
