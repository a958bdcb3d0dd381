#pragma once

#include "DiskState.h"
#include "DocumentState.h"
#include "EntryList.h"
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
// questions and errors go to the message boxes, file names come from the file dialog.
class PlaylistEditor {
public:
    PlaylistEditor(EditorServices services, EditorView& view);
    ~PlaylistEditor();
    PlaylistEditor(const PlaylistEditor&) = delete;
    PlaylistEditor& operator=(const PlaylistEditor&) = delete;

    EntryList lstPlayList;
    EntryList lstSorted{EntryList::Order::Sorted};
    DocumentState doc;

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

    // Editing commands.
    void AddFile();
    void AddToList(const std::string& strSongFileNames);
    // Files dropped on the list from outside.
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
    // The entries appended while the returned object is held are one step of the history.
    std::shared_ptr<void> HoldAppend();

    // The undo history of the list's changes; a new document starts a new one.
    void UndoChange();
    void RedoChange();
    EditHistory& History() { return *history_; }

    // The tags read so far; the entries whose tags are still wanted (each file once, with the
    // stamp it was read at); taking a reader's answers returns true when any tags changed.
    const TagStore& Tags() const { return tags_; }
    std::vector<TagRequest> TagRequests() const;
    bool TakeTags(const std::vector<TagResult>& results);
    // The entries whose file was last found missing, by text.
    void SetMissing(std::shared_ptr<const PathSet> missing) { missing_ = std::move(missing); }

    // Playback.
    void PlayFile(int16_t& intIndex);
    // The user asked for the entry under the caret, or for the entry at `index`.
    void PlayCaretEntry();
    void PlayEntryAt(int index);
    // The playing file ended: what plays next follows the play mode.
    void PlayAfterEnd(const PlayModeMarks& marks);
    // The entry playing: intPlayIndex while the player holds its file and could play it; -1
    // for none.
    int PlayingRow() const;
    // The player could not play its file: it is no longer shown as playing, and a box says why.
    void ReportPlayError();

    // The play mode, which decides what plays after the end of a file and on Next and Previous.
    PlayModeState& PlayMode() { return playMode_; }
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
