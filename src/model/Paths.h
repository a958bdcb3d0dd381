#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace listora {

// Which path conventions apply: the separator, what counts as an absolute entry, and whether
// the command line is lower-cased. Plain code takes it as a parameter so both can be tested.
enum class PathStyle { Windows, Posix };

PathStyle HostPathStyle();

// Entries by their text, such as the ones whose file is missing.
using PathSet = std::unordered_set<std::string>;

char Separator(PathStyle style);

// The folder part of a path, up to and including its last separator; "" when it has none.
std::string FolderOf(std::string_view path, PathStyle style);

// The text after a path's last separator, or the whole text when it has none.
std::string FileTitleOf(std::string_view path, PathStyle style);

// Whether an entry is an address with a scheme ("http://...", "rtsp://...", "file://...").
bool IsUrl(std::string_view entry);

// The name of a playing entry for the window title: FileTitleOf, except that in POSIX style an
// address ending in "/" is named by its last part that is not empty ("host:8000").
std::string PlayTitleOf(std::string_view entry, PathStyle style);

// Whether a candidate line of a playlist file names a full path: a drive letter, ":" and "\"
// in Windows style; a leading "/" in POSIX style.
bool IsDrivePath(std::string_view candidate, PathStyle style);

} // namespace listora
