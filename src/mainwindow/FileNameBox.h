#pragma once

#include <QLineEdit>

class QDropEvent;
class QMimeData;

#include <string>
#include <vector>

namespace listora {

// The file-name box: shows the document's path, ignores typing, shows its whole text as its
// tooltip once the mouse moves over it, lets its text be dragged out, and takes a drop of files.
class FileNameBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit FileNameBox(QWidget* parent = nullptr);

signals:
    // Local files dropped on the box, as path bytes, in the order of the drop.
    void FilesDropped(const std::vector<std::string>& paths);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The local files of dropped data as path bytes; empty when it carries no file list.
std::vector<std::string> DroppedFiles(const QMimeData* data);

// Drag handling shared by the widgets that take dropped files: a drag that carries local files
// is accepted; a drop hands them over (and is accepted) or gives nothing.
void AcceptFileDrag(QDropEvent* event);
std::vector<std::string> TakeDroppedFiles(QDropEvent* event);

} // namespace listora
