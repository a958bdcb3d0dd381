// How the main window shows the editor's changes, and the check for missing files.
#include "frmMain.h"

#include "FileNameBox.h"
#include "MissingFiles.h"
#include "PlaylistModel.h"

#include <QEvent>

#include <new>

namespace listora {

std::shared_ptr<void> frmMain::HoldRefresh() {
    return std::make_shared<PlaylistModel::Batch>(*playlistModel_);
}

void frmMain::ShowFileName(const std::string& text) {
    txtFileName->setText(EntryText(text));
    tagsAsked_.clear(); // a document opened or saved: its files are looked at again
}

void frmMain::ShowTitle(const std::string& title) {
    setWindowTitle(EntryText(title));
}

void frmMain::Reveal(int row) {
    playlistModel_->Reveal(row);
}

void frmMain::RevealRange(int from, int to) {
    playlistModel_->Reveal(from, to);
}

void frmMain::PlayingMayHaveChanged() {
    playlistModel_->PlayingMayHaveChanged();
}

void frmMain::ShowUndoRedo(bool canUndo, bool canRedo) {
    mnuEditComponents[EditItem::Undo]->setEnabled(canUndo);
    mnuEditComponents[EditItem::Redo]->setEnabled(canRedo);
}

void frmMain::CheckMissingFiles() {
    try {
        const EntryList& list = editor_->PlayList();
        std::vector<std::string> entries;
        entries.reserve(list.ListCount());
        for (int i = 0; i < list.ListCount(); ++i) {
            entries.push_back(list.List(i));
        }
        missingFiles_->Start(std::move(entries));
    } catch (const std::bad_alloc&) {
        // Short of memory: the marks and tags stay as the last check left them.
    }
}

void frmMain::RequestTags() {
    std::vector<TagRequest> requests = editor_->TagRequests(tagsAsked_);
    if (!requests.empty()) {
        tagReader_->Read(std::move(requests));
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
