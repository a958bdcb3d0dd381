#include "PlaylistFormat.h"

#include "EntryForms.h"
#include "FileIo.h"
#include "HostPlaylist.h"
#include "LineBreaks.h"
#include "NoCase.h"
#include "PlaylistSize.h"
#include "RuntimeError.h"

#include <charconv>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

// Positions within a line are 16-bit signed: the first "=" of a PLS File line may stand at
// 32,767 at most; that of an ASX reference line at 32,764, so that the cut's start p + 3 fits.
constexpr size_t kMaxPlsEqualsPosition = 32767;
constexpr size_t kMaxAsxEqualsPosition = 32764;

constexpr std::string_view kAsxHeader = "<Asx Version = \"3\" >";
constexpr std::string_view kAsxEntryOpen = "<Entry>";
constexpr std::string_view kAsxRefOpen = "<Ref href = \"";
constexpr std::string_view kAsxRefClose = "\"/>";
constexpr std::string_view kAsxEntryClose = "</Entry>";
constexpr std::string_view kAsxFooter = "</ASX>";
constexpr std::string_view kPlsHeader = "[playlist]";
constexpr std::string_view kPlsFileKey = "File";
constexpr std::string_view kPlsCount = "NumberOfEntries= ";
constexpr std::string_view kPlsTail = "CashedInfo=1\r\nVersion=2\r\n";
constexpr std::string_view kCrLf = "\r\n";

[[noreturn]] void FailOverflow(size_t lineNumber, size_t position) {
    throw RuntimeError(ErrorNumber::Overflow, "Overflow: line " + std::to_string(lineNumber) +
                                                  " has its first \"=\" at "
                                                  "position " +
                                                  std::to_string(position) +
                                                  ", beyond what a line position "
                                                  "can hold");
}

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
        if (p != end && *p == '\n') {
            ++p;
        }
    }
}

// The candidate of a line, or false when the line gives none. Throws where the line cannot be
// cut.
bool CandidateOf(std::string_view line, PlaylistFormat format, size_t lineNumber,
                 std::string_view& candidate) {
    switch (format) {
    case PlaylistFormat::M3u:
        candidate = line;
        return true;
    case PlaylistFormat::Pls: {
        if (!StartsWithNoCase(line, "file")) {
            return false;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            candidate = line;
            return true;
        }
        if (equals + 1 > kMaxPlsEqualsPosition) {
            FailOverflow(lineNumber, equals + 1);
        }
        candidate = line.substr(equals + 1);
        return true;
    }
    case PlaylistFormat::Asx: {
        if (!StartsWithNoCase(line, "<ref")) {
            return false;
        }
        const size_t found = line.find('=');
        const size_t p = found == std::string_view::npos ? 0 : found + 1; // 1-based, 0 if none
        if (p > kMaxAsxEqualsPosition) {
            FailOverflow(lineNumber, p);
        }
        const auto length = static_cast<long long>(line.size()) - static_cast<long long>(p) - 5;
        if (length < 0) {
            throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                               "Invalid procedure call or argument: line " +
                                   std::to_string(lineNumber) +
                                   " is a reference line too short to cut an entry from");
        }
        candidate = line.substr(p + 2, static_cast<size_t>(length));
        return true;
    }
    }
    return false;
}

template <typename Entries>
std::string Render(const Entries& entries, int count, PlaylistFormat format) {
    size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        bytes += entries(i).size();
    }
    std::string out;
    char number[24];
    const auto appendNumber = [&](long long value) {
        const auto result = std::to_chars(number, number + sizeof number, value);
        out.append(number, result.ptr);
    };
    switch (format) {
    case PlaylistFormat::M3u:
        out.reserve(bytes + 2 * static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            out += entries(i);
            out += kCrLf;
        }
        break;
    case PlaylistFormat::Pls:
        out.reserve(bytes + 20 * static_cast<size_t>(count) + 80);
        out += kPlsHeader;
        out += kCrLf;
        for (int i = 0; i < count; ++i) {
            out += kPlsFileKey;
            appendNumber(i + 1);
            out += '=';
            out += entries(i);
            out += kCrLf;
        }
        out += kPlsCount;
        appendNumber(count);
        out += " \r\n";
        out += kPlsTail;
        break;
    case PlaylistFormat::Asx:
        out.reserve(bytes + 40 * static_cast<size_t>(count) + 40);
        out += kAsxHeader;
        out += kCrLf;
        for (int i = 0; i < count; ++i) {
            out += kAsxEntryOpen;
            out += kCrLf;
            out += kAsxRefOpen;
            out += entries(i);
            out += kAsxRefClose;
            out += kCrLf;
            out += kAsxEntryClose;
            out += kCrLf;
        }
        out += kAsxFooter;
        out += kCrLf;
        break;
    }
    return out;
}

} // namespace

const char* EndingOf(PlaylistFormat format) {
    switch (format) {
    case PlaylistFormat::M3u:
        return "m3u";
    case PlaylistFormat::Pls:
        return "pls";
    case PlaylistFormat::Asx:
        return "asx";
    }
    return "";
}

const char* PlaylistEndings(PathStyle style) {
    return style == PathStyle::Windows ? ".m3u, .pls or .asx" : ".m3u, .m3u8, .pls or .asx";
}

std::optional<PlaylistFormat> FormatOfPath(std::string_view path) {
    if (path.size() < 3) {
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           "Invalid procedure call or argument: the path \"" + std::string(path) +
                               "\" is shorter than three characters");
    }
    const std::string_view ending = path.substr(path.size() - 3);
    for (PlaylistFormat format : {PlaylistFormat::M3u, PlaylistFormat::Pls, PlaylistFormat::Asx}) {
        if (ending == EndingOf(format)) {
            return format;
        }
    }
    return std::nullopt;
}

