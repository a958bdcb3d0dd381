#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace listora {

// One state of a file on disk. A program that rewrites the file in place changes its size or its
// modification time; one that replaces it (a new file renamed over it) changes its identity; one
// that keeps the size and puts the time back changes its content, which a digest stands for.
struct DiskState {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::optional<uint64_t> digest; // none when the file could not be read
};

// The state of the file at path as it is now (symbolic links followed); none when it is not there.
std::optional<DiskState> DiskStateOf(const std::string& path);

// Whether the file at state.path is there and no longer in that state.
bool ChangedSince(const DiskState& state);

} // namespace listora
