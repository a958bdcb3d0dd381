// The undo history, handing entries to the player, and what plays after the end of a file.
#include "PlaylistEditor.h"

#include "EditHistory.h"
#include "EditorView.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "Playback.h"
#include "RuntimeError.h"

namespace listora {

void PlaylistEditor::UndoChange() {
    ApplyHistory(&EditHistory::Undo);
}

void PlaylistEditor::RedoChange() {
    ApplyHistory(&EditHistory::Redo);
}

bool PlaylistEditor::CanUndo() const {
    return history_->CanUndo();
}

bool PlaylistEditor::CanRedo() const {
    return history_->CanRedo();
}

// Shared body of undo and redo; step is the EditHistory method to run on history_. The refresh
// hold ends with the try block, so CheckMissingFiles runs after its release, and it also runs when
// the step has thrown.
void PlaylistEditor::ApplyHistory(bool (EditHistory::*step)()) {
    try {
        // Asked before the step runs, because PlayingRow compares the player's file with the
        // current rows and the step may change them.
        const bool playing = PlayingRow() >= 0;
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        // A step that takes the playing entry out stops the player, as Clear does.
        if ((history_.get()->*step)() && playing) {
            player_.SetFileName("");
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
    view_.CheckMissingFiles();
}

// Passes the outcome of a save through unchanged. A failed save leaves the history as it was,
// whatever newHistory says; a successful one either starts the history afresh or marks the present
// state as the clean one.
bool PlaylistEditor::MarkSaved(bool saved, bool newHistory) {
    if (saved) {
        if (newHistory) {
            history_->Reset();
        } else {
            history_->MarkClean();
        }
    }
    return saved;
}

// The row counts as playing only while the entry at doc.intPlayIndex still has the player's file
// name and that file is completely loaded. The range tests come before List(index), so an index
// left over from a longer list, such as 5 in a list of 3, gives -1.
int PlaylistEditor::PlayingRow() const {
    const int index = doc.intPlayIndex;
    const std::string& playing = player_.FileName();
    if (playing.empty() || player_.ReadyState() != MediaPlayer::kReadyComplete || index < 0 ||
        index >= lstPlayList.ListCount() || lstPlayList.List(index) != playing) {
        return -1;
    }
    return index;
}

// Some callers pass doc.intPlayIndex itself as intIndex, so both arguments of PlayEntry can be the
// same variable. Exceptions end here in an error box, so callers get no sign of failure.
void PlaylistEditor::PlayFile(int16_t& intIndex) {
    try {
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        const PlayResult result =
            PlayEntry(lstPlayList, player_, intIndex, doc.intPlayIndex, pathStyle_);
        if (result.started) {
            played_.Played(intIndex, lstPlayList.List(intIndex));
        }
        if (result.played) {
            view_.ShowTitle(result.title);
            view_.Reveal(intIndex);
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::PlayCaretEntry() {
    PlayEntryAt(lstPlayList.ListIndex());
}

void PlaylistEditor::PlayEntryAt(int index) {
    doc.intPlayIndex = static_cast<int16_t>(index);
    // PlayFile takes a reference, so it gets a copy here and doc.intPlayIndex stays a separate
    // variable.
    int16_t played = doc.intPlayIndex;
    PlayFile(played);
}

void PlaylistEditor::PlayAfterEnd() {
    try {
        const EndOfStreamStep step = NextOnEndOfStream(playMode_.Marks(), lstPlayList.ListCount(),
                                                       doc.intPlayIndex, random_, clock_());
        switch (step.kind) {
        case EndOfStreamStep::Kind::Nothing:
            break;
        case EndOfStreamStep::Kind::Unload:
            player_.SetFileName("");
            view_.PlayingMayHaveChanged();
            break;
        case EndOfStreamStep::Kind::Play:
            // Stored before the start is attempted, so that a file that fails to load is still the
            // entry Play tries again.
            doc.intPlayIndex = step.index;
            PlayFile(doc.intPlayIndex);
            break;
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::ReportPlayError() {
    view_.PlayingMayHaveChanged();
    boxes_.Show(EntryText(player_.ErrorDescription()) + QStringLiteral("\r\n") +
                    EntryText(player_.FileName()),
                QStringLiteral("Play Error"), MsgButtons::Ok, MsgIcon::Error);
}

void PlaylistEditor::ShowErrorBox(const RuntimeError& error) {
    ShowRuntimeError(boxes_, error);
}

} // namespace listora
