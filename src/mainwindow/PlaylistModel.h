#pragma once

#include "EntryList.h"
#include "MissingFiles.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>

class QItemSelectionModel;
class QItemSelection;

namespace listora {

// Shows an EntryList in a list view and keeps the view's selection and current index in step
// with the list's selected flags and caret, in both directions. The list stays the one source
// of truth: user clicks change its flags and caret, program changes update the view.
//
// Beyond the text, the model shows which entry plays and which files are missing, and lets the
// selected entries be dragged to another place in the list.
//
// Each insertion or removal reaches the view as exactly that, so the view keeps its scroll
// position. A command that rebuilds the whole list holds a Batch: when the batch ends the view
// learns the change of the list's length at its end and a data change over the entries that
// may differ, which keeps the scroll position as well.
class PlaylistModel final : public QAbstractListModel, private EntryListObserver {
    Q_OBJECT

public:
    explicit PlaylistModel(EntryList& list, QObject* parent = nullptr);
    ~PlaylistModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

    // What a drag of entries inside the list carries.
    static constexpr const char* kEntriesMimeType = "application/x-listora-entries";

    // The row of the playing entry, asked whenever the list is drawn; -1 for none.
    void SetPlayingRow(std::function<int()> playingRow);
    // Redraws the old and the new playing row when the playing entry changed; ending a batch
    // does this by itself.
    void PlayingMayHaveChanged();
    // The entries whose file is missing, by text.
    void SetMissing(std::shared_ptr<const PathSet> missing);

    // The view's selection model to keep in step; set once the view exists.
    void Attach(QItemSelectionModel* selection);

    // True while the model itself writes the view's selection or current index: such changes
    // are the program's, not the user's.
    bool Syncing() const { return syncing_; }

    // Asks the view to bring entry `row` into sight, once any batch has ended.
    void Reveal(int row);

    class Batch {
    public:
        explicit Batch(PlaylistModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlaylistModel& model_;
    };

signals:
    void RevealRequested(const QModelIndex& index);

private:
    void EntriesChanged() override;
    void EntriesInserted(int first, int count) override;
    void EntriesRemoved(int first, int count) override;
    void SelectionChanged(int index) override;
    void Follow(int first, int change);
    void Touch(int first);
    void EndBatch();
    void Refresh();
    void SyncSelection();
    void SyncCurrent();
    void OnViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnViewCurrentChanged(const QModelIndex& current);

    EntryList& list_;
    QItemSelectionModel* selection_ = nullptr;
    int shown_ = 0; // the number of rows the view knows of
    // While the view takes in a single insertion (count > 0) or removal (count < 0): where.
    int pendingFirst_ = 0;
    int pendingCount_ = 0;
    int batchDepth_ = 0;
    int touchedFirst_ = -1; // in a batch: the first row whose entry may have changed, or -1
    bool selectionDirty_ = false;
    int revealRow_ = -1;   // in a batch: the row to bring into sight when it ends, or -1
    bool syncing_ = false; // true while the model writes to the view's selection
    std::function<int()> playingRow_;
    int shownPlaying_ = -1;
    std::shared_ptr<const PathSet> missing_;
};

} // namespace listora
