/*
 * Translates between entries, numbered by their place in an EntryList, and the rows Qt views show,
 * which are the same numbers unless a filter is on. List changes arrive as observer calls, user
 * clicks as selection model signals, and syncing_ is set while one side is written so that its
 * echo is not carried back. Qt lets a row count change only between a begin and an end call, so
 * shown_ and visible_ hold what the views were last told and move only there. While a Batch is
 * open the list's changes are merely noted, and the end of the outermost one reports them
 * together.
 */
#include "PlaylistModel.h"

#include "DrawnText.h"
#include "EntryDetails.h"
#include "EntryMarks.h"
#include "ListItemTip.h"
#include "TagStore.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace listora {

namespace {

// What new tags or texts can alter. The display role also makes the path list measure its rows
// again, so changes that leave the text alone must not name it.
const QList<int> kDetailRoles{Qt::DisplayRole, Qt::ToolTipRole};

} // namespace

PlaylistModel::PlaylistModel(ListSelection selection, const TagStore& tags, PathStyle style,
                             QObject* parent)
    : QAbstractTableModel(parent), list_(selection.List()), marks_(selection), tags_(tags),
      style_(style), shown_(list_.ListCount()) {
    // From here on the list calls into this object, so the destructor has to take the observer
    // back.
    marks_.SetObserver(this);
}

PlaylistModel::~PlaylistModel() {
    marks_.SetObserver(nullptr);
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // shown_ rather than the list's own count: the list has already changed when Follow runs, and
    // the views must get the old count until the begin call is done.
    return Filtered() ? static_cast<int>(visible_.size()) : shown_;
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlaylistColumn::ColumnCount;
}

int PlaylistModel::EntryAt(int row) const {
    if (Filtered()) {
        return row >= 0 && row < static_cast<int>(visible_.size()) ? visible_[row] : -1;
    }
    // The list changes before the views hear of it: until they have taken an insertion or a
    // removal in, their rows past the change stand where the list had them.
    if (pendingCount_ != 0 && row >= pendingFirst_) {
        // With 2 entries removed at 3, rows 3 and 4 are gone and row 5 now reads entry 3. With 2
        // inserted at 3, row 3 reads entry 5 and row 2 stays as it is.
        if (pendingCount_ < 0 && row < pendingFirst_ - pendingCount_) {
            return -1; // an entry that is already gone
        }
        row += pendingCount_;
    }
    return row;
}

int PlaylistModel::RowOf(int entry) const {
    if (!Filtered()) {
        // Unfiltered, the number comes back unchecked, so callers that may hold a stale entry must
        // test the range themselves.
        return entry;
    }
    // The binary search relies on visible_ being ascending. With 2, 5 and 9 shown, entry 5 gives
    // row 1, while entry 6 stops at 9 and gives -1.
    const auto it = std::lower_bound(visible_.begin(), visible_.end(), entry);
    return it != visible_.end() && *it == entry ? static_cast<int>(it - visible_.begin()) : -1;
}

const std::string& PlaylistModel::EntryBytesAt(int row) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const int entry = EntryAt(row);
    return entry >= 0 && entry < list_.ListCount() ? list_.List(entry) : kNone;
}

