#pragma once

namespace listora {

enum class LineEnd { CrLf, Lf, Cr };

// Whether a document writes the paths of local files absolute or relative to its file's folder.
enum class PathForm { Absolute, Relative };

// How a document's file is laid out, kept from the file it was opened from so that a save
// writes it back the same way. A new document is written with LF and absolute paths.
struct PlaylistForm {
    LineEnd lineEnd = LineEnd::Lf;
    PathForm paths = PathForm::Absolute;
    bool keepWritten = true;    // entries whose written form still names them are written so
    bool byteOrderMark = false; // the file began with a UTF-8 byte-order mark
    bool m3uHeader = false;     // the M3U file began with #EXTM3U
    bool lastLineEnd = true;    // the last line ended with a line end

    bool operator==(const PlaylistForm&) const = default;
};

} // namespace listora
