#pragma once

#include "EntryList.h"

#include <QAbstractListModel>

class QItemSelectionModel;
class QItemSelection;

namespace listora {

// Shows an EntryList in a list view and keeps the view's selection and current index in step
// with the list's selected flags and caret, in both directions. The list stays the one source
// of truth: user clicks change its flags and caret, program changes refresh the view.
//
// A command that rebuilds the whole list holds a Batch: the view is then refreshed once when the
// batch ends instead of once per entry.
class PlaylistModel final : public QAbstractListModel, private EntryListObserver {
    Q_OBJECT

public:
    explicit PlaylistModel(EntryList& list, QObject* parent = nullptr);
    ~PlaylistModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The view's selection model to keep in step; set once the view exists.
    void Attach(QItemSelectionModel* selection);

    class Batch {
    public:
        explicit Batch(PlaylistModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlaylistModel& model_;
    };

private:
    void EntriesChanged() override;
    void SelectionChanged(int index) override;
    void Refresh();
    void OnViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnViewCurrentChanged(const QModelIndex& current);

    EntryList& list_;
    QItemSelectionModel* selection_ = nullptr;
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool syncing_ = false; // true while the model writes to the view's selection
};

} // namespace listora