int PlaylistModel::EntryBeforeRow(int row) const {
    if (!Filtered()) {
        return row;
    }
    if (row < static_cast<int>(visible_.size())) {
        return visible_[row];
    }
    // Below the last shown row means right after that entry, not the end of the list: with 2, 5
    // and 9 shown, row 3 gives 10. If the filter shows nothing, the end of the list is all that is
    // left.
    return visible_.empty() ? list_.ListCount() : visible_.back() + 1;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    const int entry = index.isValid() ? EntryAt(index.row()) : -1;
    if (entry < 0) {
        return {};
    }
    const std::string& text = list_.List(entry);
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == PlaylistColumn::File) {
            return DrawnText(EntryText(text));
        }
        if (column == PlaylistColumn::Number) {
            // The entry's place in the whole list, counted from 1, so a filter does not renumber
            // what it shows.
            return entry + 1;
        }
        if (column == PlaylistColumn::Playing) {
            return {};
        }
        // Reached only for the tag columns; the path, number and mark columns return earlier and
        // skip the lookup.
        const EntryDetails details = DetailsOf(text, list_.Info(entry), tags_.Find(text), style_);
        const auto shown = [](std::string_view field) {
            return DrawnText(QString::fromUtf8(field.data(), qsizetype(field.size())));
        };
        switch (column) {
        case PlaylistColumn::Title:
            return shown(details.title);
        case PlaylistColumn::Artist:
            return shown(details.artist);
        case PlaylistColumn::Album:
            return shown(details.album);
        // Length is the one column left here; a negative length is shown as blank.
        default:
            return details.lengthMs < 0 ? QString()
                                        : QString::fromStdString(LengthText(details.lengthMs));
        }
    }
    if (role == Qt::TextAlignmentRole &&
        (column == PlaylistColumn::Number || column == PlaylistColumn::Length)) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    // playingRow_ answers with an entry, not a filtered row, so it is compared with entry. Both
    // sources may still be unset, hence the tests before use.
    const EntryMarks marks{playingRow_ && entry == playingRow_(),
                           missing_ && missing_->count(text) > 0};
    // A missing file's tip is left to EntryMarkData below.
    if (role == Qt::ToolTipRole && !marks.missing) {
        return EntryTipText(list_, tags_, entry, style_);
    }
    // One column alone carries the picture; the font and colour roles pass through for every
    // column.
    if (role == Qt::DecorationRole &&
        column != (markInFileColumn_ ? PlaylistColumn::File : PlaylistColumn::Playing)) {
        return {};
    }
    return EntryMarkData(marks, role);
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case PlaylistColumn::File:
        return QStringLiteral("File");
    case PlaylistColumn::Number:
        return QStringLiteral("#");
    case PlaylistColumn::Title:
        return QStringLiteral("Title");
    case PlaylistColumn::Artist:
        return QStringLiteral("Artist");
    case PlaylistColumn::Album:
        return QStringLiteral("Album");
    case PlaylistColumn::Length:
        return QStringLiteral("Length");
    // The mark column has no caption; the details view's header menu puts its own wording in place
    // of the empty text.
    default:
        return QString();
    }
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::ItemIsDropEnabled; // dragged entries land between others
    }
    // Rows get no drop flag of their own, so the views offer places between entries and not on top
    // of one.
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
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

void PlaylistModel::EmitRowsChanged(int first, int last, const QList<int>& roles) {
    // Callers lean on this check: a hidden entry arrives as row -1, an empty model as the range 0
    // to -1, and an entry played before the list shrank may lie past the end.
    if (first >= 0 && first <= last && last < rowCount()) {
        emit dataChanged(index(first, 0), index(last, PlaylistColumn::ColumnCount - 1), roles);
    }
}

void PlaylistModel::PlayingMayHaveChanged() {
    const int playing = playingRow_ ? playingRow_() : -1;
    if (playing == shownPlaying_) {
        return;
    }
    const QList<int> roles{Qt::FontRole, Qt::DecorationRole};
    // Both rows need a redraw, the old one to lose the mark and the new one to gain it.
    for (int entry : {shownPlaying_, playing}) {
        const int row = entry >= 0 ? RowOf(entry) : -1;
        EmitRowsChanged(row, row, roles);
    }
    shownPlaying_ = playing;
}

void PlaylistModel::SetMissing(std::shared_ptr<const PathSet> missing) {
    missing_ = std::move(missing);
    // Which entries differ is not worked out, so every row is announced, but without the display
    // role.
    EmitRowsChanged(0, rowCount() - 1, {Qt::ForegroundRole, Qt::ToolTipRole});
}

void PlaylistModel::TagsChanged() {
    EmitRowsChanged(0, rowCount() - 1, kDetailRoles);
}

void PlaylistModel::SetMarkInFileColumn(bool inFileColumn) {
    markInFileColumn_ = inFileColumn;
    EmitRowsChanged(0, rowCount() - 1, {Qt::DecorationRole});
}

