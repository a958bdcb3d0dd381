/*
 * Splits entry texts into folder and title and tells addresses and full paths from other text,
 * looking only at the characters and never at the disk. The style parameter picks the separator,
 * and HostPathStyle gives the one of the build platform. Results are new strings, so they outlive
 * the text passed in.
 */
#include "Paths.h"

#include "RuntimeError.h"

#include <cstdint>

namespace listora {

PathStyle HostPathStyle() {
#ifdef _WIN32
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

char Separator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

namespace {

// Positions in a path are 16-bit: a longer path cannot be scanned.
void CheckLength(std::string_view path) {
    if (path.size() > INT16_MAX) {
        throw RuntimeError(ErrorNumber::Overflow, "Overflow: path longer than 32767 characters");
    }
}

} // namespace

std::string FolderOf(std::string_view path, PathStyle style) {
    CheckLength(path);
    const auto pos = path.rfind(Separator(style));
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

std::string FileTitleOf(std::string_view path, PathStyle style) {
    const auto pos = path.rfind(Separator(style));
    return pos == std::string_view::npos ? std::string(path) : std::string(path.substr(pos + 1));
}

bool IsUrl(std::string_view entry) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (entry.empty() || !isLetter(entry[0])) {
        return false;
    }
    size_t i = 1;
    while (i < entry.size() && (isLetter(entry[i]) || (entry[i] >= '0' && entry[i] <= '9') ||
                                entry[i] == '+' || entry[i] == '-' || entry[i] == '.')) {
        ++i;
    }
    // One letter before ":" is a drive, not a scheme.
    return i >= 2 && entry.substr(i, 3) == "://";
}

std::string PlayTitleOf(std::string_view entry, PathStyle style) {
    if (style == PathStyle::Posix && IsUrl(entry)) {
        while (entry.size() > 1 && entry.back() == '/' && !entry.ends_with("://")) {
            entry.remove_suffix(1);
        }
    }
    return FileTitleOf(entry, style);
}

bool IsDrivePath(std::string_view candidate, PathStyle style) {
    if (style == PathStyle::Posix) {
        return !candidate.empty() && candidate.front() == '/';
    }
    // Guards the three index reads below; "C:\" is the shortest text accepted.
    if (candidate.size() < 3) {
        return false;
    }
    const char letter = candidate[0];
    const bool isLetter = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    return isLetter && candidate[1] == ':' && candidate[2] == '\\';
}

} // namespace listora
