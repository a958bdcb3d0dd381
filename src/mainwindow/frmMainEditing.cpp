// The main window's editing commands: Add, the drop on the list, Remove, Clear, Up, Down, the two
// sorts and Randomize.
#include "frmMain.h"

#include "EditHistory.h"
#include "LineBreaks.h"
#include "ListRebuild.h"
#include "PlaylistModel.h"
#include "RuntimeError.h"

#include <optional>

namespace listora {

namespace {

const char* const kAddFilter =
    "All Media Files |*.avi;*.mp3;*.dat;*.wav;*.mpg;*.wma;*.wmv;*.mid;*.rmi;*.asf| "
    "Avi Files(*.avi)|*.avi|"
    "Mpeg Files(*.mpg)|*.mpg|"
    "Dat Files (*.dat)|*.dat|"
    "Asf Files (*.asf)|*.asf|"
    "Wav Files (*.wav)|*.wav|"
    "Mp3 Files(*.mp3)|*.mp3|"
    "Windows Media Files(*.wma)|*.wma|"
    "Midi Files (*.mid)|*.mid|"
    "All Files (*.*)|*.*|";

constexpr int32_t kAddFlags = FileDialog::kNoChangeDir | FileDialog::kAllowMultiSelect |
                              FileDialog::kExplorer | FileDialog::kLongNames;

} // namespace

void frmMain::AddFile() {
    try {
        dialog_->Filter = kAddFilter;
        dialog_->Flags = kAddFlags;
        dialog_->FileName.clear();
        dialog_->InitDir = doc.strDefaultDir;
        dialog_->ShowOpen();
        EditHistory::Before before = history_->Note();
        doc.boolChanged = true;
        AddToList(dialog_->FileName);
        doc.boolChanged = true;
        doc.boolEmpty = false;
        doc.intPlayIndex = lstPlayList.NewIndex();
        PlayFile(doc.intPlayIndex);
        history_->RecordAppend(std::move(before));
        CheckMissingFiles();
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (error.Number() != ErrorNumber::Cancel) {
            ShowErrorBox(error);
        }
    }
}

void frmMain::AddToList(const std::string& strSongFileNames) {
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        RefusedNames refused;
        const size_t firstNul = strSongFileNames.find('\0');
        if (firstNul == std::string::npos) {
            doc.strDefaultDir = FolderOf(strSongFileNames, pathStyle_);
            if (refused.Admit(strSongFileNames)) {
                lstPlayList.AddItem(strSongFileNames);
            }
            refused.ThrowIfAny();
            return;
        }
        // Several files: the folder, then each name after a NUL. A root folder already ends in
        // its separator.
        const char separator = Separator(pathStyle_);
        std::string folder = strSongFileNames.substr(0, firstNul);
        if (folder.empty() || folder.back() != separator) {
            folder += separator;
        }
        doc.strDefaultDir = folder;
        size_t start = firstNul + 1;
        while (true) {
            const size_t end = strSongFileNames.find('\0', start);
            std::string path = folder + strSongFileNames.substr(start, end - start);
            if (refused.Admit(path)) {
                lstPlayList.AddItem(std::move(path));
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        refused.ThrowIfAny();
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::OnPlaylistDrop(const std::vector<std::string>& paths) {
    EditHistory::Before before = history_->Note();
    // Whatever entered the list stays, plays and marks the document changed, also when a name
    // was refused or the list filled up; the failure is shown after that.
    bool added = false;
    std::optional<RuntimeError> failure;
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        RefusedNames refused;
        for (const std::string& path : paths) {
            if (refused.Admit(path)) {
                lstPlayList.AddItem(path);
                added = true;
            }
        }
        refused.ThrowIfAny();
    } catch (...) {
        failure = CaughtError();
    }
    if (added) {
        int16_t last = lstPlayList.NewIndex();
        PlayFile(last);
        doc.boolChanged = true;
        doc.boolEmpty = false;
    }
    if (failure) {
        ShowErrorBox(*failure);
    }
    history_->RecordAppend(std::move(before));
    CheckMissingFiles();
}

void frmMain::RemoveSelected() {
    try {
        if (lstPlayList.SelCount() == 0 || lstPlayList.ListCount() == 0) {
            return;
        }
        PlaylistModel::Batch batch(*playlistModel_);
        EditHistory::Before before = history_->NoteRemoving(false);
        // The playing entry is the one play started on, known by its position; other entries
        // with the same text are other entries.
        int playing = PlayingRow();
        const RemovalPlan plan = PlanRemoval(lstPlayList, playing);
        if (plan.playingRemoved) {
            player_->SetFileName("");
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
            playlistModel_->Reveal(doc.intPlayIndex);
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::ClearList() {
    try {
        EditHistory::Before before = history_->NoteRemoving(true);
        Entries removed = lstPlayList.TakeAll();
        player_->SetFileName("");
        doc.boolChanged = true;
        doc.boolEmpty = true;
        history_->RecordRemoval(std::move(before), std::move(removed));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::MoveSelectedUp() {
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        EditHistory::Before before = history_->Note();
        history_->RecordReorder(std::move(before),
                                MoveSelected(lstPlayList, MoveDirection::Up, doc.intPlayIndex));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::MoveSelectedDown() {
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        EditHistory::Before before = history_->Note();
        history_->RecordReorder(std::move(before),
                                MoveSelected(lstPlayList, MoveDirection::Down, doc.intPlayIndex));
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

// The sorts and the shuffle: the document changes unless nothing was ever put in, the whole
// list is rebuilt in its new order, and its first entry plays.
void frmMain::ReorderAndPlayFirst(const std::function<std::vector<int>()>& reorder) {
    try {
        EditHistory::Before before = history_->Note();
        if (!doc.boolEmpty) {
            doc.boolChanged = true;
        }
        PlaylistModel::Batch batch(*playlistModel_);
        const std::vector<int> order = reorder();
        int16_t first = 0;
        PlayFile(first);
        history_->RecordReorder(std::move(before), order);
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::SortSongs_Ascending() {
    ReorderAndPlayFirst(
        [this] { return SortEntries(lstPlayList, lstSorted, SortDirection::Ascending); });
}

void frmMain::SortSongs_Descending() {
    ReorderAndPlayFirst(
        [this] { return SortEntries(lstPlayList, lstSorted, SortDirection::Descending); });
}

void frmMain::RandomizeSongs() {
    ReorderAndPlayFirst([this] { return ShuffleEntries(lstPlayList, random_); });
}

void frmMain::MoveSelectedTo(int row) {
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        EditHistory::Before before = history_->Note();
        history_->RecordReorder(std::move(before),
                                listora::MoveSelectedTo(lstPlayList, row, doc.intPlayIndex));
        doc.boolChanged = true;
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

} // namespace listora