void PlaylistModel::SetFilter(const EntryFilter& filter) {
    // Typing on narrows what is shown: only the entries still shown need a look.
    const bool narrowing = Filtered() && filter.Narrows(filter_);
    std::vector<int> visible;
    if (!filter.IsEmpty()) {
        // Worked out into a local while the old rows still stand: a narrowing filter reads
        // visible_ as its candidates, and the views may not see new rows before the reset begins.
        visible = filter.Visible(list_, tags_, style_, narrowing ? &visible_ : nullptr);
    }
    syncing_ = true;
    beginResetModel();
    filter_ = filter;
    visible_ = std::move(visible);
    shown_ = list_.ListCount();
    endResetModel();
    syncing_ = false;
    // Has to follow the swap of visible_, as RowOf judges by the new filter, and precede
    // SyncSelection, which copies the flags to the views.
    DeselectHidden();
    syncing_ = true;
    SyncSelection();
    SyncCurrent();
    syncing_ = false;
    emit ListChanged();
}

void PlaylistModel::DeselectHidden() {
    if (!Filtered() || list_.SelCount() == 0) {
        return;
    }
    const std::vector<bool> selected = list_.SelectedMarks();
    for (int i = 0; i < static_cast<int>(selected.size()); ++i) {
        if (selected[i] && RowOf(i) < 0) {
            marks_.Selected(i, false);
        }
    }
}

void PlaylistModel::Attach(QItemSelectionModel* selection) {
    selection_ = selection;
    connect(selection_, &QItemSelectionModel::selectionChanged, this,
            &PlaylistModel::OnViewSelectionChanged);
    connect(selection_, &QItemSelectionModel::currentChanged, this,
            &PlaylistModel::OnViewCurrentChanged);
    // Brings the selection and caret the list already has into the newly attached selection model.
    Refresh();
}

void PlaylistModel::Reveal(int from, int to) {
    if (batchDepth_ > 0) {
        // Rows may not match the list until the batch ends, so only the latest request is kept for
        // EndBatch.
        revealFrom_ = from;
        revealTo_ = to;
        return;
    }
    // Each request scrolls as little as it needs: the last one wins where both cannot be seen.
    for (const int entry : {from, to}) {
        const int row = entry >= 0 && entry < list_.ListCount() ? RowOf(entry) : -1;
        if (row >= 0) {
            emit RevealRequested(index(row, 0));
        }
    }
}

PlaylistModel::Batch::Batch(PlaylistModel& model) : model_(model) {
    ++model_.batchDepth_;
}

PlaylistModel::Batch::~Batch() {
    // Batches nest, and only the outermost reports. The depth is already 0 when EndBatch runs, so
    // its call to Reveal emits instead of storing the request again.
    if (--model_.batchDepth_ == 0) {
        model_.EndBatch();
        model_.PlayingMayHaveChanged();
    }
}

