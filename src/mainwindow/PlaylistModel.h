#pragma once

#include "EntryFilter.h"
#include "EntryList.h"
#include "ListSelection.h"
#include "Paths.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

class QItemSelectionModel;
class QItemSelection;

namespace listora {

class TagStore;

// The columns of the playlist: the path list shows the file column alone, the details view all
// of them (in the order the window puts its header in).
enum PlaylistColumn : int { File = 0, Playing, Number, Title, Artist, Album, Length, ColumnCount };

// Shows an EntryList in the list views and keeps the views' selection and current index in step
// with the list's selected flags and caret, in both directions. The list stays the one source
// of truth: user clicks change its flags and caret, program changes update the views.
//
// Beyond the path, a row shows the entry's title, artist, album and length, which entry plays
// and which files are missing, and lets the selected entries be dragged to another place.
//
// Each insertion or removal reaches the views as exactly that, so they keep their scroll
// position. A command that rebuilds the whole list holds a Batch: when the batch ends the views
// learn the change of the list's length at its end and a data change over the entries that
// may differ, which keeps the scroll position as well.
//
// A filter shows only the entries it matches; rows then stand for those entries, in list order,
// and any change of the list looks them up again.
class PlaylistModel final : public QAbstractTableModel, private EntryListObserver {
    Q_OBJECT

public:
    PlaylistModel(ListSelection selection, const TagStore& tags, PathStyle style,
                  QObject* parent = nullptr);
    ~PlaylistModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

    // What a drag of entries inside the list carries.
    static constexpr const char* kEntriesMimeType = "application/x-listora-entries";

    // The entry a row shows, and the row of an entry (-1 where the filter hides it).
    int EntryAt(int row) const;
    int RowOf(int entry) const;
    // The bytes of the entry a row shows; empty for a row that shows none.
    const std::string& EntryBytesAt(int row) const;
    // The entry before which entries dropped above `row` land (rowCount: after the last row).
    int EntryBeforeRow(int row) const;

    // The row of the playing entry, asked whenever the list is drawn; -1 for none.
    void SetPlayingRow(std::function<int()> playingRow);
    // Redraws the old and the new playing row when the playing entry changed; ending a batch
    // does this by itself.
    void PlayingMayHaveChanged();
    // The entries whose file is missing, by text.
    void SetMissing(std::shared_ptr<const PathSet> missing);
    // New tags arrived: titles, artists, albums and lengths may read differently.
    void TagsChanged();
    // Whether the file column carries the play mark (the path list) or the mark column does.
    void SetMarkInFileColumn(bool inFileColumn);

    // Shows only the entries the filter matches (an empty filter shows all). Entries it hides
    // lose their selection, so that commands act on what is seen.
    void SetFilter(const EntryFilter& filter);
    bool Filtered() const { return !filter_.IsEmpty(); }
    // Unselects the selected entries the filter hides (a play may have selected one).
    void DeselectHidden();

    // The views' shared selection model to keep in step; set once the views exist.
    void Attach(QItemSelectionModel* selection);

    // True while the model itself writes the views' selection or current index: such changes
    // are the program's, not the user's.
    bool Syncing() const { return syncing_; }

    // Asks the views to bring entry `entry` into sight, or the entries `from` to `to` (where
    // they do not all fit, `to`), once any batch has ended.
    void Reveal(int entry) { Reveal(entry, entry); }
    void Reveal(int from, int to);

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
    // The list's entries or their selection changed.
    void ListChanged();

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
    QItemSelection RowsSelection(int first, int last) const;
    void EmitRowsChanged(int first, int last, const QList<int>& roles);
    void OnViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnViewCurrentChanged(const QModelIndex& current);

    const EntryList& list_;
    ListSelection marks_; // the selection and caret the user's clicks change
    const TagStore& tags_;
    PathStyle style_;
    QItemSelectionModel* selection_ = nullptr;
    int shown_ = 0; // the number of rows the views know of
    // While the views take in a single insertion (count > 0) or removal (count < 0): where.
    int pendingFirst_ = 0;
    int pendingCount_ = 0;
    int batchDepth_ = 0;
    int touchedFirst_ = -1; // in a batch: the first row whose entry may have changed, or -1
    bool selectionDirty_ = false;
    // In a batch: the entries to bring into sight when it ends, or -1.
    int revealFrom_ = -1;
    int revealTo_ = -1;
    bool syncing_ = false; // true while the model writes to the views' selection
    std::function<int()> playingRow_;
    int shownPlaying_ = -1;
    std::shared_ptr<const PathSet> missing_;
    bool markInFileColumn_ = true;
    EntryFilter filter_;
    std::vector<int> visible_; // while filtered: the entries shown, ascending
};

} // namespace listora
