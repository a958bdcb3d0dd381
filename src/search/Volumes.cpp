#include "Volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace listora {

std::vector<Volume> MountedVolumes() {
    std::vector<Volume> volumes;
    // Qt leaves out the kernel's pseudo file systems; bind mounts of single files are left
    // out here, since only folders can be searched.
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isValid() && storage.isReady() && QFileInfo(storage.rootPath()).isDir()) {
            volumes.push_back({storage.rootPath(), storage.name()});
        }
    }
    return volumes;
}

int VolumeOf(const std::vector<Volume>& volumes, const QString& folder) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < static_cast<int>(volumes.size()); ++i) {
        const QString& root = volumes[i].rootPath;
        const bool holds =
            folder == root ||
            (folder.startsWith(root) &&
             (root.endsWith(QLatin1Char('/')) || folder.at(root.size()) == QLatin1Char('/')));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

} // namespace listora
