/*
 * Turns the bytes of a playlist file into entries and entries back into bytes, under one of two
 * sets of rules picked by the path style. Reading goes from ReadPlaylist to ParsePlaylist, whose
 * result AppendParsed can move into a list. Writing goes from WritePlaylist through the choice of
 * a format and the check for line breaks to RenderPlaylist, and the file is replaced last. The
 * Windows style is handled here by ForEachLine and RenderClassic, while the POSIX style is handed
 * on to ParseHostPlaylist and PlaylistFormat::Write.
 */
#include "PlaylistFormat.h"

#include "EntriesToWrite.h"
#include "EntryForms.h"
#include "FileIo.h"
#include "HostPlaylist.h"
#include "LineBreaks.h"
#include "PlaylistSize.h"
#include "RuntimeError.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

// Calls f(line) for every line of bytes: a line ends at CR or CR LF, a lone LF belongs to the
// line, the last line needs no terminator, an empty text has no lines.
template <typename F> void ForEachLine(std::string_view bytes, F&& f) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        const void* cr = std::memchr(p, '\r', static_cast<size_t>(end - p));
        const char* lineEnd = cr ? static_cast<const char*>(cr) : end;
        f(std::string_view(p, static_cast<size_t>(lineEnd - p)));
        if (lineEnd == end) {
            break;
        }
        p = lineEnd + 1;
        // "a\r\nb" gives "a" and "b", and "a\r" gives just "a", as p then equals end and the loop
        // stops. "a\r\rb" has an empty line in the middle, which still counts for the line number.
        if (p != end && *p == '\n') {
            ++p;
        }
    }
}

// The Windows rules know only the classic formats.
void RequireClassic(const PlaylistFormat& format) {
    if (!format.IsClassic()) {
        throw RuntimeError(ErrorNumber::BadFileName,
                           "Bad file name: " + std::string(format.Name()) +
                               " playlists are not read or written in the Windows style");
    }
}

std::string RenderClassic(const EntriesToWrite& entries, const PlaylistFormat& format) {
    RequireClassic(format);
    size_t bytes = 0;
    for (int i = 0; i < entries.count; ++i) {
        bytes += entries.text(i).size();
    }
    std::string out;
    // Room for the texts plus an allowance for what the format writes around them; a low guess
    // costs a reallocation, not correctness.
    out.reserve(bytes + 40 * static_cast<size_t>(entries.count) + 80);
    format.WriteClassic(entries, out);
    return out;
}

// The callbacks hold a reference to list, so the result must not outlive it.
EntriesToWrite EntriesOf(const EntryList& list) {
    return {list.ListCount(), [&list](int i) -> const std::string& { return list.List(i); },
            [&list](int i) { return list.Info(i); }};
}

EntriesToWrite EntriesOf(const ParsedPlaylist& playlist) {
    return {static_cast<int>(playlist.entries.size()),
            [&playlist](int i) -> const std::string& { return playlist.entries[size_t(i)]; },
            [&playlist](int i) {
                // The info vector is either empty or as long as entries, so this test has to come
                // before the index.
                return playlist.info.empty() ? nullptr : playlist.info[size_t(i)].get();
            }};
}

} // namespace

ParsedPlaylist ParsePlaylist(std::string_view bytes, const PlaylistFormat& format, PathStyle style,
                             std::string_view folder, const FileProbe& exists) {
    if (style == PathStyle::Posix) {
        return ParseHostPlaylist(bytes, format, folder, exists);
    }
    RequireClassic(format);
    // First the accepted candidates as views into bytes (cheap to collect), then the entry
    // strings in a vector of exactly the right size: one allocation per entry and no more.
    std::vector<std::string_view> accepted;
    int refused = 0;
    int tooLong = 0;
    std::string_view firstTooLong;
    size_t lineNumber = 0;
    // A candidate is a view into bytes, so bytes must stay alive until the loop below has copied
    // the accepted ones into strings.
    ForEachLine(bytes, [&](std::string_view line) {
        ++lineNumber;
        std::string_view candidate;
        if (!format.ClassicCandidate(line, lineNumber, candidate)) {
            return;
        }
        if (!IsDrivePath(candidate, style)) {
            ++refused;
        } else if (candidate.size() > kMaxEntryBytes) {
            ++refused;
            // The old count is tested, so just the first overlong entry is remembered. Overlong
            // entries are counted in refused as well: two of them beside one that is no drive path
            // give refused 3 and tooLong 2.
            if (tooLong++ == 0) {
                firstTooLong = candidate;
            }
        } else {
            accepted.push_back(candidate);
        }
    });
    ParsedPlaylist result;
    result.refused = refused;
    result.tooLong = tooLong;
    result.firstTooLong = BeginningOf(firstTooLong);
    result.entries.reserve(accepted.size());
    for (const std::string_view entry : accepted) {
        result.entries.emplace_back(entry);
    }
    return result;
}