std::optional<PlaylistFormat> FormatOfPath(std::string_view path, PathStyle style) {
    if (style == PathStyle::Windows || path.size() < 3) {
        return FormatOfPath(path);
    }
    if (EndsWithNoCase(path, ".m3u8")) {
        return PlaylistFormat::M3u;
    }
    for (PlaylistFormat format : {PlaylistFormat::M3u, PlaylistFormat::Pls, PlaylistFormat::Asx}) {
        if (EndsWithNoCase(path, EndingOf(format))) {
            return format;
        }
    }
    return std::nullopt;
}

ParsedPlaylist ParsePlaylist(std::string_view bytes, PlaylistFormat format, PathStyle style,
                             std::string_view folder) {
    if (style == PathStyle::Posix) {
        return ParseHostPlaylist(bytes, format, folder);
    }
    // First the accepted candidates as views into bytes (cheap to collect), then the entry
    // strings in a vector of exactly the right size: one allocation per entry and no more.
    std::vector<std::string_view> accepted;
    int refused = 0;
    int tooLong = 0;
    std::string_view firstTooLong;
    size_t lineNumber = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        ++lineNumber;
        std::string_view candidate;
        if (!CandidateOf(line, format, lineNumber, candidate)) {
            return;
        }
        if (!IsDrivePath(candidate, style)) {
            ++refused;
        } else if (candidate.size() > kMaxEntryBytes) {
            ++refused;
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
    const std::optional<PlaylistFormat> format = FormatOfPath(path, style);
    if (!format) {
        return std::nullopt;
    }
    const FileBytes bytes = file.ReadAll();
    try {
        return ParsePlaylist(bytes.View(), *format, style,
                             style == PathStyle::Posix ? PlaylistFolder(path) : std::string());
    } catch (const RuntimeError& error) {
        throw RuntimeError(error.Number(), error.Description() + " in \"" + path + "\"");
    }
}

void AppendParsed(EntryList& list, ParsedPlaylist&& parsed) {
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        list.AddItem(std::move(parsed.entries[i]),
                     parsed.info.empty() ? nullptr : std::move(parsed.info[i]));
    }
}

std::string RenderPlaylist(const EntryList& list, PlaylistFormat format) {
    return Render([&list](int i) -> const std::string& { return list.List(i); }, list.ListCount(),
                  format);
}

std::string RenderPlaylist(const std::vector<std::string>& entries, PlaylistFormat format) {
    return Render([&entries](int i) -> const std::string& { return entries[size_t(i)]; },
                  static_cast<int>(entries.size()), format);
}

std::string RenderPlaylist(const EntryList& list, PlaylistFormat format, PathStyle style,
                           const PlaylistForm& form, std::string_view folder) {
    if (style == PathStyle::Windows) {
        return RenderPlaylist(list, format);
    }
    const EntriesToWrite entries{list.ListCount(),
                                 [&list](int i) -> const std::string& { return list.List(i); },
                                 [&list](int i) { return list.Info(i); }};
    return RenderHostPlaylist(entries, format, form, folder);
}

std::string RenderPlaylist(const ParsedPlaylist& playlist, PlaylistFormat format, PathStyle style,
                           std::string_view folder) {
    if (style == PathStyle::Windows) {
        return RenderPlaylist(playlist.entries, format);
    }
    const EntriesToWrite entries{
        static_cast<int>(playlist.entries.size()),
        [&playlist](int i) -> const std::string& { return playlist.entries[size_t(i)]; },
        [&playlist](int i) {
            return playlist.info.empty() ? nullptr : playlist.info[size_t(i)].get();
        }};
    return RenderHostPlaylist(entries, format, playlist.form, folder);
}

PlaylistFormat WritableFormatOfPath(std::string_view path) {
    return WritableFormatOfPath(path, PathStyle::Windows);
}

PlaylistFormat WritableFormatOfPath(std::string_view path, PathStyle style) {
    const std::optional<PlaylistFormat> format =
        path.size() < 3 ? std::nullopt : FormatOfPath(path, style);
    if (!format) {
        throw RuntimeError(ErrorNumber::BadFileName,
                           "Bad file name: \"" + std::string(path) +
                               "\" is not saved, a playlist file name must end in " +
                               PlaylistEndings(style));
    }
    return *format;
}

void WritePlaylist(const std::string& path, const EntryList& list) {
    WritePlaylist(path, list, PathStyle::Windows, PlaylistForm{});
}

void WritePlaylist(const std::string& path, const EntryList& list, PathStyle style,
                   const PlaylistForm& form) {
    const PlaylistFormat format = WritableFormatOfPath(path, style);
    const std::string folder = style == PathStyle::Posix ? PlaylistFolder(path) : std::string();
    RefuseLineBreaks(list, path, [&](int i) {
        return style == PathStyle::Posix ? EntryToWrite(list.List(i), list.Info(i), form, folder)
                                         : list.List(i);
    });
    ReplaceFileContents(path, RenderPlaylist(list, format, style, form, folder));
}

std::string PlaylistFolder(const std::string& path) {
    std::string folder = FolderOf(path, PathStyle::Posix);
    if (!folder.starts_with('/')) {
        std::string current(4096, '\0');
        if (::getcwd(current.data(), current.size())) {
            folder = std::string(current.c_str()) + "/" + folder;
        }
    }
    return FoldPath(folder);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return a == b;
}

} // namespace listora
