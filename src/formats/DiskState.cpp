#include "DiskState.h"

namespace listora {

std::optional<DiskState> DiskStateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return DiskState{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool ChangedSince(const DiskState& state) {
    const std::optional<DiskState> now = DiskStateOf(state.path);
    return now && (now->device != state.device || now->inode != state.inode ||
                   now->size != state.size || now->modified.tv_sec != state.modified.tv_sec ||
                   now->modified.tv_nsec != state.modified.tv_nsec);
}

} // namespace listora
