#pragma once

#include "DiskState.h"
#include "DocumentState.h"
#include "EntryList.h"
#include "ListSelection.h"
#include "Paths.h"
#include "PlayHistory.h"
#include "PlayMode.h"
#include "PlayModeState.h"
#include "Random.h"
#include "RuntimeError.h"
#include "SortKeys.h"
#include "TagStore.h"
#include "TransportRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace listora {

class EditHistory;
class EditorView;
class FileDialog;
class MediaPlayer;
class MessageBoxes;
struct RemovalPlan;
enum class MsgAnswer;
namespace test {
struct EditorTestAccess;
}

// The platform services the editor works through; whoever makes the editor owns them.
struct EditorServices {
    MediaPlayer& player;
    MessageBoxes& boxes;
    FileDialog& dialog;
    PathStyle pathStyle;
    std::function<uint64_t()> clock; // seed for the shuffle draw
};

// The open playlist document and every command that changes it: the playlist and its sorted
// scratch list, the document fields, the file and editing commands with their undo history, and
// handing entries to the player. It draws nothing: what changed is shown through an EditorView;
// questions and errors go to the message boxes, file names come from the file dialog. It is the
// only code that changes the playlist and the document; everyone else reads them.
class PlaylistEditor {
public:
    PlaylistEditor(EditorServices services, EditorView& view);
    ~PlaylistEditor();
    PlaylistEditor(const PlaylistEditor&) = delete;
    PlaylistEditor& operator=(const PlaylistEditor&) = delete;

    const EntryList& PlayList() const { return lstPlayList; }
    const DocumentState& Document() const { return doc; }
    // What the list's views change as the user clicks: the selection and the caret.
    ListSelection Selection() { return ListSelection(lstPlayList); }
    // The folder the dialogs and the search start in, as the settings restore it.
    void SetDefaultDir(const std::string& folder) { doc.strDefaultDir = folder; }

    // Start-up: the document becomes new and empty, then the command-line text, if any, opens.
    void Start(const std::string& commandLine);

    // Document commands.
    void FileNew();
    void MenuFileOpen();
    void OpenFile(const std::string& strFile);
    bool FileSave();
    bool FileSaveAs();
    // The save prompt when the open document has changes: false when the user cancelled.
    bool CheckOpenChangedFile();
    // False when the file could not be read; OpenFile then names the reason.
    bool ReadFile();
    bool WriteFile();

    // Editing commands. Every way entries come in ends in AddEntries: it appends the paths as
    // one step of the history. Names that cannot be entries are refused and a full list stops
    // the rest; what entered stays (the last of it playing, if asked) and the failure is thrown
    // after that.
    enum class AfterAdding { Nothing, PlayLast };
    void AddEntries(const std::vector<std::string>& paths, AfterAdding after);
    // Add: the files chosen in the dialog come in and the last one plays.
    void AddFile();
    // The dialog's answer (a path, or a folder and names after NULs): its folder becomes the
    // default folder and its files are added.
    void AddToList(const std::string& strSongFileNames, AfterAdding after);
    // Files dropped on the list from outside: added, and the last one plays.
    void AddDropped(const std::vector<std::string>& paths);
    void RemoveSelected();
    void ClearList();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void SortSongs_Ascending();
    void SortSongs_Descending();
    void RandomizeSongs();
    // Sorts by a key of Songs > Sort By, or turns the list end to end: stable, the selection and
    // the playing entry kept, nothing started.
    void SortBy(SortKey key);
    void ReverseOrder();
    // Take out the entries naming the same file as an earlier one, or those whose file is
    // missing; each returns how many went.
    int RemoveDuplicates();
    int RemoveMissingFiles();
    // Moves the selected entries to stand before the entry at `row`, as a drag inside the list.
    void MoveSelectedTo(int row);

    // The undo history of the list's changes; a new document starts a new one. The view hears
    // when undo or redo can act.
    void UndoChange();
    void RedoChange();
    bool CanUndo() const;
    bool CanRedo() const;

    // The tags read so far; the local entries whose tags are wanted and whose file is not in
    // asked yet (each file once, with the stamp it was read at), added to asked; taking a
    // reader's answers returns true when any tags changed.
    const TagStore& Tags() const { return tags_; }
    std::vector<TagRequest> TagRequests(PathSet& asked) const;
    bool TakeTags(const std::vector<TagResult>& results);
    // The entries whose file was last found missing, by text.
    void SetMissing(std::shared_ptr<const PathSet> missing) { missing_ = std::move(missing); }

    // Playback.
    void PlayFile(int16_t& intIndex);
    // The user asked for the entry under the caret, or for the entry at `index`.
    void PlayCaretEntry();
    void PlayEntryAt(int index);
    // The playing file ended: what plays next follows the play mode.
    void PlayAfterEnd();
    // The entry playing: intPlayIndex while the player holds its file and could play it; -1
    // for none.
    int PlayingRow() const;
    // The player could not play its file: it is no longer shown as playing, and a box says why.
    void ReportPlayError();

    // The play mode, which decides what plays after the end of a file and on Next and Previous;
    // its Changed signal tells who shows it.
    const PlayModeState& PlayMode() const { return playMode_; }
    void SetPlayMode(const PlayModeMarks& marks) { playMode_.Set(marks); }
    // Transport: what the player area's controls do, and Next and Previous by the play mode.
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void SeekBy(int64_t milliseconds);
    // Goes to a position inside the loaded file; one outside it is ignored.
    void SeekTo(int64_t milliseconds);
    void StepVolume(bool up);
    void ToggleMute();
    TransportAbilities Abilities() const;

    void ShowErrorBox(const RuntimeError& error);

private:
    friend struct test::EditorTestAccess; // tests set a document up without its commands

    void SetFileNameText(const std::string& text);
    bool MoveRecorded(const std::function<std::vector<int>()>& move, bool upward);
    void RevealAddedSince(int first);
    void ReorderKeepingPlay(const std::vector<int>& order);
    int RemoveMarked(std::vector<bool> marks);
    void RemoveAsPlanned(const RemovalPlan& plan);
    void ReorderAndPlayFirst(const std::function<std::vector<int>()>& reorder);
    MsgAnswer AskSaveOpenFile();
    bool LosingLinesAllowed();
    bool OverwritingOthersChangesAllowed();
    // Offers the backup an interrupted save of path left: Yes puts it back, No drops it.
    void OfferSaveBackup(const std::string& path);
    bool RefuseEmptyList();
    bool SaveWithDialog();
    bool WriteOrRestore(const DocumentState& before);
    void ApplyHistory(bool (EditHistory::*step)());
    bool MarkSaved(bool saved, bool newHistory);
    bool Loaded() const;
    std::optional<int16_t> NextIndex();
    std::optional<int16_t> PreviousIndex() const;
    void PlayAt(std::optional<int16_t> index);

    MediaPlayer& player_;
    MessageBoxes& boxes_;
    FileDialog& dialog_;
    PathStyle pathStyle_;
    std::function<uint64_t()> clock_;
    EditorView& view_;
    EntryList lstPlayList;
    EntryList lstSorted{EntryList::Order::Sorted};
    DocumentState doc;
    RandomSource random_;
    std::unique_ptr<EditHistory> history_;
    PlayModeState playMode_;
    PlayHistory played_;
    TagStore tags_;
    std::shared_ptr<const PathSet> missing_;
    // The document's file as it was last read or written, to see another program's changes.
    std::optional<DiskState> stamp_;
    // Why the last ReadFile failed.
    std::optional<RuntimeError> readFailure_;
};

} // namespace listora
