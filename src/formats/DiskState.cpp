#include "DiskState.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace listora {

namespace {

// A 64-bit digest of the file's bytes, taken eight bytes a step so that a long playlist costs
// little more than its read; none when it cannot be read through.
std::optional<uint64_t> DigestOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    uint64_t digest = 14695981039346656037ULL;
    std::array<unsigned char, 65536> buffer;
    for (bool more = true; more;) {
        // The buffer is filled whole before it is taken, so that the digest of the same bytes
        // never depends on how the reads came back.
        size_t filled = 0;
        while (filled < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
            if (n < 0) {
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0) {
                more = false;
                break;
            }
            filled += static_cast<size_t>(n);
        }
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= filled; i += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, buffer.data() + i, sizeof word);
            digest = (digest ^ word) * 1099511628211ULL;
        }
        for (; i < filled; ++i) {
            digest = (digest ^ buffer[i]) * 1099511628211ULL;
        }
    }
    ::close(fd);
    return digest;
}

bool SameStat(const DiskState& a, const DiskState& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

} // namespace

std::optional<DiskState> DiskStateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    // Only a regular file is read: a pipe or a device named as a playlist is never opened here.
    return DiskState{path,       st.st_dev,  st.st_ino,
                     st.st_size, st.st_mtim, S_ISREG(st.st_mode) ? DigestOf(path) : std::nullopt};
}

bool ChangedSince(const DiskState& state) {
    const std::optional<DiskState> now = DiskStateOf(state.path);
    if (!now) {
        return false;
    }
    // Content is compared only where both reads went through.
    return !SameStat(*now, state) || (now->digest && state.digest && *now->digest != *state.digest);
}

} // namespace listora
