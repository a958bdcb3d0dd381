/*
 * Records a file's identity, size and modification time, and later takes a second stamp of the
 * same path to compare.
 */
#include "FileStamp.h"

namespace listora {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    // Symbolic links are followed: a link pointed at another file shows as a change.
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileStamp{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool ChangedSince(const FileStamp& stamp) {
    const std::optional<FileStamp> now = StampOf(stamp.path);
    // A file now missing or out of reach gives no stamp and so counts as unchanged.
    return now && (now->device != stamp.device || now->inode != stamp.inode ||
                   now->size != stamp.size || now->modified.tv_sec != stamp.modified.tv_sec ||
                   now->modified.tv_nsec != stamp.modified.tv_nsec);
}

} // namespace listora
