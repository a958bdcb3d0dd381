#include "PlaylistModel.h"

#include "ListItemTip.h"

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
    if (role == Qt::ToolTipRole && index.isValid()) {
        return EntryTipText(list_, index.row());
    }
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return EntryText(list_.List(index.row()));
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
    if (--model_.batchDepth_ == 0 && model_.dirty_) {
        model_.Refresh();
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
