/*
 * Shows found paths through a list model that owns them as raw bytes. ResultList passes counting,
 * adding and clearing on to ResultModel, whose begin and end calls tell the view what changed.
 * Rows are positions in the path vector, so a row number stays good until the list is cleared.
 */
#include "ResultList.h"

#include "EntryList.h"
#include "ListItemTip.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>

namespace listora {

// The found paths as bytes; the view asks only for the rows it shows.
class ResultModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A flat list: entries have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : static_cast<int>(paths_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return EntryText(paths_[static_cast<size_t>(index.row())]);
    }

    // Moves the strings out of the caller's batch, so a large batch is not copied.
    void Append(std::vector<std::string>& paths) {
        // An empty batch would announce a last row before the first, which beginInsertRows does
        // not accept.
        if (paths.empty()) {
            return;
        }
        const int first = static_cast<int>(paths_.size());
        // Both ends are inclusive: with 3 rows present and 2 added, rows 3 to 4 are announced. The
        // vector may change only between the begin and end calls.
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(paths.size()) - 1);
        paths_.insert(paths_.end(), std::make_move_iterator(paths.begin()),
                      std::make_move_iterator(paths.end()));
        endInsertRows();
        // Moving leaves the emptied strings in the batch; clearing makes it ready for the next
        // one.
        paths.clear();
    }

    void Clear() {
        beginResetModel();
        paths_.clear();
        endResetModel();
    }

    const std::string& Path(int row) const { return paths_[static_cast<size_t>(row)]; }

private:
    std::vector<std::string> paths_;
};

ResultList::ResultList(QWidget* parent) : QListView(parent), model_(new ResultModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps a full list of 32,767 entries quick to lay out
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, moves arrive only while a button is held and the tooltip could not follow
    // the pointer.
    viewport()->setMouseTracking(true);
}

int ResultList::Count() const {
    return model_->rowCount();
}

void ResultList::Clear() {
    model_->Clear();
}

void ResultList::AddPaths(std::vector<std::string>& paths) {
    model_->Append(paths);
}

const std::string& ResultList::PathAt(int row) const {
    return model_->Path(row);
}

std::vector<int> ResultList::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        rows.push_back(index.row());
    }
    // The selection model gives no promise of row order, so the rows are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ResultList::ShowListItemTip(const QPoint& position) {
    // The namespace is needed: the plain name would find this member and not the free function.
    listora::ShowListItemTip(this, position);
}

void ResultList::mouseMoveEvent(QMouseEvent* event) {
    ShowListItemTip(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

bool ResultList::viewportEvent(QEvent* event) {
    // The view sees the event only when ShowOwnToolTip returns false.
    return ShowOwnToolTip(this, event) || QListView::viewportEvent(event);
}

} // namespace listora
