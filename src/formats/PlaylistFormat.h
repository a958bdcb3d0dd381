#pragma once

#include "EntryList.h"
#include "Paths.h"
#include "PlaylistForm.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

enum class PlaylistFormat { M3u, Pls, Asx };

// Two sets of rules: the Windows path style reads and writes exactly as the program always did
// (lines end at CR or CR LF, only drive paths become entries, CR LF written, endings compared
// case-sensitively). The POSIX style reads playlists as the host's programs write them: any line
// end, relative paths, addresses, titles and lengths; and writes a document back in the form of
// the file it came from (see PlaylistForm).

// The ending that names a format: "m3u", "pls" or "asx".
const char* EndingOf(PlaylistFormat format);

// The endings a playlist file name may have in a path style, for messages: ".m3u, .pls or .asx".
const char* PlaylistEndings(PathStyle style);

// The format named by the last three characters of a path, compared case-sensitively
// ("m3u", "pls", "asx"); nullopt for any other ending. Fails for a path shorter than three.
std::optional<PlaylistFormat> FormatOfPath(std::string_view path);

// The same in a path style: POSIX style ignores letter case and also takes ".m3u8" for M3U.
std::optional<PlaylistFormat> FormatOfPath(std::string_view path, PathStyle style);

struct ParsedPlaylist {
    std::vector<std::string> entries; // accepted entries: bytes as in the file, or resolved
    std::vector<std::unique_ptr<EntryInfo>> info; // empty, or one per entry (null: none)
    // Lines that cannot be kept: in Windows style the candidates the entry filter refused; in
    // POSIX style the lines that hold neither an entry, nor what belongs to one, nor the
    // format's own frame.
    int refused = 0;
    int tooLong = 0;          // of refused: entries longer than kMaxEntryBytes
    std::string firstTooLong; // the beginning of the first of them
    PlaylistForm form;        // how the file was laid out
};

// Entries of a playlist file's contents. In POSIX style relative entries are resolved against
// folder (absolute, ending with "/"; when empty they stay relative). Fails (RuntimeError) where
// a line cannot be cut (Windows style).
ParsedPlaylist ParsePlaylist(std::string_view bytes, PlaylistFormat format, PathStyle style,
                             std::string_view folder = {});

// Reads the file at path; nullopt when its ending names no format. Fails (RuntimeError) when
// the file cannot be read or parsed. Nothing of the caller's is changed on failure.
std::optional<ParsedPlaylist> ReadPlaylist(const std::string& path, PathStyle style);

// Appends the parsed entries, with their information, to list.
void AppendParsed(EntryList& list, ParsedPlaylist&& parsed);

// The bytes of a playlist in the given format, every line ending with CR LF.
std::string RenderPlaylist(const EntryList& list, PlaylistFormat format);

// The same for plain entry texts (no 32,767-entry limit): for tools, fuzzers and benchmarks.
std::string RenderPlaylist(const std::vector<std::string>& entries, PlaylistFormat format);

// The bytes in a path style: Windows style as above; POSIX style in the given form, local paths
// written for a file in folder.
std::string RenderPlaylist(const EntryList& list, PlaylistFormat format, PathStyle style,
                           const PlaylistForm& form, std::string_view folder);
std::string RenderPlaylist(const ParsedPlaylist& playlist, PlaylistFormat format, PathStyle style,
                           std::string_view folder);

// The format WritePlaylist uses for path. Fails (RuntimeError 52, naming the endings ".m3u",
// ".pls" and ".asx") for a path whose last three characters name no format, also for a path
// shorter than three characters.
PlaylistFormat WritableFormatOfPath(std::string_view path);
PlaylistFormat WritableFormatOfPath(std::string_view path, PathStyle style);

// Writes the list to path in the format of its ending (see ReplaceFileContents). Fails
// (RuntimeError) for an ending that names no format and for an entry holding a line break,
// without writing anything, and for any write failure, leaving the previous file as it was.
void WritePlaylist(const std::string& path, const EntryList& list);

// The same in a path style and, for POSIX style, in the document's form.
void WritePlaylist(const std::string& path, const EntryList& list, PathStyle style,
                   const PlaylistForm& form);

// The absolute folder of a playlist path, ending with "/" (a relative path is taken from the
// current folder).
std::string PlaylistFolder(const std::string& path);

// Whether two paths name the same file (the same file on disk, or the same text).
bool SameFile(const std::string& a, const std::string& b);

} // namespace listora