std::optional<ParsedPlaylist> ReadPlaylist(const std::string& path, PathStyle style) {
    // As the text does it: open first, then look at the ending.
    InputFile file(path, kMaxPlaylistBytes);
    const PlaylistFormat* format = FormatOfPath(path, style);
    if (!format) {
        return std::nullopt;
    }
    const FileBytes bytes = file.ReadAll();
    // The parser does not know the file's name, so its errors are thrown again with the same
    // number and the path added. The result holds its own strings and outlives the bytes read
    // here.
    try {
        return ParsePlaylist(bytes.View(), *format, style,
                             style == PathStyle::Posix ? PlaylistFolder(path) : std::string());
    } catch (const RuntimeError& error) {
        throw RuntimeError(error.Number(), error.Description() + " in \"" + path + "\"");
    }
}

void AppendParsed(EntryList& list, ParsedPlaylist&& parsed) {
    list.Reserve(parsed.entries.size());
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        // Moves strings and information out of parsed, which the caller should not use afterwards.
        // An empty info vector means that no entry has information, so each gets null.
        list.AddItem(std::move(parsed.entries[i]),
                     parsed.info.empty() ? nullptr : std::move(parsed.info[i]));
    }
}

std::string RenderPlaylist(const EntryList& list, const PlaylistFormat& format) {
    return RenderClassic(EntriesOf(list), format);
}

std::string RenderPlaylist(const std::vector<std::string>& entries, const PlaylistFormat& format) {
    return RenderClassic({static_cast<int>(entries.size()),
                          [&entries](int i) -> const std::string& { return entries[size_t(i)]; },
                          [](int) -> const EntryInfo* { return nullptr; }},
                         format);
}

std::string RenderPlaylist(const EntryList& list, const PlaylistFormat& format, PathStyle style,
                           const PlaylistForm& form, std::string_view folder) {
    if (style == PathStyle::Windows) {
        return RenderPlaylist(list, format);
    }
    return format.Write(EntriesOf(list), form, folder);
}

std::string RenderPlaylist(const ParsedPlaylist& playlist, const PlaylistFormat& format,
                           PathStyle style, std::string_view folder) {
    if (style == PathStyle::Windows) {
        // Information, form and folder play no part in the Windows style, so the entry texts alone
        // are passed on.
        return RenderPlaylist(playlist.entries, format);
    }
    return format.Write(EntriesOf(playlist), playlist.form, folder);
}

const PlaylistFormat& WritableFormatOfPath(std::string_view path) {
    return WritableFormatOfPath(path, PathStyle::Windows);
}

const PlaylistFormat& WritableFormatOfPath(std::string_view path, PathStyle style) {
    // A path that is too short and an ending that names no format both become null here and so
    // share one error.
    const PlaylistFormat* format = path.size() < 3 ? nullptr : FormatOfPath(path, style);
    if (!format) {
        throw RuntimeError(ErrorNumber::BadFileName,
                           "Bad file name: \"" + std::string(path) +
                               "\" is not saved, a playlist file name must end in " +
                               EndingsText(style));
    }
    return *format;
}

std::string WrittenEntryOf(const EntryList& list, int i, const PlaylistFormat& format,
                           PathStyle style, const PlaylistForm& form, std::string_view folder) {
    if (style == PathStyle::Windows) {
        return list.List(i);
    }
    return format.WrittenEntry(list.List(i), list.Info(i), form, folder);
}

void WritePlaylist(const std::string& path, const EntryList& list) {
    WritePlaylist(path, list, PathStyle::Windows, PlaylistForm{});
}

// The order matters: the format is chosen and the line breaks are refused before anything is
// rendered, and the whole text is rendered in memory before ReplaceFileContents is called. A
// failure in an earlier step therefore leaves the file on disk untouched.
void WritePlaylist(const std::string& path, const EntryList& list, PathStyle style,
                   const PlaylistForm& form) {
    const PlaylistFormat& format = WritableFormatOfPath(path, style);
    const std::string folder = style == PathStyle::Posix ? PlaylistFolder(path) : std::string();
    // The host's comment mark only: the Windows rules write every entry as it is held.
    RefuseLineBreaks(
        list, path, [&](int i) { return WrittenEntryOf(list, i, format, style, form, folder); },
        style == PathStyle::Posix ? format.CommentMark() : std::string_view());
    ReplaceFileContents(path, RenderPlaylist(list, format, style, form, folder));
}

std::string PlaylistFolder(const std::string& path) {
    std::string folder = FolderOf(path, PathStyle::Posix);
    if (!folder.starts_with('/')) {
        std::string current(4096, '\0');
        if (::getcwd(current.data(), current.size())) {
            // The buffer is 4,096 characters long whatever getcwd puts in it, so c_str() is used
            // to stop at the terminating null. In "/home/u" the folder "lists/" becomes
            // "/home/u/lists/".
            folder = std::string(current.c_str()) + "/" + folder;
        }
    }
    return FoldPath(folder);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // stat follows symbolic links, so a link and its target count as the same file, as do two hard
    // links. Device and inode are compared together because an inode number is unique only within
    // its device. If either path cannot be examined, as for a file not saved yet, the texts
    // decide, and "a.pls" then differs from "./a.pls".
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return a == b;
}

} // namespace listora
