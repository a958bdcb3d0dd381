#include "PlaylistModel.h"

#include "DrawnText.h"
#include "EntryMarks.h"
#include "ListItemTip.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace listora {

PlaylistModel::PlaylistModel(EntryList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), shown_(list.ListCount()) {
    list_.SetObserver(this);
}

PlaylistModel::~PlaylistModel() {
    list_.SetObserver(nullptr);
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    int row = index.row();
    // The list changes before the view hears of it: until the view has taken an insertion or a
    // removal in, its rows past the change stand where the list had them.
    if (pendingCount_ != 0 && row >= pendingFirst_) {
        if (pendingCount_ < 0 && row < pendingFirst_ - pendingCount_) {
            return {}; // an entry that is already gone
        }
        row += pendingCount_;
    }
    const std::string& text = list_.List(row);
    if (role == Qt::DisplayRole) {
        return DrawnText(EntryText(text));
    }
    const EntryMarks marks{playingRow_ && row == playingRow_(),
                           missing_ && missing_->count(text) > 0};
    if (role == Qt::ToolTipRole && !marks.missing) {
        return EntryTipText(list_, row);
    }
    return EntryMarkData(marks, role);
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::ItemIsDropEnabled; // dragged entries land between others
    }
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList PlaylistModel::mimeTypes() const {
    return {QString::fromLatin1(kEntriesMimeType)};
}

Qt::DropActions PlaylistModel::supportedDropActions() const {
    return Qt::MoveAction;
}

void PlaylistModel::SetPlayingRow(std::function<int()> playingRow) {
    playingRow_ = std::move(playingRow);
}

void PlaylistModel::PlayingMayHaveChanged() {
    const int playing = playingRow_ ? playingRow_() : -1;
    if (playing == shownPlaying_) {
        return;
    }
    const QList<int> roles{Qt::FontRole, Qt::DecorationRole};
    for (int row : {shownPlaying_, playing}) {
        if (row >= 0 && row < rowCount()) {
            emit dataChanged(index(row), index(row), roles);
        }
    }
    shownPlaying_ = playing;
}

void PlaylistModel::SetMissing(std::shared_ptr<const PathSet> missing) {
    missing_ = std::move(missing);
    if (rowCount() > 0) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::ForegroundRole, Qt::ToolTipRole});
    }
}

void PlaylistModel::Attach(QItemSelectionModel* selection) {
    selection_ = selection;
    connect(selection_, &QItemSelectionModel::selectionChanged, this,
            &PlaylistModel::OnViewSelectionChanged);
    connect(selection_, &QItemSelectionModel::currentChanged, this,
            &PlaylistModel::OnViewCurrentChanged);
    Refresh();
}

void PlaylistModel::Reveal(int row) {
    if (batchDepth_ > 0) {
        revealRow_ = row;
        return;
    }
    emit RevealRequested(index(row));
}

PlaylistModel::Batch::Batch(PlaylistModel& model) : model_(model) {
    ++model_.batchDepth_;
}

PlaylistModel::Batch::~Batch() {
    if (--model_.batchDepth_ == 0) {
        model_.EndBatch();
        model_.PlayingMayHaveChanged();
    }
}

void PlaylistModel::EntriesChanged() {
    if (batchDepth_ > 0) {
        Touch(0);
        return;
    }
    Refresh();
}

void PlaylistModel::EntriesInserted(int first, int count) {
    Follow(first, count);
}

void PlaylistModel::EntriesRemoved(int first, int count) {
    Follow(first, -count);
}

// One insertion (change > 0) or removal (change < 0) of entries at `first`.
void PlaylistModel::Follow(int first, int change) {
    if (batchDepth_ > 0) {
        Touch(first);
        return;
    }
    syncing_ = true;
    pendingFirst_ = first;
    pendingCount_ = change;
    if (change > 0) {
        beginInsertRows(QModelIndex(), first, first + change - 1);
    } else {
        beginRemoveRows(QModelIndex(), first, first - change - 1);
    }
    shown_ += change;
    pendingCount_ = 0;
    if (change > 0) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
    SyncCurrent();
    syncing_ = false;
}

void PlaylistModel::SelectionChanged(int index) {
    if (batchDepth_ > 0) {
        selectionDirty_ = true;
        return;
    }
    if (syncing_ || !selection_) {
        return;
    }
    syncing_ = true;
    selection_->select(this->index(index), list_.Selected(index) ? QItemSelectionModel::Select
                                                                 : QItemSelectionModel::Deselect);
    syncing_ = false;
}

void PlaylistModel::Touch(int first) {
    touchedFirst_ = touchedFirst_ < 0 ? first : std::min(touchedFirst_, first);
}

// A rebuild takes every entry out and puts them back, so the changes inside a batch are reported
// as what they add up to: rows gained or lost at the end, and new data from the first row that
// was touched on. A reset instead would throw the view back to the top.
void PlaylistModel::EndBatch() {
    syncing_ = true;
    const int before = shown_;
    const int count = list_.ListCount();
    if (count > shown_) {
        beginInsertRows(QModelIndex(), shown_, count - 1);
        shown_ = count;
        endInsertRows();
    } else if (count < shown_) {
        beginRemoveRows(QModelIndex(), count, shown_ - 1);
        shown_ = count;
        endRemoveRows();
    }
    const int kept = std::min(before, count);
    if (touchedFirst_ >= 0 && touchedFirst_ < kept) {
        emit dataChanged(index(touchedFirst_), index(kept - 1), {Qt::DisplayRole});
    }
    if (touchedFirst_ >= 0 || selectionDirty_) {
        SyncSelection();
    }
    SyncCurrent();
    touchedFirst_ = -1;
    selectionDirty_ = false;
    syncing_ = false;
    if (revealRow_ >= 0) {
        const int row = revealRow_;
        revealRow_ = -1;
        emit RevealRequested(index(row));
    }
}

void PlaylistModel::Refresh() {
    syncing_ = true;
    beginResetModel();
    shown_ = list_.ListCount();
    endResetModel();
    SyncSelection();
    SyncCurrent();
    syncing_ = false;
}

void PlaylistModel::SyncSelection() {
    if (!selection_) {
        return;
    }
    QItemSelection selection;
    const int count = list_.ListCount();
    for (int i = 0; i < count; ++i) {
        if (!list_.Selected(i)) {
            continue;
        }
        int last = i;
        while (last + 1 < count && list_.Selected(last + 1)) {
            ++last;
        }
        selection.select(index(i), index(last));
        i = last;
    }
    selection_->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The caret is the list's; the view's current index follows it without moving the view.
void PlaylistModel::SyncCurrent() {
    const int caret = list_.ListIndex();
    if (selection_ && caret >= 0 && selection_->currentIndex().row() != caret) {
        selection_->setCurrentIndex(index(caret), QItemSelectionModel::NoUpdate);
    }
}

void PlaylistModel::OnViewSelectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected) {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    for (const QModelIndex& i : deselected.indexes()) {
        list_.Selected(i.row(), false);
    }
    for (const QModelIndex& i : selected.indexes()) {
        list_.Selected(i.row(), true);
    }
    syncing_ = false;
}

void PlaylistModel::OnViewCurrentChanged(const QModelIndex& current) {
    if (!syncing_ && current.isValid()) {
        list_.MoveCaret(current.row());
    }
}

} // namespace listora
