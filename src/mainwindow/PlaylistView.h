#pragma once

#include <QListView>

#include <memory>
#include <string>
#include <vector>

namespace listora {

// The visible playlist: a list view with extended selection whose double-click, Enter and Space
// ask to play the focused entry (Alt held: the key does nothing), whose tooltip names the entry
// under the pointer, and which takes drops of local files and hands them on; other dropped data
// is refused. The selected entries can be dragged to another place in the list, and the Delete
// key asks to remove them.
class PlaylistView final : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget* parent = nullptr);

    // Sets the list's tooltip to the entry at `position` (viewport coordinates), or none.
    void ShowListItemTip(const QPoint& position);
    // What a drag of the selected entries out of this list carries.
    std::unique_ptr<QMimeData> DraggedEntries() const;

signals:
    void PlayRequested();
    // A right mouse press over the list, at this global position; the selection is untouched.
    void PopUpRequested(const QPoint& globalPosition);
    // Local files dropped on the list, as path bytes, in the order of the drop.
    void FilesDropped(const std::vector<std::string>& paths);
    // The selected entries were dragged to stand before the entry at `row` (the entry count: at
    // the end).
    void EntriesDropped(int row);
    void RemoveRequested();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;

private:
    // Entries came or went under the pointer: a tip showing goes (the next move of the pointer
    // names the entry then under it).
    void ForgetTip();
    bool IsOwnDrag(const QDropEvent* event) const;
};

} // namespace listora
