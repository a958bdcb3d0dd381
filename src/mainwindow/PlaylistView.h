#pragma once

#include "RowWidths.h"

#include <QElapsedTimer>
#include <QListView>
#include <QMenu>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

namespace listora {

class PlaylistModel;

// What the user asks of a playlist view.
class PlaylistViewSignals final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void PlayRequested();
    // A right mouse press over the list, at this global position; the selection is untouched.
    void PopUpRequested(const QPoint& globalPosition);
    // Local files dropped on the list, as path bytes, in the order of the drop.
    void FilesDropped(const std::vector<std::string>& paths);
    // The selected entries were dragged to stand before the entry at `row` (the row count: at
    // the end).
    void EntriesDropped(int row);
    void RemoveRequested();
};

// A view of the playlist with extended selection whose double-click, Enter and Space ask to play
// the focused entry (Alt held: the key does nothing), whose tooltip names the entry under the
// pointer, and which takes drops of local files and hands them on; other dropped data is
// refused. The selected entries can be dragged to another place in the list, and the Delete key
// asks to remove them. The path list and the details view are both made this way.
template <class Base> class PlaylistViewOf : public Base {
public:
    explicit PlaylistViewOf(QWidget* parent = nullptr);

    PlaylistViewSignals* Signals() const { return signals_; }
    // Sets the list's tooltip to the entry at `position` (viewport coordinates), or none.
    void ShowListItemTip(const QPoint& position);
    // What a drag of the selected entries out of this list carries.
    std::unique_ptr<QMimeData> DraggedEntries() const;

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

    PlaylistViewSignals* signals_;
};

// The playlist as a list of paths. Every row is as wide as the widest entry needs, so that
// entries show whole and a horizontal scroll bar reaches their ends; the rows keep one size,
// which keeps 32,767 entries quick to lay out and scroll.
class PlaylistView final : public PlaylistViewOf<QListView> {
public:
    explicit PlaylistView(QWidget* parent = nullptr);
    ~PlaylistView() override;

    void setModel(QAbstractItemModel* model) override;
    // The row whose entry is drawn widest, -1 for none.
    int WidestRow() const;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void changeEvent(QEvent* event) override;

private:
    float MeasureRow(int row) const;

    const PlaylistModel* playlist_ = nullptr;
    std::unique_ptr<EntryWidthEstimate> estimate_;
    RowWidths widths_;
};

// The playlist in columns. The header's context menu shows and hides columns; its widths, order
// and hidden columns can be kept and restored.
class PlaylistDetailsView final : public PlaylistViewOf<QTreeView> {
public:
    explicit PlaylistDetailsView(QWidget* parent = nullptr);

    // Puts the columns in their first order and widths; call once the model is set.
    void ArrangeColumns();
    QByteArray HeaderState() const;
    // False when the state does not fit this view's columns; the columns stay as they were.
    bool RestoreHeaderState(const QByteArray& state);
    // The header's context menu: a checked item for each column shown, in the header's order.
    std::unique_ptr<QMenu> HeaderMenu();

    // Brings a row into sight by scrolling up or down only: the columns stay where the user put
    // them, whichever column holds the focus.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Typing goes to the next song whose title begins with what was typed, not to a path: the
    // paths of a list mostly begin alike.
    void keyboardSearch(const QString& search) override;

private:
    void ShowHeaderMenu(const QPoint& position);

    QString typed_;
    QElapsedTimer sinceTyped_;
};

} // namespace listora
