// libFuzzer target: the bytes of a playlist file in one format (LISTORA_FUZZ_ENDING), read in
// both path styles where the format has both. Beyond the sanitizers it checks the readers'
// contracts:
// - Windows style: only the cut can fail; every entry passes the entry filter and holds no CR;
//   entries + refused candidates never exceed the lines of the file;
// - POSIX style: reading never fails; an M3U that lost nothing is written back byte for byte
//   (in UTF-16 unless it holds a lone surrogate: its entries then come back, not its bytes);
// - both: writing what was read and reading it back gives the same entries (and, in POSIX
//   style, the same titles, line breaks made blanks), nothing refused, and writing those again
//   gives the same bytes.

#include "LineBreaks.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"
#include "TextEncoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#ifndef LISTORA_FUZZ_ENDING
#error "define LISTORA_FUZZ_ENDING"
#endif

namespace {

using namespace listora;

// No file exists: what a path names is decided by its text alone, the same on every run.
const FileProbe kNoFiles = [](const std::string&) { return false; };

// A broken rule names its line, so a crash input says which rule it broke.
void Check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "PlaylistFuzzer.cpp:%d: rule broken\n", line);
        std::abort();
    }
}

size_t LinesOf(std::string_view bytes) {
    size_t lines = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        ++lines;
        const size_t cr = bytes.find('\r', i);
        if (cr == std::string_view::npos) {
            break;
        }
        i = cr + 1;
        if (i < bytes.size() && bytes[i] == '\n') {
            ++i;
        }
    }
    return lines;
}

// Whether UTF-16 bytes after their mark hold a surrogate that is not half of a pair.
bool HoldsLoneSurrogate(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? unsigned(first << 8 | second) : unsigned(second << 8 | first);
    };
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const unsigned unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 &&
            unitAt(i + 1) <= 0xDFFF) {
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// Whether the M3U bytes must come back unchanged.
bool WrittenBackUnchanged(std::string_view bytes, const ParsedPlaylist& parsed) {
    if (parsed.refused != 0) {
        return false;
    }
    switch (parsed.form.encoding) {
    case TextEncoding::Utf16Le:
        return !HoldsLoneSurrogate(bytes.substr(2), false);
    case TextEncoding::Utf16Be:
        return !HoldsLoneSurrogate(bytes.substr(2), true);
    case TextEncoding::Utf8:
        break;
    }
    return true;
}

// The error number of the parse, 0 when it succeeded (then *out holds the result).
int Parse(std::string_view bytes, const PlaylistFormat& format, PathStyle style,
          ParsedPlaylist* out) {
    try {
        *out = ParsePlaylist(bytes, format, style);
        return 0;
    } catch (const RuntimeError& error) {
        Check(error.Number() == ErrorNumber::InvalidProcedureCall ||
              error.Number() == ErrorNumber::Overflow);
        return error.Number();
    }
}

// Titles as they are written: a line break becomes a blank.
std::vector<std::string> TitlesOf(const ParsedPlaylist& parsed) {
    std::vector<std::string> titles;
    for (const auto& info : parsed.info) {
        titles.push_back(info ? OnOneLine(info->title) : std::string());
    }
    titles.resize(parsed.entries.size());
    return titles;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PlaylistFormat& format = FormatByEnding(LISTORA_FUZZ_ENDING);
    constexpr std::string_view kFolder = "/fuzz/lists/";
    std::vector<std::pair<PathStyle, ParsedPlaylist>> read;
    ParsedPlaylist windows;
    if (format.IsClassic() && Parse(bytes, format, PathStyle::Windows, &windows) == 0) {
        Check(windows.refused >= 0);
        Check(windows.entries.size() + static_cast<size_t>(windows.refused) <= LinesOf(bytes));
        for (const std::string& entry : windows.entries) {
            Check(IsDrivePath(entry, PathStyle::Windows));
            Check(entry.find('\r') == std::string::npos);
        }
        read.emplace_back(PathStyle::Windows, std::move(windows));
    }
    ParsedPlaylist posix = ParsePlaylist(bytes, format, PathStyle::Posix, kFolder, kNoFiles);
    Check(posix.refused >= 0);
    if (format.Name() == "M3U" && WrittenBackUnchanged(bytes, posix)) {
        Check(RenderPlaylist(posix, format, PathStyle::Posix, kFolder) == bytes);
    }
    read.emplace_back(PathStyle::Posix, std::move(posix));
    for (const auto& [style, parsed] : read) {
        const std::string written = RenderPlaylist(parsed, format, style, kFolder);
        const ParsedPlaylist again = ParsePlaylist(written, format, style, kFolder, kNoFiles);
        Check(again.entries == parsed.entries);
        Check(TitlesOf(again) == TitlesOf(parsed));
        Check(again.refused == 0);
        Check(RenderPlaylist(again, format, style, kFolder) == written);
    }
    // The same bytes as a path: choosing a format never crashes.
    if (size >= 3) {
        (void)FormatOfPath(bytes);
        (void)FormatOfPath(bytes, PathStyle::Posix);
    }
    return 0;
}
