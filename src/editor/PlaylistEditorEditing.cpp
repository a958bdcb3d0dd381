// The editing commands: Add, the drop on the list and the search's add, Remove, Clear, Up,
// Down, the two sorts, Randomize and the drag inside the list.
#include "PlaylistEditor.h"

#include "AddDialogFilter.h"
#include "EditHistory.h"
#include "EditorView.h"
#include "FileDialog.h"
#include "LineBreaks.h"
#include "ListRebuild.h"
#include "MediaPlayer.h"
#include "RuntimeError.h"

#include <algorithm>
#include <optional>

namespace listora {

namespace {

constexpr int32_t kAddFlags = FileDialog::kNoChangeDir | FileDialog::kAllowMultiSelect |
                              FileDialog::kExplorer | FileDialog::kLongNames;

} // namespace

void PlaylistEditor::AddFile() {
    try {
        dialog_.Filter = AddDialogFilter(pathStyle_);
        dialog_.Flags = kAddFlags;
        dialog_.FileName.clear();
        dialog_.InitDir = doc.strDefaultDir;
        dialog_.ShowOpen();
        AddToList(dialog_.FileName, AfterAdding::PlayLast);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (error.Number() != ErrorNumber::Cancel) {
            ShowErrorBox(error);
        }
    }
}

void PlaylistEditor::AddToList(const std::string& strSongFileNames, AfterAdding after) {
    try {
        std::vector<std::string> paths;
        const size_t firstNul = strSongFileNames.find('\0');
        if (firstNul == std::string::npos) {
            doc.strDefaultDir = FolderOf(strSongFileNames, pathStyle_);
            paths.push_back(strSongFileNames);
        } else {
            // Several files: the folder, then each name after a NUL. A root folder already ends
            // in its separator.
            const char separator = Separator(pathStyle_);
            std::string folder = strSongFileNames.substr(0, firstNul);
            if (folder.empty() || folder.back() != separator) {
                folder += separator;
            }
            doc.strDefaultDir = folder;
            size_t start = firstNul + 1;
            while (true) {
                const size_t end = strSongFileNames.find('\0', start);
                paths.push_back(folder + strSongFileNames.substr(start, end - start));
                if (end == std::string::npos) {
                    break;
                }
                start = end + 1;
            }
        }
        AddEntries(paths, after);
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::AddDropped(const std::vector<std::string>& paths) {
    try {
        AddEntries(paths, AfterAdding::PlayLast);
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::AddEntries(const std::vector<std::string>& paths, AfterAdding after) {
    const int countBefore = lstPlayList.ListCount();
    EditHistory::Before before = history_->Note();
    std::optional<RuntimeError> failure;
    try {
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        RefusedNames refused;
        for (const std::string& path : paths) {
            if (refused.Admit(path)) {
                lstPlayList.AddItem(path);
            }
        }
        refused.ThrowIfAny();
    } catch (...) {
        failure = CaughtError();
    }
    const bool added = lstPlayList.ListCount() > countBefore;
    if (added && after == AfterAdding::PlayLast) {
        doc.intPlayIndex = lstPlayList.NewIndex();
        PlayFile(doc.intPlayIndex);
    }
    RevealAddedSince(countBefore);
    // Recorded once the play has marked its entry, so that a redo brings that selection back.
    history_->RecordAppend(std::move(before));
    if (added) {
        doc.boolOpenFile = true;
        doc.boolEmpty = false;
        view_.CheckMissingFiles();
    }
    if (failure) {
        throw *failure;
    }
}

void PlaylistEditor::RemoveSelected() {
    try {
        if (lstPlayList.SelCount() == 0 || lstPlayList.ListCount() == 0) {
            return;
        }
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        // The playing entry is the one play started on, known by its position; other entries
        // with the same text are other entries.
        RemoveAsPlanned(PlanRemoval(lstPlayList, PlayingRow()));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::RemoveAsPlanned(const RemovalPlan& plan) {
    EditHistory::Before before = history_->NoteRemoving(plan.removed);
    int playing = PlayingRow();
    if (plan.playingRemoved) {
        player_.SetFileName("");
        playing = -1;
        if (plan.successor >= 0) {
            // Played while the list still holds every entry: the position is the old one.
            int16_t successor = static_cast<int16_t>(plan.successor);
            PlayFile(successor);
            playing = successor;
        }
    }
    Entries removed;
    RemovePlanned(lstPlayList, plan, playing, doc.intPlayIndex, &removed);
    history_->RecordRemoval(std::move(before), std::move(removed));
    if (plan.successor >= 0) {
        // The successor started at its old position; show it where it stands now.
        view_.Reveal(doc.intPlayIndex);
    }
}

void PlaylistEditor::ClearList() {
    try {
        EditHistory::Before before = history_->NoteRemoving(true);
        Entries removed = lstPlayList.TakeAll();
        player_.SetFileName("");
        doc.boolEmpty = true;
        history_->RecordRemoval(std::move(before), std::move(removed));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

// The entries from `first` to the end came in: they come into view, the last one (which plays)
// surely.
void PlaylistEditor::RevealAddedSince(int first) {
    if (first < lstPlayList.ListCount()) {
        view_.RevealRange(first, lstPlayList.ListCount() - 1);
    }
}

// Up, Down and the drag: the selected entries move, the playing entry keeps playing. When any
// moved, the moved entries come into view, the one leading the move surely.
bool PlaylistEditor::MoveRecorded(const std::function<std::vector<int>()>& move, bool upward) {
    try {
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        EditHistory::Before before = history_->Note();
        std::vector<int> order = move();
        bool moved = false;
        for (int i = 0; i < static_cast<int>(order.size()) && !moved; ++i) {
            moved = order[i] != i;
        }
        history_->RecordReorder(std::move(before), std::move(order));
        const std::vector<bool> selected = lstPlayList.SelectedMarks();
        const auto first = std::find(selected.begin(), selected.end(), true);
        if (moved && first != selected.end()) {
            const int top = static_cast<int>(first - selected.begin());
            const int bottom =
                static_cast<int>(selected.rend() -
                                 std::find(selected.rbegin(), selected.rend(), true)) -
                1;
            upward ? view_.RevealRange(bottom, top) : view_.RevealRange(top, bottom);
        }
        return true;
    } catch (...) {
        ShowErrorBox(CaughtError());
        return false;
    }
}

void PlaylistEditor::MoveSelectedUp() {
    MoveRecorded([this] { return MoveSelected(lstPlayList, MoveDirection::Up, doc.intPlayIndex); },
                 true);
}

void PlaylistEditor::MoveSelectedDown() {
    MoveRecorded(
        [this] { return MoveSelected(lstPlayList, MoveDirection::Down, doc.intPlayIndex); }, false);
}

// The sorts and the shuffle: the whole list is rebuilt in its new order, and its first entry
// plays.
void PlaylistEditor::ReorderAndPlayFirst(const std::function<std::vector<int>()>& reorder) {
    try {
        EditHistory::Before before = history_->Note();
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        const std::vector<int> order = reorder();
        int16_t first = 0;
        PlayFile(first);
        history_->RecordReorder(std::move(before), order);
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::SortSongs_Ascending() {
    ReorderAndPlayFirst(
        [this] { return SortEntries(lstPlayList, lstSorted, SortDirection::Ascending); });
}

void PlaylistEditor::SortSongs_Descending() {
    ReorderAndPlayFirst(
        [this] { return SortEntries(lstPlayList, lstSorted, SortDirection::Descending); });
}

void PlaylistEditor::RandomizeSongs() {
    ReorderAndPlayFirst([this] { return ShuffleEntries(lstPlayList, random_); });
}

void PlaylistEditor::MoveSelectedTo(int row) {
    MoveRecorded(
        [this, row] { return listora::MoveSelectedTo(lstPlayList, row, doc.intPlayIndex); }, true);
}

} // namespace listora
