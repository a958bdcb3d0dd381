// The main window's undo history, the playing entry and the check for missing files.
#include "frmMain.h"

#include "EditHistory.h"
#include "MissingFiles.h"
#include "PlaylistModel.h"
#include "RuntimeError.h"

#include <QEvent>

#include <new>

namespace listora {

void frmMain::UndoChange() {
    ApplyHistory(&EditHistory::Undo);
}

void frmMain::RedoChange() {
    ApplyHistory(&EditHistory::Redo);
}

void frmMain::ApplyHistory(bool (EditHistory::*step)()) {
    try {
        const bool playing = PlayingRow() >= 0;
        PlaylistModel::Batch batch(*playlistModel_);
        // A step that takes the playing entry out stops the player, as Clear does.
        if ((history_.get()->*step)() && playing) {
            player_->SetFileName("");
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
    CheckMissingFiles();
}

bool frmMain::MarkSaved(bool saved, bool newHistory) {
    if (saved) {
        if (newHistory) {
            history_->Reset();
        } else {
            history_->MarkClean();
        }
    }
    return saved;
}

int frmMain::PlayingRow() const {
    const int index = doc.intPlayIndex;
    const std::string& playing = player_->FileName();
    if (playing.empty() || index < 0 || index >= lstPlayList.ListCount() ||
        lstPlayList.List(index) != playing) {
        return -1;
    }
    return index;
}

void frmMain::CheckMissingFiles() {
    try {
        std::vector<std::string> entries;
        entries.reserve(lstPlayList.ListCount());
        for (int i = 0; i < lstPlayList.ListCount(); ++i) {
            entries.push_back(lstPlayList.List(i));
        }
        missingFiles_->Start(std::move(entries));
    } catch (const std::bad_alloc&) {
        // Short of memory: the marks stay as the last check left them.
    }
}

void frmMain::changeEvent(QEvent* event) {
    // Files come and go while the user is in other windows: look again on coming back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        CheckMissingFiles();
    }
    QMainWindow::changeEvent(event);
}

} // namespace listora
