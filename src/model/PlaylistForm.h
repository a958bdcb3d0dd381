#pragma once

#include <string>

namespace listora {

enum class LineEnd { CrLf, Lf, Cr };

// The character encoding of a playlist file's text.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be };

// Whether a document writes the paths of local files absolute or relative to its file's folder.
enum class PathForm { Absolute, Relative };

// How a document's file is laid out, kept from the file it was opened from so that a save
// writes it back the same way. A new document is written with LF and absolute paths.
struct PlaylistForm {
    LineEnd lineEnd = LineEnd::Lf;
    PathForm paths = PathForm::Absolute;
    TextEncoding encoding = TextEncoding::Utf8; // UTF-16 is written with its byte-order mark
    bool keepWritten = true;    // entries whose written form still names them are written so
    bool writtenAsUris = false; // those written forms are URI references (XSPF locations)
    bool byteOrderMark = false; // the file began with a UTF-8 byte-order mark
    bool lastLineEnd = true;    // the last line ended with a line end

    // The name of the format the file was read in ("" for a new document). What the file held
    // beyond the entries is kept in that format: it is written back only in the same format.
    std::string origin;
    std::string head;  // what stood before the entries: M3U header lines, ASX or XSPF elements
    std::string tail;  // what stood after them: M3U lines, PLS sections, XSPF elements
    std::string title; // the playlist's own title; "" when none
    bool referenceList = false; // an ASX written as a reference list ("[Reference]", RefN=)

    bool operator==(const PlaylistForm&) const = default;
};

} // namespace listora
