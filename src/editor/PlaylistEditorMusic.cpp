// What the list knows of its songs: their tags, the sorts by tag, and the clean-ups.
#include "PlaylistEditor.h"

#include "EditHistory.h"
#include "EditorView.h"
#include "ListRebuild.h"
#include "RuntimeError.h"

#include <algorithm>
#include <numeric>

namespace listora {

// Builds one tag request per distinct drive path, in list order. The asked set belongs to the
// caller and is changed here, so passing the same set again leaves out entries already requested.
// Entries that are not drive paths never reach insert and so are not remembered.
std::vector<TagRequest> PlaylistEditor::TagRequests(PathSet& asked) const {
    std::vector<TagRequest> requests;
    for (int i = 0; i < lstPlayList.ListCount(); ++i) {
        const std::string& entry = lstPlayList.List(i);
        if (IsDrivePath(entry, pathStyle_) && asked.insert(entry)) {
            requests.push_back({entry, tags_.Stamp(entry)});
        }
    }
    return requests;
}

bool PlaylistEditor::TakeTags(const std::vector<TagResult>& results) {
    return tags_.Take(results);
}

// Every sort and the reversal end here, so each becomes one undoable step, and an order that
// changes nothing adds none to the history.
void PlaylistEditor::ReorderKeepingPlay(const std::vector<int>& order) {
    std::vector<int> unchanged(order.size());
    std::iota(unchanged.begin(), unchanged.end(), 0);
    if (order == unchanged) {
        return; // already in that order: nothing to record, nothing changed
    }
    // The note has to be taken before ApplyOrder moves the rows, because RecordReorder needs the
    // state from before the change.
    EditHistory::Before before = history_->Note();
    const std::shared_ptr<void> hold = view_.HoldRefresh();
    ApplyOrder(lstPlayList, order, doc.intPlayIndex);
    history_->RecordReorder(std::move(before), order);
}

void PlaylistEditor::SortBy(SortKey key) {
    try {
        ReorderKeepingPlay(OrderBy(lstPlayList, tags_, key, pathStyle_));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::ReverseOrder() {
    try {
        ReorderKeepingPlay(ReversedOrder(lstPlayList.ListCount()));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

int PlaylistEditor::RemoveMarked(std::vector<bool> marks) {
    // Counted before marks is moved into PlanRemoval, since the vector can't be relied on
    // afterwards.
    const int count = static_cast<int>(std::count(marks.begin(), marks.end(), true));
    if (count == 0) {
        return 0;
    }
    const std::shared_ptr<void> hold = view_.HoldRefresh();
    RemoveAsPlanned(PlanRemoval(std::move(marks), PlayingRow()));
    return count;
}

int PlaylistEditor::RemoveDuplicates() {
    try {
        return RemoveMarked(LaterDuplicates(lstPlayList, pathStyle_));
    } catch (...) {
        ShowErrorBox(CaughtError());
        return 0;
    }
}

int PlaylistEditor::RemoveMissingFiles() {
    try {
        std::vector<bool> marks(lstPlayList.ListCount());
        // Without a missing_ set the loop body never runs, every mark stays false and RemoveMarked
        // returns 0 without touching the list.
        for (int i = 0; missing_ && i < lstPlayList.ListCount(); ++i) {
            marks[i] = missing_->count(lstPlayList.List(i)) > 0;
        }
        return RemoveMarked(std::move(marks));
    } catch (...) {
        ShowErrorBox(CaughtError());
        return 0;
    }
}

} // namespace listora