void PlaylistModel::EntriesChanged() {
    if (batchDepth_ > 0) {
        // No range is given, so every entry counts as touched.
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
    if (Filtered()) {
        Refresh(); // the filter looks at the list again
        return;
    }
    syncing_ = true;
    // Set before the begin call, during which views may still ask for old rows through EntryAt.
    pendingFirst_ = first;
    pendingCount_ = change;
    if (change > 0) {
        beginInsertRows(QModelIndex(), first, first + change - 1);
    } else {
        // The last row is inclusive: removing 2 at 3 has change -2 and gives rows 3 to 4.
        beginRemoveRows(QModelIndex(), first, first - change - 1);
    }
    // The count and the mapping switch together before the end call, when the views start asking
    // by the new numbering.
    shown_ += change;
    pendingCount_ = 0;
    if (change > 0) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
    // The selection needs no rewrite here, since Qt's selection model shifts its own ranges along
    // with the rows.
    SyncCurrent();
    syncing_ = false;
    emit ListChanged();
}

void PlaylistModel::SelectionChanged(int index) {
    if (batchDepth_ > 0) {
        selectionDirty_ = true;
        return;
    }
    // While syncing_ is set, the flag change came from the views themselves and is already on
    // screen.
    if (syncing_ || !selection_) {
        return;
    }
    const int row = RowOf(index);
    if (row >= 0) {
        syncing_ = true;
        selection_->select(RowsSelection(row, row), list_.Selected(index)
                                                        ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::Deselect);
        syncing_ = false;
    }
    emit ListChanged();
}

void PlaylistModel::Touch(int first) {
    // Keeps the lowest touched position, as everything from there on may have moved.
    touchedFirst_ = touchedFirst_ < 0 ? first : std::min(touchedFirst_, first);
}

// A rebuild takes every entry out and puts them back, so the changes inside a batch are reported
// as what they add up to: rows gained or lost at the end, and new data from the first row that
// was touched on. A reset instead would throw the views back to the top.
void PlaylistModel::EndBatch() {
    if (Filtered()) {
        if (touchedFirst_ >= 0 || selectionDirty_) {
            Refresh();
        }
    } else {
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
        // Only rows that existed before and still do can have changed data. Going from 10 entries
        // to 7 with 2 touched first removes rows 7 to 9, then announces 2 to 6.
        const int kept = std::min(before, count);
        if (touchedFirst_ >= 0 && touchedFirst_ < kept) {
            EmitRowsChanged(touchedFirst_, kept - 1, kDetailRoles);
        }
        if (touchedFirst_ >= 0 || selectionDirty_) {
            SyncSelection();
        }
        SyncCurrent();
        syncing_ = false;
    }
    const bool changed = touchedFirst_ >= 0 || selectionDirty_;
    touchedFirst_ = -1;
    selectionDirty_ = false;
    if (revealTo_ >= 0) {
        const int from = revealFrom_;
        const int to = revealTo_;
        // Cleared before the call so that the request is carried out once.
        revealFrom_ = revealTo_ = -1;
        Reveal(from, to);
    }
    if (changed) {
        emit ListChanged();
    }
}

void PlaylistModel::Refresh() {
    syncing_ = true;
    beginResetModel();
    shown_ = list_.ListCount();
    if (Filtered()) {
        visible_ = filter_.Visible(list_, tags_, style_);
    }
    endResetModel();
    // A reset empties the views' selection and current index, so both are written back only after
    // it ends.
    SyncSelection();
    SyncCurrent();
    syncing_ = false;
    emit ListChanged();
}

QItemSelection PlaylistModel::RowsSelection(int first, int last) const {
    return QItemSelection(index(first, 0), index(last, PlaylistColumn::ColumnCount - 1));
}

void PlaylistModel::SyncSelection() {
    if (!selection_) {
        return;
    }
    QItemSelection selection;
    const int count = rowCount();
    const auto selected = [this](int row) { return list_.Selected(EntryAt(row)); };
    for (int row = 0; row < count; ++row) {
        if (!selected(row)) {
            continue;
        }
        // Neighbouring rows go in as one range: selected rows 1, 2, 3 and 7 make two ranges, not
        // four. Callers set syncing_ first, or the write would come back as a user's click.
        int last = row;
        while (last + 1 < count && selected(last + 1)) {
            ++last;
        }
        selection.merge(RowsSelection(row, last), QItemSelectionModel::Select);
        row = last;
    }
    selection_->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The caret is the list's; the views' current index follows it without moving the views.
void PlaylistModel::SyncCurrent() {
    const int row = list_.ListIndex() >= 0 ? RowOf(list_.ListIndex()) : -1;
    if (selection_ && row >= 0 && selection_->currentIndex().row() != row) {
        // NoUpdate moves the current index without touching the selection. A caret that is unset
        // or hidden by the filter leaves the views' index where it was.
        selection_->setCurrentIndex(index(row, 0), QItemSelectionModel::NoUpdate);
    }
}

void PlaylistModel::OnViewSelectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected) {
    if (syncing_) {
        return;
    }
    // Silences SelectionChanged for each flag set below, so a large selection ends in a single
    // ListChanged.
    syncing_ = true;
    // Deselected ranges go first, so a row named in both ends up selected.
    for (const auto& [ranges, on] : {std::pair{&deselected, false}, std::pair{&selected, true}}) {
        for (const QItemSelectionRange& range : *ranges) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                if (const int entry = EntryAt(row); entry >= 0) {
                    marks_.Selected(entry, on);
                }
            }
        }
    }
    syncing_ = false;
    emit ListChanged();
}

void PlaylistModel::OnViewCurrentChanged(const QModelIndex& current) {
    // Only the user's moves reach the list's caret; SyncCurrent's own writes stop here.
    if (!syncing_ && current.isValid()) {
        if (const int entry = EntryAt(current.row()); entry >= 0) {
            marks_.MoveCaret(entry);
        }
    }
}

} // namespace listora
