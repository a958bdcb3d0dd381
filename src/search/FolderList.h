#pragma once

#include <QTreeWidget>

namespace listora {

// The folder list: the chosen folder below its ancestors, with its sub folders (hidden ones
// left out). A double-click on any of them asks to move there.
class FolderList final : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    // Shows folder. A folder that cannot be read is a RuntimeError and leaves the list as it was.
    void SetPath(const QString& folder);

    // The folder shown: no trailing separator except at the root.
    QString Path() const { return path_; }

signals:
    void FolderPicked(const QString& folder);

private:
    QString path_;
};

} // namespace listora
