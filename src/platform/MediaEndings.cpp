/*
 * Serves one fixed table of endings as a view, shortened for Windows style.
 */
#include "MediaEndings.h"

#include <array>

namespace listora {

namespace {

constexpr std::array<std::string_view, 25> kEndings = {
    "avi",  "mp3",  "dat", "wav", "mpg", "wma", "wmv", "mid", "rmi",  "asf", "ogg",  "oga", "ogv",
    "opus", "flac", "m4a", "aac", "mp4", "m4v", "mkv", "mka", "webm", "mov", "mpeg", "wv"};
// The first ten entries, "avi" to "asf", form the Windows set, so further endings belong behind
// them.
constexpr size_t kClassicCount = 10;

} // namespace

std::span<const std::string_view> PlayerEndings(PathStyle style) {
    const std::span<const std::string_view> all(kEndings);
    return style == PathStyle::Windows ? all.first(kClassicCount) : all;
}

} // namespace listora
