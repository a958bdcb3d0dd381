// libFuzzer target: the bytes of a playlist file in one format (LISTORA_FUZZ_FORMAT), read in
// both path styles. Beyond the sanitizers it checks the reader's contract:
// - a failure (RuntimeError) does not depend on the style, and only the cut can fail;
// - every entry passes the entry filter and holds no CR;
// - entries + refused candidates never exceed the lines of the file;
// - writing the entries and reading them back gives the same entries, none refused, and
//   writing those again gives the same bytes.

#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParsedPlaylist windows;
    ParsedPlaylist posix;
    const int windowsError = Parse(bytes, PathStyle::Windows, &windows);
    const int posixError = Parse(bytes, PathStyle::Posix, &posix);
    Check(windowsError == posixError);
    if (windowsError != 0) {
        return 0;
    }
    const size_t lines = LinesOf(bytes);
    for (const auto& [style, parsed] :
         {std::pair{PathStyle::Windows, &windows}, std::pair{PathStyle::Posix, &posix}}) {
        Check(parsed->refused >= 0);
        Check(parsed->entries.size() + static_cast<size_t>(parsed->refused) <= lines);
        for (const std::string& entry : parsed->entries) {
            Check(IsDrivePath(entry, style));
            Check(entry.find('\r') == std::string::npos);
        }
        const std::string written = RenderPlaylist(parsed->entries, LISTORA_FUZZ_FORMAT);
        const ParsedPlaylist again = ParsePlaylist(written, LISTORA_FUZZ_FORMAT, style);
        Check(again.entries == parsed->entries);
        Check(again.refused == 0);
        Check(RenderPlaylist(again.entries, LISTORA_FUZZ_FORMAT) == written);
    }
    // The same bytes as a path: choosing a format never crashes.
    if (size >= 3) {
        (void)FormatOfPath(bytes);
    }
    return 0;
}
