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
// of truth: user clicks change its flags and caret, program changes refresh the view.
//
// Beyond the text, the model shows which entry plays and which files are missing, and lets the
// selected entries be dragged to another place in the list.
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
    std::function<int()> playingRow_;
    int shownPlaying_ = -1;
    std::shared_ptr<const PathSet> missing_;
};

} // namespace listora
