#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>

namespace listora {

// Which path conventions apply: the separator, what counts as an absolute entry, and whether
// the command line is lower-cased. Plain code takes it as a parameter so both can be tested.
enum class PathStyle { Windows, Posix };

PathStyle HostPathStyle();

// The key that stands for a path wherever many paths are held (the missing files, the tags read,
// the files asked for): a 64-bit hash of its text, a fifth of what a copy costs. Two of a list's
// paths share a key with a chance of about one in 10^10.
inline uint64_t PathKey(std::string_view path) {
    return std::hash<std::string_view>{}(path);
}

// Entries by their text, such as the ones whose file is missing, held by their PathKey.
class PathSet {
public:
    PathSet() = default;
    PathSet(std::initializer_list<std::string_view> paths) {
        for (const std::string_view path : paths) {
            insert(path);
        }
    }

    // True when path was not in the set yet.
    bool insert(std::string_view path) { return keys_.insert(PathKey(path)).second; }
    size_t count(std::string_view path) const { return keys_.count(PathKey(path)); }
    bool empty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }

private:
    std::unordered_set<uint64_t> keys_;
};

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
