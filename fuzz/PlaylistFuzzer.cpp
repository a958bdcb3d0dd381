// libFuzzer target: the bytes of a playlist file in one format (LISTORA_FUZZ_FORMAT), read in
// both path styles. Beyond the sanitizers it checks the readers' contracts:
// - Windows style: only the cut can fail; every entry passes the entry filter and holds no CR;
//   entries + refused candidates never exceed the lines of the file;
// - POSIX style: reading never fails;
// - both: writing what was read and reading it back gives the same entries (and, in POSIX
//   style, the same titles, line breaks made blanks), nothing refused, and writing those again
//   gives the same bytes.

#include "LineBreaks.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#ifndef LISTORA_FUZZ_FORMAT
#error "define LISTORA_FUZZ_FORMAT"
#endif

namespace {

using namespace listora;

void Check(bool condition) {
    if (!condition) {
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

// The error number of the parse, 0 when it succeeded (then *out holds the result).
int Parse(std::string_view bytes, PathStyle style, ParsedPlaylist* out) {
    try {
        *out = ParsePlaylist(bytes, LISTORA_FUZZ_FORMAT, style);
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
    constexpr std::string_view kFolder = "/fuzz/lists/";
    ParsedPlaylist windows;
    if (Parse(bytes, PathStyle::Windows, &windows) == 0) {
        Check(windows.refused >= 0);
        Check(windows.entries.size() + static_cast<size_t>(windows.refused) <= LinesOf(bytes));
        for (const std::string& entry : windows.entries) {
            Check(IsDrivePath(entry, PathStyle::Windows));
            Check(entry.find('\r') == std::string::npos);
        }
    }
    ParsedPlaylist posix = ParsePlaylist(bytes, LISTORA_FUZZ_FORMAT, PathStyle::Posix, kFolder);
    Check(posix.refused >= 0);
    for (const auto& [style, parsed] :
         {std::pair{PathStyle::Windows, &windows}, std::pair{PathStyle::Posix, &posix}}) {
        const std::string written = RenderPlaylist(*parsed, LISTORA_FUZZ_FORMAT, style, kFolder);
        const ParsedPlaylist again = ParsePlaylist(written, LISTORA_FUZZ_FORMAT, style, kFolder);
        Check(again.entries == parsed->entries);
        Check(TitlesOf(again) == TitlesOf(*parsed));
        Check(again.refused == 0);
        Check(RenderPlaylist(again, LISTORA_FUZZ_FORMAT, style, kFolder) == written);
    }
    // The same bytes as a path: choosing a format never crashes.
    if (size >= 3) {
        (void)FormatOfPath(bytes);
    }
    return 0;
}
