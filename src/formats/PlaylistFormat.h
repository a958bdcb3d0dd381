#pragma once

#include "EntryForms.h"
#include "EntryList.h"
#include "Formats.h"
#include "Paths.h"
#include "PlaylistForm.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Two sets of rules: the Windows path style reads and writes exactly as the program always did
// (lines end at CR or CR LF, only drive paths become entries, CR LF written, endings compared
// case-sensitively). The POSIX style reads playlists as the host's programs write them: any line
// end, relative paths, addresses, titles and lengths; and writes a document back in the form of
// the file it came from (see PlaylistForm).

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
// folder (absolute, ending with "/"; when empty they stay relative), asking `exists` where the
// written form leaves a choice (see NamedBy). Fails (RuntimeError) where a line cannot be cut
// (Windows style), and for a format the Windows style does not know.
ParsedPlaylist ParsePlaylist(std::string_view bytes, const PlaylistFormat& format, PathStyle style,
                             std::string_view folder = {}, const FileProbe& exists = FileExists);

// Reads the file at path; nullopt when its ending names no format. Fails (RuntimeError) when
// the file cannot be read or parsed. Nothing of the caller's is changed on failure.
std::optional<ParsedPlaylist> ReadPlaylist(const std::string& path, PathStyle style);

// Appends the parsed entries, with their information, to list.
void AppendParsed(EntryList& list, ParsedPlaylist&& parsed);

// The bytes of a playlist in one of the classic formats, every line ending with CR LF.
std::string RenderPlaylist(const EntryList& list, const PlaylistFormat& format);

// The same for plain entry texts (no 32,767-entry limit): for tools, fuzzers and benchmarks.
std::string RenderPlaylist(const std::vector<std::string>& entries, const PlaylistFormat& format);

// The bytes in a path style: Windows style as above; POSIX style in the given form, local paths
// written for a file in folder.
std::string RenderPlaylist(const EntryList& list, const PlaylistFormat& format, PathStyle style,
                           const PlaylistForm& form, std::string_view folder);
std::string RenderPlaylist(const ParsedPlaylist& playlist, const PlaylistFormat& format,
                           PathStyle style, std::string_view folder);

// The format WritePlaylist uses for path. Fails (RuntimeError 52, naming the endings of the
// style's formats) for a path whose ending names no format, also for a path shorter than three
// characters.
const PlaylistFormat& WritableFormatOfPath(std::string_view path);
const PlaylistFormat& WritableFormatOfPath(std::string_view path, PathStyle style);

// The text entry i of list stands as in a file of the format in folder: in Windows style the
// entry itself, on the host the format's written form (PlaylistFormat::WrittenEntry). The
// refusal of line breaks looks at it before anything is written.
std::string WrittenEntryOf(const EntryList& list, int i, const PlaylistFormat& format,
                           PathStyle style, const PlaylistForm& form, std::string_view folder);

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
