#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace listora {

// A mounted volume as the search window's drive list offers it.
struct Volume {
    QString rootPath; // no trailing separator except the file system's root "/"
    QString name;     // the volume's label; may be empty
};

// Where the drive list gets its volumes from; tests give folders of their own.
using VolumeSource = std::function<std::vector<Volume>()>;

// The machine's mounted volumes on real file systems, each a folder that is ready to read.
std::vector<Volume> MountedVolumes();

// Index of the volume that holds folder (the one with the longest root above it); -1 for none.
int VolumeOf(const std::vector<Volume>& volumes, const QString& folder);

} // namespace listora
