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

bool IsDrivePath(std::string_view candidate, PathStyle style) {
    if (style == PathStyle::Posix) {
        return !candidate.empty() && candidate.front() == '/';
    }
    if (candidate.size() < 3) {
        return false;
    }
    const char letter = candidate[0];
    const bool isLetter = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    return isLetter && candidate[1] == ':' && candidate[2] == '\\';
}

} // namespace listora
