/*
 * Keeps the volumes, their remembered folders and the combo box items in the same order, so one
 * index serves all three.
 */
#include "DriveList.h"

#include <QFileInfo>

namespace listora {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {}

void DriveList::SetVolumes(std::vector<Volume> volumes) {
    clear();
    volumes_ = std::move(volumes);
    lastFolders_.assign(volumes_.size(), QString());
    for (const Volume& volume : volumes_) {
        addItem(volume.name.isEmpty()
                    ? volume.rootPath
                    : volume.rootPath + QStringLiteral(" [") + volume.name + QLatin1Char(']'));
    }
}

void DriveList::Follow(const QString& folder) {
    const int index = VolumeOf(volumes_, folder);
    // A folder on no listed volume leaves both selection and memory unchanged.
    if (index < 0) {
        return;
    }
    setCurrentIndex(index);
    lastFolders_[index] = folder;
}

QString DriveList::CurrentFolderOf(int index) const {
    const QString& last = lastFolders_.at(index);
    // Checked at each call, since the folder may have vanished after it was remembered.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : volumes_.at(index).rootPath;
}

} // namespace listora
