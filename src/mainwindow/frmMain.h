#pragma once

#include "DocumentState.h"
#include "EditorView.h"
#include "EntryList.h"
#include "FileDialog.h"
#include "Layout.h"
#include "MainWindowLink.h"
#include "MediaPlayer.h"
#include "MenuTable.h"
#include "MessageBox.h"
#include "Paths.h"
#include "PlaylistEditor.h"
#include "RuntimeError.h"
#include "SettingsStore.h"
#include "SettingsWriteBack.h"
#include "TagReader.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemView;
class QAction;
class QLabel;
class QTimer;
class QMenu;
class QToolBar;
class QToolButton;

namespace listora {

class FileNameBox;
class FilterBox;
class frmSearch;
class MissingFileCheck;
class PlaylistDetailsView;
class PlaylistViewSignals;
class PlaylistModel;
class PlaylistView;
struct TagResult;

// The platform services the main window uses; missing ones are made real by the window.
struct frmMainServices {
    std::unique_ptr<MediaPlayer> player;
    std::unique_ptr<MessageBoxes> boxes;
    std::unique_ptr<FileDialog> dialog;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<TagReader> tags;
    std::function<void()> endProgram; // ends the process once closing was allowed
    PathStyle pathStyle = HostPathStyle();
    std::function<uint64_t()> clock; // seed for the shuffle draw; the system clock by default
};

// One menu's items, addressed by their index (0, 10, 20, ...).
struct MenuArray {
    QMenu* menu = nullptr;
    std::map<int, QAction*> items;
    QAction* operator[](int index) const { return items.at(index); }
};

// The main window: the widgets, menus and toolbar, the layout, the settings and the routing of
// every click and key to the editor, which holds the document and its commands.
class frmMain : public QMainWindow, public MainWindowLink, private EditorView {
    Q_OBJECT

public:
    explicit frmMain(frmMainServices services = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // The document, the playlist and the commands that change them.
    PlaylistEditor& Editor() { return *editor_; }

    // Menus, toolbar and controls.
    MenuArray mnuFileComponents, mnuEditComponents, mnuViewComponents, mnuSongsComponents,
        mnuSortComponents, mnuSortByComponents, mnuPlaybackComponents, mnuHelpComponents,
        mnuPopUpComponents;
    QMenu* mnuPopUp = nullptr;
    QToolBar* tbrToolBar = nullptr;
    QLabel* lblFileName = nullptr;
    FileNameBox* txtFileName = nullptr;
    QLabel* Label1 = nullptr;
    PlaylistView* lstPlayListView = nullptr;
    PlaylistDetailsView* lstDetailsView = nullptr; // shown instead of the path list by Show Details
    FilterBox* txtFilter = nullptr;                // above the list while finding in it
    QLabel* lblStatus = nullptr;                   // entries and their length, under the list
    QWidget* mpPlayerArea = nullptr;

    MediaPlayer& mpPlayer() { return *player_; }
    // Toolbar button by position 1..21 (separators return nullptr); the drop-down's items 1..3.
    QToolButton* ToolButton(int position) const;
    QAction* ToolAction(int position) const;
    QAction* DropDownItem(int position) const;

    // Start-up: the document becomes new and empty, then the command-line text, if any, opens;
    // the settings are restored last.
    void Load(const std::string& commandLine);
    // Start-up as the program runs it: the document and settings end as after Load and the
    // same boxes show in the same order, but the window is shown at its restored place before
    // the playlist is read, so that it appears at once; the list fills in once it is drawn.
    void ShowAndLoad(const std::string& commandLine);
    // The save prompt, then the settings are written: false when the user cancelled.
    bool CloseProg();

    // Looks for entries whose local file is missing, away from the window's thread; the list
    // shows them greyed once the answer comes.
    void CheckMissingFiles() override;
    MissingFileCheck& MissingFiles() { return *missingFiles_; }

    // Layout, player view, stacking and settings.
    void ResizeControls();
    void TogglePlayerView();
    void ToggleAlwaysOnTop();
    void GetRegistrySettings();
    // The same, handing back the failure the user is to see instead of showing it.
    std::optional<RuntimeError> RestoreSettings();
    void SaveRegistrySettings();
    // The settings as the window stands now, by key, as the close writes them.
    SettingValues CurrentSettings() const;
    const ControlsTwips& Controls() const { return controls_; }
    double OuterWidthTwips() const;
    double OuterHeightTwips() const;
    void SetOuterSizeTwips(double width, double height);
    // The window's size without the window manager's frame, as stored in the settings.
    double WindowWidthTwips() const;
    double WindowHeightTwips() const;
    void SetWindowSizeTwips(double width, double height);

    // Shows the search window modally; it keeps its state between calls.
    void DoSearch();

    // The list in columns or as paths; the view that shows it now.
    void ToggleDetailsView();
    QAbstractItemView* ShownPlaylistView() const;
    // Find in the list: opening puts the focus in the filter box; closing shows every entry
    // again with the selection kept; Enter plays the first entry shown.
    void OpenFilter();
    void CloseFilter();
    void PlayFirstShown();
    // Tags the reader found: the list and the status line show them.
    void TakeTags(const std::vector<TagResult>& results);
    void UpdateStatusLine();
    // How the list is shown (paths or columns, and the columns' widths, order and visibility);
    // written back at close with the other settings.
    void RestoreListSettings();

    // Play modes.
    void LoopSongs();
    void ShuffleSongs();
    void SingleSongs();

    // Click handlers: one per menu array by index, one for the toolbar by position.
    void mnuFileComponents_Click(int index);
    void mnuEditComponents_Click(int index);
    void mnuViewComponents_Click(int index);
    void mnuSongsComponents_Click(int index);
    void mnuSortComponents_Click(int index);
    void mnuSortByComponents_Click(int index);
    void mnuPlaybackComponents_Click(int index);
    void mnuHelpComponents_Click(int index);
    void mnuPopUpComponents_Click(int index);
    void tbrToolBar_ButtonClick(int position);
    void tbrToolBar_ButtonMenuClick(int position);

    void ShowErrorBox(const RuntimeError& error);

    // What the child windows reach.
    QWidget* MainWindow() override { return this; }
    bool AlwaysOnTopChecked() const override { return ViewItemChecked(View_OnTop); }
    std::string DefaultDir() const override { return doc().strDefaultDir; }
    void AddEntries(const std::vector<std::string>& paths) override {
        editor_->AddEntries(paths, PlaylistEditor::AfterAdding::Nothing);
    }
    bool ViewItemChecked(int16_t index) const;
    int16_t PlayIndex() const { return doc().intPlayIndex; }
    int16_t View_OnTop = ViewItem::AlwaysOnTop;

signals:
    // What the transport can do, the playing entry, the player's state or the play mode
    // changed; sent once things have settled after a change.
    void PlaybackChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    MenuArray BuildMenu(QMenu* menu, MenuId id, void (frmMain::*handler)(int));
    void BuildToolbar();
    void BuildControls();
    void PlaceDesignGeometry();
    void OnEndOfStream();
    void ConnectPlayback();
    void PlaybackMayHaveChanged();
    void ShowPlayback();
    void ShowPlayMode(const PlayModeMarks& marks);
    void ShowPopUp(const QPoint& globalPosition);
    bool IsMenuShortcut(const QKeyEvent* event) const;
    double TwipsX(int pixels) const;
    double TwipsY(int pixels) const;
    int PixelsX(double twips) const;
    int PixelsY(double twips) const;
    bool PlayerViewChecked() const;
    // The narrowest the window may be, frame included: the design's, or what the menu bar needs.
    double MinimumWidthTwips() const;
    void SetPlayerView(bool shown);
    void ApplyControlsGeometry();
    QRect AvailableArea() const;
    QSize FrameSize() const;
    void RestoreWindowSizeTwips(double width, double height);
    void RestoreWindowPlace(QPoint place);
    int32_t StoredNumber(const char* key, const std::string& value, int bits);
    void OnFileNameBoxDrop(const std::vector<std::string>& paths);
    void RequestTags();
    void ConnectPlaylistView(PlaylistViewSignals* view);
    void RemoveWithReport(int (PlaylistEditor::*clean)(), const char* one, const char* many);
    const DocumentState& doc() const { return editor_->Document(); }

    // What the editor asks of the window.
    std::shared_ptr<void> HoldRefresh() override;
    void ShowFileName(const std::string& text) override;
    void ShowTitle(const std::string& title) override;
    void Reveal(int row) override;
    void RevealRange(int from, int to) override;
    void PlayingMayHaveChanged() override;
    void ShowUndoRedo(bool canUndo, bool canRedo) override;

    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<FileDialog> dialog_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<TagReader> tagReader_;
    // The files the reader was asked for since the document was opened or saved: an undo or an
    // add asks only for new ones, a reopen looks at every file again.
    PathSet tagsAsked_;
    SettingsWriteBack settingsWriteBack_;
    std::function<void()> endProgram_;
    PathStyle pathStyle_;
    std::unique_ptr<PlaylistEditor> editor_; // made once the services above are all there
    PlaylistModel* playlistModel_ = nullptr;
    frmSearch* searchWindow_ = nullptr; // made at the first search, a child of this window
    ControlsTwips controls_;
    double dpiX_ = 96;
    double dpiY_ = 96;
    std::vector<QAction*> toolActions_; // by position - 1
    std::vector<QAction*> dropDownItems_;
    MissingFileCheck* missingFiles_ = nullptr; // a child of this window
    QTimer statusUpdate_;                      // one status line update for a burst of changes
    QTimer* playbackRefresh_ = nullptr;        // gathers the changes of one step into one
};

} // namespace listora
