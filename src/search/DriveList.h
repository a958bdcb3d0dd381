#pragma once

#include "Volumes.h"

#include <QComboBox>

namespace listora {

// The drive list: the mounted volumes, each remembering the last folder used on it. Picking a
// volume is reported by QComboBox::activated; the program's own selections report nothing.
class DriveList final : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // Offers these volumes, none of them with a remembered folder yet.
    void SetVolumes(std::vector<Volume> volumes);

    // Selects the volume that holds folder and remembers folder as its last one.
    void Follow(const QString& folder);

    // The folder a volume opens at: its last folder while that is still a folder, else its root.
    QString CurrentFolderOf(int index) const;

private:
    std::vector<Volume> volumes_;
    std::vector<QString> lastFolders_; // by volume; "" when none
};

} // namespace listora
