#include "PlaylistModel.h"

#include "EntryMarks.h"

#include <QItemSelectionModel>

namespace listora {

PlaylistModel::PlaylistModel(EntryList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
    list_.SetObserver(this);
}

PlaylistModel::~PlaylistModel() {
    list_.SetObserver(nullptr);
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.ListCount();
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const std::string& text = list_.List(index.row());
    if (role == Qt::DisplayRole) {
        return EntryText(text);
    }
    const EntryMarks marks{playingRow_ && index.row() == playingRow_(),
                           missing_ && missing_->count(text) > 0};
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

PlaylistModel::Batch::Batch(PlaylistModel& model) : model_(model) {
    ++model_.batchDepth_;
}

PlaylistModel::Batch::~Batch() {
    if (--model_.batchDepth_ == 0) {
        if (model_.dirty_) {
            model_.Refresh();
        }
        model_.PlayingMayHaveChanged();
    }
}

void PlaylistModel::EntriesChanged() {
    if (batchDepth_ > 0) {
        dirty_ = true;
        return;
    }
    Refresh();
}

void PlaylistModel::SelectionChanged(int index) {
    if (batchDepth_ > 0) {
        dirty_ = true;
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

void PlaylistModel::Refresh() {
    dirty_ = false;
    syncing_ = true;
    beginResetModel();
    endResetModel();
    if (selection_) {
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
        if (list_.ListIndex() >= 0) {
            selection_->setCurrentIndex(index(list_.ListIndex()), QItemSelectionModel::NoUpdate);
        }
    }
    syncing_ = false;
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
