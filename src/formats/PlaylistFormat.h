#pragma once

#include "EntryList.h"
#include "Paths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

enum class PlaylistFormat { M3u, Pls, Asx };

// The ending that names a format: "m3u", "pls" or "asx".
const char* EndingOf(PlaylistFormat format);

// The format named by the last three characters of a path, compared case-sensitively
// ("m3u", "pls", "asx"); nullopt for any other ending. Fails for a path shorter than three.
std::optional<PlaylistFormat> FormatOfPath(std::string_view path);

struct ParsedPlaylist {
    std::vector<std::string> entries; // accepted entries, bytes as in the file
    int refused = 0;                  // candidate lines the entry filter refused
};

// Entries of a playlist file's contents. Fails (RuntimeError) where a line cannot be cut.
ParsedPlaylist ParsePlaylist(std::string_view bytes, PlaylistFormat format, PathStyle style);

// Reads the file at path; nullopt when its ending names no format. Fails (RuntimeError) when
// the file cannot be read or parsed. Nothing of the caller's is changed on failure.
std::optional<ParsedPlaylist> ReadPlaylist(const std::string& path, PathStyle style);

// The bytes of a playlist in the given format, every line ending with CR LF.
std::string RenderPlaylist(const EntryList& list, PlaylistFormat format);

// The same for plain entry texts (no 32,767-entry limit): for tools, fuzzers and benchmarks.
std::string RenderPlaylist(const std::vector<std::string>& entries, PlaylistFormat format);

// The format WritePlaylist uses for path. Fails (RuntimeError 52, naming the endings ".m3u",
// ".pls" and ".asx") for a path whose last three characters name no format, also for a path
// shorter than three characters.
PlaylistFormat WritableFormatOfPath(std::string_view path);

// Writes the list to path in the format of its ending (see ReplaceFileContents). Fails
// (RuntimeError) for an ending that names no format and for an entry holding a line break,
// without writing anything, and for any write failure, leaving the previous file as it was.
void WritePlaylist(const std::string& path, const EntryList& list);

} // namespace listora
