// The document commands: start-up, New, Open, Save, Save As and the save prompt.
#include "PlaylistEditor.h"

#include "EditHistory.h"
#include "EditorView.h"
#include "FileDialog.h"
#include "FileIo.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

namespace listora {

namespace {

// The dialogs report Cancel by throwing, since Start sets CancelError; the handlers below use this
// to end a cancelled command without an error box.
bool IsCancel(const RuntimeError& error) {
    return error.Number() == ErrorNumber::Cancel;
}

// The entries too long to keep, named after the question: a user who sees only a count would
// never guess that a whole entry is among the lost lines.
QString TooLongNote(int count, const std::string& first) {
    if (count == 0) {
        return QString();
    }
    const QString beginning = EntryText(first) + QChar(0x2026);
    if (count == 1) {
        return QStringLiteral("\n\nOne of them is an entry longer than 32 KiB, which Listora "
                              "does not take: \"%1\"")
            .arg(beginning);
    }
    // The count goes in before the quoted text, so a "%1" inside an entry's own text is not taken
    // for a placeholder.
    return QStringLiteral("\n\n%1 of them are entries longer than 32 KiB, which Listora does not "
                          "take. The first begins: \"%2\"")
        .arg(count)
        .arg(beginning);
}

} // namespace

PlaylistEditor::PlaylistEditor(EditorServices services, EditorView& view)
    : player_(services.player), boxes_(services.boxes), dialog_(services.dialog),
      pathStyle_(services.pathStyle), clock_(std::move(services.clock)), view_(view),
      history_(std::make_unique<EditHistory>(
          lstPlayList, doc, [this] { view_.ShowUndoRedo(CanUndo(), CanRedo()); })) {}

// Defined here because the header only forward-declares EditHistory, and unique_ptr needs the
// complete type to delete it.
PlaylistEditor::~PlaylistEditor() = default;

void PlaylistEditor::Start(const std::string& commandLine) {
    doc.boolEmpty = true;
    doc.boolOpenFile = true;
    doc.boolNew = true;
    doc.boolChanged = false;
    SetFileNameText("Untitled");
    dialog_.CancelError = true;
    player_.SetAutoStart(false);
    doc.strCurrentFile = commandLine;
    if (!doc.strCurrentFile.empty()) {
        OpenFile(doc.strCurrentFile);
    }
}

// The text is more than a caption: FileSave takes its target path from doc.fileNameText. Where
// "Untitled" is set, boolNew is set too, which sends the save to the dialog instead.
void PlaylistEditor::SetFileNameText(const std::string& text) {
    doc.fileNameText = text;
    view_.ShowFileName(text);
}

MsgAnswer PlaylistEditor::AskSaveOpenFile() {
    return boxes_.Show(QStringLiteral("Save Open File?"), QStringLiteral("Save?"),
                       MsgButtons::YesNoCancel, MsgIcon::Warning);
}

// False tells New and Open to stop. Yes hands on FileSave's result, so a cancelled save dialog or
// a failed write also stops them and the changes are not discarded.
bool PlaylistEditor::CheckOpenChangedFile() {
    if (!(doc.boolOpenFile && doc.boolChanged)) {
        return true;
    }
    switch (AskSaveOpenFile()) {
    case MsgAnswer::Yes:
        return FileSave();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

void PlaylistEditor::FileNew() {
    try {
        if (!CheckOpenChangedFile()) {
            return;
        }
        doc.boolNew = true;
        doc.boolChanged = false;
        doc.boolOpenFile = true;
        doc.boolEmpty = true;
        // All that belongs to the old document goes together: kept undo steps or play history
        // would refer to entries of a list that is gone, and the stamp to a file this document
        // does not have.
        lstPlayList.Clear();
        doc.form = PlaylistForm();
        doc.lostLines = 0;
        stamp_.reset();
        history_->Reset();
        played_.Clear();
        SetFileNameText("Untitled");
        player_.SetFileName("");
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void PlaylistEditor::MenuFileOpen() {
    try {
        if (!CheckOpenChangedFile()) {
            return;
        }
        dialog_.Filter = OpenFilter(pathStyle_);
        // A read-only playlist opens; only saving over it is refused.
        dialog_.Flags = FileDialog::kFileMustExist;
        dialog_.FileName.clear();
        dialog_.InitDir = doc.strDefaultDir;
        // A cancel leaves here by exception, before the document's path and folder are touched and
        // while the player still holds its file.
        dialog_.ShowOpen();
        doc.strCurrentFile = dialog_.FileName;
        doc.strDefaultDir = FolderOf(doc.strCurrentFile, pathStyle_);
        player_.SetFileName("");
        OpenFile(doc.strCurrentFile);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
    }
}

// The play position, flags, shown name and undo history change only after ReadFile has succeeded.
// strCurrentFile is set beforehand, because ReadFile takes its path from there, and it keeps the
// new path even when the read fails.
void PlaylistEditor::OpenFile(const std::string& strFile) {
    doc.strCurrentFile = strFile;
    if (ReadFile()) {
        played_.Clear();
        doc.intPlayIndex = 0;
        PlayFile(doc.intPlayIndex);
        // Cleared after PlayFile, so a freshly opened playlist counts as unchanged whatever
        // happened to the flag while it was read and first played.
        doc.boolChanged = false;
        // On the host a file that gave no entry leaves the document empty, so that Save cannot
        // write an empty list over a playlist it could not read.
        doc.boolEmpty = pathStyle_ == PathStyle::Posix && lstPlayList.ListCount() == 0;
        doc.boolNew = false;
        doc.boolOpenFile = true;
        // However it was opened, the playlist's folder is where the next dialog starts.
        doc.strDefaultDir = FolderOf(doc.strCurrentFile, pathStyle_);
        SetFileNameText(doc.strCurrentFile);
        history_->Reset();
        view_.CheckMissingFiles();
    } else {
        // One box for the failure, with its reason.
        QString text = QStringLiteral("Error Opening File ") + EntryText(doc.strCurrentFile);
        if (readFailure_) {
            text += QStringLiteral("\r\n") + QString::fromStdString(ErrorBoxText(*readFailure_));
        }
        boxes_.Show(text, QString::fromLatin1(kAppTitle), MsgButtons::Ok, MsgIcon::None);
    }
}

bool PlaylistEditor::ReadFile() {
    readFailure_.reset();
    try {
        // Comes first, so that a restored backup is what gets stamped and read. A restore that
        // throws ends in the catch below and fails the open.
        OfferSaveBackup(doc.strCurrentFile);
        // Taken before the read: a change made while it reads shows at the next save.
        std::optional<DiskState> stamp = DiskStateOf(doc.strCurrentFile);
        std::optional<ParsedPlaylist> parsed = ReadPlaylist(doc.strCurrentFile, pathStyle_);
        if (!parsed) {
            throw RuntimeError(ErrorNumber::BadFileName,
                               std::string("Bad file name: not a playlist name; playlist names "
                                           "end in ") +
                                   EndingsText(pathStyle_));
        }
        // Checked before the list is emptied, so a file too long for it leaves the list whole.
        if (parsed->entries.size() > static_cast<size_t>(EntryList::kMaxEntries)) {
            throw RuntimeError(ErrorNumber::Overflow, "The playlist has more than 32767 entries: " +
                                                          std::to_string(parsed->entries.size()));
        }
        const std::shared_ptr<void> hold = view_.HoldRefresh();
        lstPlayList.Clear();
        doc.form = parsed->form;
        doc.lostLines = parsed->refused;
        // Remembered so that WriteFile asks about lost lines only when it writes over this very
        // file; a copy saved elsewhere leaves them in the original.
        doc.lostLinesFile = doc.strCurrentFile;
        doc.lostTooLong = parsed->tooLong;
        doc.firstTooLong = parsed->firstTooLong;
        AppendParsed(lstPlayList, std::move(*parsed));
        // Stored only on success: after a refused file the open document keeps the stamp of its
        // own file.
        stamp_ = std::move(stamp);
        return true;
    } catch (...) {
        readFailure_ = CaughtError();
        return false;
    }
}

bool PlaylistEditor::WriteFile() {
    try {
        // Known before the write: the save replaces the file by a new one.
        const bool overLostLines =
            doc.lostLines > 0 && SameFile(doc.strCurrentFile, doc.lostLinesFile);
        // The stamp is compared only for the path it was taken from. Save As to another path skips
        // this question, as its dialog is opened with the overwrite prompt.
        if (stamp_ && stamp_->path == doc.strCurrentFile && ChangedSince(*stamp_) &&
            !OverwritingOthersChangesAllowed()) {
            return false;
        }
        if (overLostLines && !LosingLinesAllowed()) {
            return false;
        }
        WritePlaylist(doc.strCurrentFile, lstPlayList, pathStyle_, doc.form);
        // Taken again after the write; with the old stamp, this save itself would look like
        // another program's change at the next one.
        stamp_ = DiskStateOf(doc.strCurrentFile);
        if (overLostLines) {
            doc.lostLines = 0; // the file no longer has them
            doc.lostTooLong = 0;
        }
        return true;
    } catch (...) {
        ShowErrorBox(CaughtError());
        return false;
    }
}

bool PlaylistEditor::LosingLinesAllowed() {
    QString text = doc.lostLines == 1
                       ? QStringLiteral("1 line of this playlist that Listora does not keep "
                                        "will be lost. Save anyway?")
                       : QStringLiteral("%1 lines of this playlist that Listora does not "
                                        "keep will be lost. Save anyway?")
                             .arg(doc.lostLines);
    // The entries too long are part of lostLines, not added to it: with 5 lost lines of which 2
    // are too long, the box says "5 lines of this playlist" and the note goes on with "2 of them".
    text += TooLongNote(doc.lostTooLong, doc.firstTooLong);
    return boxes_.Show(text, QString::fromLatin1(kAppTitle), MsgButtons::YesNo, MsgIcon::Warning) ==
           MsgAnswer::Yes;
}

void PlaylistEditor::OfferSaveBackup(const std::string& path) {
    const std::optional<std::string> backup = SaveBackupOf(path);
    if (!backup) {
        return;
    }
    const MsgAnswer answer = boxes_.Show(
        QStringLiteral("A save of this playlist was interrupted. Its contents before that save "
                       "are kept in \"%1\". Restore them?")
            .arg(EntryText(*backup)),
        QString::fromLatin1(kAppTitle), MsgButtons::YesNo, MsgIcon::Warning);
    if (answer == MsgAnswer::Yes) {
        RestoreSaveBackup(path);
    } else {
        DiscardSaveBackup(path);
    }
}

bool PlaylistEditor::OverwritingOthersChangesAllowed() {
    return boxes_.Show(QStringLiteral("The playlist was changed by another program since it was "
                                      "opened. Overwrite it?"),
                       QString::fromLatin1(kAppTitle), MsgButtons::YesNo,
                       MsgIcon::Warning) == MsgAnswer::Yes;
}

bool PlaylistEditor::RefuseEmptyList() {
    if (!doc.boolEmpty) {
        return false;
    }
    boxes_.Show(QStringLiteral("List Is Empty\r\nCan't Save it"), QString::fromLatin1(kAppTitle),
                MsgButtons::Ok, MsgIcon::Error);
    return true;
}

bool PlaylistEditor::SaveWithDialog() {
    dialog_.Filter = SaveFilter(pathStyle_);
    dialog_.Flags = FileDialog::kOverwritePrompt;
    dialog_.FileName.clear();
    dialog_.InitDir = doc.strDefaultDir;
    dialog_.ShowSave();
    // Copied after the dialog returns, so a cancel has nothing to undo, and before the first
    // change to doc, so WriteOrRestore can go back to the old name and flags.
    const DocumentState before = doc;
    doc.strCurrentFile = dialog_.FileName;
    doc.strDefaultDir = FolderOf(doc.strCurrentFile, pathStyle_);
    SetFileNameText(doc.strCurrentFile);
    doc.boolChanged = false;
    doc.boolNew = false;
    return WriteOrRestore(before);
}

// WriteFile works from doc, so callers set the new path and flags first and pass the old state
// here. strDefaultDir is not put back: after a failed save the next dialog still starts in the
// folder just chosen.
bool PlaylistEditor::WriteOrRestore(const DocumentState& before) {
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

bool PlaylistEditor::FileSave() {
    try {
        // A refused empty list still returns true, so after the box CheckOpenChangedFile lets New
        // or Open go on. MarkSaved is skipped, as nothing was written.
        if (RefuseEmptyList()) {
            return true;
        }
        if (doc.boolNew) {
            return MarkSaved(SaveWithDialog(), false);
        }
        const DocumentState before = doc;
        doc.boolChanged = false;
        doc.boolNew = false;
        // strCurrentFile can hold the path of a playlist that failed to open, so the shown name
        // decides. With A open and B refused by OpenFile, strCurrentFile is B while fileNameText
        // is still A, and Save writes A.
        doc.strCurrentFile = doc.fileNameText;
        return MarkSaved(WriteOrRestore(before), false);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
        return false;
    }
}

bool PlaylistEditor::FileSaveAs() {
    try {
        if (RefuseEmptyList()) {
            return true;
        }
        // Asks for a name even when the document has one; unlike FileSave it passes true for
        // newHistory.
        return MarkSaved(SaveWithDialog(), true);
    } catch (...) {
        const RuntimeError error = CaughtError();
        if (!IsCancel(error)) {
            ShowErrorBox(error);
        }
        return false;
    }
}

} // namespace listora
