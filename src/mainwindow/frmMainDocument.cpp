// The main window's document commands: start-up, New, Open, Save, Save As, the save prompt and
// closing.
#include "frmMain.h"

#include "EditHistory.h"
#include "FileNameBox.h"
#include "PlaylistFormat.h"
#include "PlaylistModel.h"
#include "RuntimeError.h"

#include <QCloseEvent>

namespace listora {

namespace {

// Labels and patterns alternate between the bars, and semicolons join several patterns under one
// label, so the first choice shows all three playlist types at once.
const char* const kOpenFilter = "All Supported Types |*.asx;*.m3u;*.pls|"
                                "Play List Files (*.m3u)|*.m3u|"
                                "Play List Files (*.pls)|*.pls|"
                                "Play List Files (*.asx)|*.asx|";
const char* const kSaveFilter = "Play List Files (*.m3u)|*.m3u|"
                                "Play List Files(*.pls)|*.pls|"
                                "Play List Files(*.asx)|*.asx|"
                                "All Files (*.*)|*.*|";

// Load turns on CancelError, so a dismissed dialog reaches the commands as an error; this test
// lets them end quietly instead of showing a box.
bool IsCancel(const RuntimeError& error) {
    return error.Number() == ErrorNumber::Cancel;
}

} // namespace

// The flags describe a new, empty document first, and OpenFile overwrites them only if the read
// succeeds. A file that can't be read is reported inside OpenFile, so the settings are still
// restored afterwards.
void frmMain::Load(const std::string& commandLine) {
    try {
        doc.boolEmpty = true;
        doc.boolOpenFile = true;
        doc.boolNew = true;
        doc.boolChanged = false;
        SetFileNameText("Untitled");
        dialog_->CancelError = true;
        player_->SetAutoStart(false);
        doc.strCurrentFile = commandLine;
        if (!doc.strCurrentFile.empty()) {
            OpenFile(doc.strCurrentFile);
        }
        GetRegistrySettings();
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

// Keeps two forms of the name: the raw text in the document, which FileSave later uses as the path
// to write, and the display text in the box. "Untitled" is never written to by FileSave while
// boolNew is set, because a new document goes through the dialog.
void frmMain::SetFileNameText(const std::string& text) {
    doc.fileNameText = text;
    txtFileName->setText(EntryText(text));
}

MsgAnswer frmMain::AskSaveOpenFile() {
    return boxes_->Show(QStringLiteral("Save Open File?"), QStringLiteral("Save?"),
                        MsgButtons::YesNoCancel, MsgIcon::Warning);
}

// True means the caller may discard the current document. Without unsaved changes no question is
// asked.
bool frmMain::SavePromptLetsGoOn() {
    if (!(doc.boolOpenFile && doc.boolChanged)) {
        return true;
    }
    switch (AskSaveOpenFile()) {
    case MsgAnswer::Yes:
        // Yes goes on only if the save did: a cancelled file dialog or a failed write returns
        // false and stops the New, Open or close that asked.
        return FileSave();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

bool frmMain::CheckOpenChangedFile() {
    return SavePromptLetsGoOn();
}

bool frmMain::CloseProg() {
    if (!SavePromptLetsGoOn()) {
        return false;
    }
    // Written only after the prompt has let the close go on, so a cancelled close leaves the
    // stored settings untouched.
    SaveRegistrySettings();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!CloseProg()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram_();
}

void frmMain::FileNew() {
    try {
        if (!SavePromptLetsGoOn()) {
            return;
        }
        doc.boolNew = true;
        doc.boolChanged = false;
        doc.boolOpenFile = true;
        doc.boolEmpty = true;
        lstPlayList.Clear();
        doc.form = PlaylistForm();
        // The new document has no refused lines, so WriteFile has nothing to warn about.
        doc.lostLines = 0;
        history_->Reset();
        SetFileNameText("Untitled");
        player_->SetFileName("");
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::MenuFileOpen() {
    try {
        if (!SavePromptLetsGoOn()) {
            return;
        }
        dialog_->Filter = kOpenFilter;
        dialog_->Flags = FileDialog::kFileMustExist | FileDialog::kNoReadOnlyReturn;
        dialog_->FileName.clear();
        dialog_->InitDir = doc.strDefaultDir;
        // A cancel leaves through the catch from here, before the current file, the default folder
        // or the player is touched.
        dialog_->ShowOpen();
        doc.strCurrentFile = dialog_->FileName;
        doc.strDefaultDir = FolderOf(doc.strCurrentFile, pathStyle_);
        player_->SetFileName("");
        OpenFile(doc.strCurrentFile);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
    }
}

// The state flags change only after ReadFile has succeeded. When it fails, the box below names the
// file; if ReadFile caught an error, that error's own box has already been shown.
void frmMain::OpenFile(const std::string& strFile) {
    doc.strCurrentFile = strFile;
    if (ReadFile()) {
        doc.intPlayIndex = 0;
        PlayFile(doc.intPlayIndex);
        // Cleared after the list has been refilled, so a freshly opened playlist does not count as
        // having unsaved changes.
        doc.boolChanged = false;
        doc.boolEmpty = false;
        doc.boolNew = false;
        doc.boolOpenFile = true;
        SetFileNameText(doc.strCurrentFile);
        history_->Reset();
        CheckMissingFiles();
    } else {
        boxes_->Show(QStringLiteral("Error Opening File ") + EntryText(doc.strCurrentFile),
                     QString::fromLatin1(kAppTitle), MsgButtons::Ok, MsgIcon::None);
    }
}

// Parses into a local first, so a failed parse leaves the list as it was. An empty result returns
// false without a box; the caller reports it.
bool frmMain::ReadFile() {
    try {
        std::optional<ParsedPlaylist> parsed = ReadPlaylist(doc.strCurrentFile, pathStyle_);
        if (!parsed) {
            return false;
        }
        // Checked before the list is emptied, so a file too long for it leaves the list whole.
        if (parsed->entries.size() > static_cast<size_t>(EntryList::kMaxEntries)) {
            // Caught at the end of this same function, which shows it and returns false.
            throw RuntimeError(ErrorNumber::Overflow, "The playlist has more than 32767 entries: " +
                                                          std::to_string(parsed->entries.size()));
        }
        // Lives until the end of the try block, so it spans both the clearing and the refilling.
        PlaylistModel::Batch batch(*playlistModel_);
        lstPlayList.Clear();
        // The form and the refused count must be taken before parsed is moved from below.
        doc.form = parsed->form;
        doc.lostLines = parsed->refused;
        // Remembers which file held the refused lines, so that WriteFile asks only when that file
        // is about to be overwritten.
        doc.lostLinesFile = doc.strCurrentFile;
        AppendParsed(lstPlayList, std::move(*parsed));
        return true;
    } catch (...) {
        ShowErrorBox(CaughtError());
        return false;
    }
}

// With 3 refused lines, saving to another file asks nothing and keeps the count at 3; a later save
// over the original asks, and sets it to 0 once written. Answering No returns false without an
// error box.
bool frmMain::WriteFile() {
    try {
        // Known before the write: the save replaces the file by a new one.
        const bool overLostLines =
            doc.lostLines > 0 && SameFile(doc.strCurrentFile, doc.lostLinesFile);
        if (overLostLines && !LosingLinesAllowed()) {
            return false;
        }
        WritePlaylist(doc.strCurrentFile, lstPlayList, pathStyle_, doc.form);
        if (overLostLines) {
            doc.lostLines = 0; // the file no longer has them
        }
        return true;
    } catch (...) {
        ShowErrorBox(CaughtError());
        return false;
    }
}

bool frmMain::LosingLinesAllowed() {
    const QString text = doc.lostLines == 1
                             ? QStringLiteral("1 line of this playlist that Listora does not keep "
                                              "will be lost. Save anyway?")
                             : QStringLiteral("%1 lines of this playlist that Listora does not "
                                              "keep will be lost. Save anyway?")
                                   .arg(doc.lostLines);
    return boxes_->Show(text, QString::fromLatin1(kAppTitle), MsgButtons::YesNo,
                        MsgIcon::Warning) == MsgAnswer::Yes;
}

// True means the save was refused and the user told. It goes by the boolEmpty flag, not by
// counting the list.
bool frmMain::RefuseEmptyList() {
    if (!doc.boolEmpty) {
        return false;
    }
    boxes_->Show(QStringLiteral("List Is Empty\r\nCan't Save it"), QString::fromLatin1(kAppTitle),
                 MsgButtons::Ok, MsgIcon::Error);
    return true;
}

bool frmMain::SaveWithDialog() {
    dialog_->Filter = kSaveFilter;
    dialog_->Flags = FileDialog::kOverwritePrompt;
    dialog_->FileName.clear();
    dialog_->InitDir = doc.strDefaultDir;
    dialog_->ShowSave();
    // Taken after the dialog returns and before the first change, so WriteOrRestore can put back
    // the old name and flags. A cancel throws earlier and needs no restoring.
    const DocumentState before = doc;
    doc.strCurrentFile = dialog_->FileName;
    doc.strDefaultDir = FolderOf(doc.strCurrentFile, pathStyle_);
    SetFileNameText(doc.strCurrentFile);
    doc.boolChanged = false;
    doc.boolNew = false;
    return WriteOrRestore(before);
}

// Callers set the new name and flags first, since WriteFile writes to strCurrentFile, and pass the
// state from before. The default folder is not put back, so the next dialog starts where the user
// last chose.
bool frmMain::WriteOrRestore(const DocumentState& before) {
    if (WriteFile()) {
        return true;
    }
    // A write that failed saved nothing: the document stays as it was, changes included.
    doc.boolChanged = before.boolChanged;
    doc.boolNew = before.boolNew;
    doc.strCurrentFile = before.strCurrentFile;
    SetFileNameText(before.fileNameText);
    return false;
}

bool frmMain::FileSave() {
    try {
        if (RefuseEmptyList()) {
            // An empty list counts as handled, so the save prompt lets New, Open or close go on.
            return true;
        }
        if (doc.boolNew) {
            return MarkSaved(SaveWithDialog(), false);
        }
        const DocumentState before = doc;
        doc.boolChanged = false;
        doc.boolNew = false;
        // Saves to the name last set through SetFileNameText.
        doc.strCurrentFile = doc.fileNameText;
        return MarkSaved(WriteOrRestore(before), false);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
        // A cancel is silent but still false, which keeps SavePromptLetsGoOn from discarding the
        // changes.
        return false;
    }
}

bool frmMain::FileSaveAs() {
    try {
        if (RefuseEmptyList()) {
            return true;
        }
        // Asks for a name even when the document already has a file, unlike FileSave.
        return MarkSaved(SaveWithDialog(), true);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
        return false;
    }
}

// Opens only the first dropped path, after the same save prompt as the menu's Open; paths must
// hold at least one.
void frmMain::OnFileNameBoxDrop(const std::vector<std::string>& paths) {
    try {
        if (CheckOpenChangedFile()) {
            OpenFile(paths.front());
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

} // namespace listora
