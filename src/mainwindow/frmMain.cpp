/*
 * Builds the main window and passes what the user does to a PlaylistEditor, which holds the list
 * and works the player. The constructor fills in services that were not given, makes the editor,
 * then builds the menus, the controls and the toolbar, in an order where later steps use what
 * earlier ones made. Menus and toolbar come from tables, and their clicks arrive as an index or
 * position. One model and one selection serve both playlist views. Start-up goes through Load or
 * ShowAndLoad; closing goes through closeEvent and CloseProg, which can refuse.
 */
#include "frmMain.h"

#include "EditHistory.h"
#include "FileNameBox.h"
#include "FilterBox.h"
#include "MissingFiles.h"
#include "QtFileDialog.h"
#include "SettingsStore.h"
#include "TagLibReader.h"

#include "MediaPlayer.h"
#include "MessageBox.h"
#include "PlaylistFormat.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "RuntimeError.h"
#include "ToolbarIcons.h"
#include "ToolbarStyle.h"
#include "Twips.h"
#include "WhenDrawn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace listora {

namespace {

// Design geometry in twips.
constexpr TwipsRect kWindowDesign{3360, 3510, 8580, 4260};
// At 96 dpi a pixel is 15 twips, so this height is 24 pixels.
constexpr double kToolbarHeight = 360;
constexpr TwipsRect kLblFileNameDesign{120, 480, 855, 255};
constexpr TwipsRect kTxtFileNameDesign{90, 675, 4335, 285};
constexpr TwipsRect kLabel1Design{120, 990, 1575, 255};
constexpr TwipsRect kPlayListDesign{90, 1230, 4335, 2925};
constexpr TwipsRect kPlayerDesign{4545, 450, 3975, 3705};
// Between the file-name box and the label below it.
constexpr double kBoxGap = kLabel1Design.top - (kTxtFileNameDesign.top + kTxtFileNameDesign.height);

void QuitApplication() {
    QCoreApplication::quit();
}

// Counts in the system clock's own ticks, whose length depends on the standard library, so the
// value is not to be read as seconds or milliseconds.
uint64_t SystemClock() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

// The caller must supply the player, which has no default and is dereferenced when the editor is
// made. The other services may be left empty.
frmMain::frmMain(frmMainServices services, QWidget* parent)
    : QMainWindow(parent), player_(std::move(services.player)), boxes_(std::move(services.boxes)),
      dialog_(std::move(services.dialog)), settings_(std::move(services.settings)),
      tagReader_(std::move(services.tags)),
      endProgram_(services.endProgram ? std::move(services.endProgram) : QuitApplication),
      pathStyle_(services.pathStyle) {
    // The defaults must be in place before the editor is made, since it is handed the objects
    // themselves and not the pointers that hold them.
    if (!boxes_) {
        boxes_ = std::make_unique<QtMessageBoxes>(this);
    }
    if (!dialog_) {
        dialog_ = std::make_unique<QtFileDialog>(this);
    }
    if (!settings_) {
        settings_ = std::make_unique<QtSettingsStore>();
    }
    if (!tagReader_) {
        tagReader_ = std::make_unique<TagLibReader>();
    }
    // The editor reaches the window through this interface. It is made before any control exists,
    // because BuildControls takes the selection and tags from it.
    EditorView& view = *this;
    editor_ = std::make_unique<PlaylistEditor>(
        EditorServices{*player_, *boxes_, *dialog_, pathStyle_,
                       services.clock ? std::move(services.clock) : SystemClock},
        view);
    setWindowTitle(QStringLiteral("Listora"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    BuildMenus();
    BuildControls();
    BuildToolbar();
    PlaceDesignGeometry();

    connect(player_.get(), &MediaPlayer::EndOfStream, this, &frmMain::OnEndOfStream);
    connect(player_.get(), &MediaPlayer::Error, this, [this] { editor_->ReportPlayError(); });
    connect(txtFileName, &FileNameBox::FilesDropped, this, &frmMain::OnFileNameBoxDrop);
    ConnectPlaylistView(lstPlayListView->Signals());
    ConnectPlaylistView(lstDetailsView->Signals());
    ShowUndoRedo(false, false);
    missingFiles_ = new MissingFileCheck(pathStyle_, this);
    connect(missingFiles_, &MissingFileCheck::Checked, this,
            [this](const std::shared_ptr<const PathSet>& missing) {
                // The editor and the model are given the same set of missing paths, so that both
                // work from one result of the check.
                editor_->SetMissing(missing);
                playlistModel_->SetMissing(missing);
                // Only now, once the check has let its copy of the paths go, and after the
                // window has been drawn at start-up: the tag reader makes a copy of its own.
                RequestTags();
            });
    connect(
        tagReader_.get(), &TagReader::TagsRead, this,
        [this](const std::shared_ptr<const std::vector<TagResult>>& batch) { TakeTags(*batch); });
    // Starting a running timer again only restarts it, so a burst of list changes within one turn
    // of the event loop ends in a single count over the list.
    statusUpdate_.setSingleShot(true);
    connect(&statusUpdate_, &QTimer::timeout, this, &frmMain::UpdateStatusLine);
    connect(playlistModel_, &PlaylistModel::ListChanged, this, [this] { statusUpdate_.start(0); });
    UpdateStatusLine();
    ConnectPlayback();
    // A filter on the application sees events for its other objects too, not just those sent to
    // this window.
    qApp->installEventFilter(this);
}

// Gives both views the same connections, so an action has the same effect in either. The editor
// must exist by now, as its plain pointer is captured.
void frmMain::ConnectPlaylistView(PlaylistViewSignals* view) {
    PlaylistEditor* editor = editor_.get();
    connect(view, &PlaylistViewSignals::PlayRequested, this,
            [editor] { editor->PlayCaretEntry(); });
    connect(view, &PlaylistViewSignals::PopUpRequested, this, &frmMain::ShowPopUp);
    connect(view, &PlaylistViewSignals::FilesDropped, this,
            [editor](const std::vector<std::string>& paths) { editor->AddDropped(paths); });
    connect(view, &PlaylistViewSignals::EntriesDropped, this, [this, editor](int row) {
        playlistModel_->DeselectHidden();
        // A row of the view is not an entry's index while a filter hides entries, so the model
        // translates it first.
        editor->MoveSelectedTo(playlistModel_->EntryBeforeRow(row));
    });
    connect(view, &PlaylistViewSignals::RemoveRequested, this,
            [this] { mnuEditComponents_Click(EditItem::Remove); });
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
    // Qt deletes the window's children only after its members: the list's model, which leaves
    // the editor's list as it goes, goes first, while the list is still there.
    delete playlistModel_;
}

// Fills a menu from its table and returns the actions keyed by the table's index, which is also
// what the handler receives. Separators are entered as well, and were two rows to share an index,
// the later one would replace the earlier.
MenuArray frmMain::BuildMenu(QMenu* menu, MenuId id, void (frmMain::*handler)(int)) {
    MenuArray array;
    array.menu = menu;
    for (const MenuItemDef& def : MenuTable(id).items) {
        QAction* action = nullptr;
        if (QString::fromLatin1(def.caption) == QLatin1String("-")) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromLatin1(def.caption));
            action->setCheckable(def.checkable);
            QList<QKeySequence> keys;
            // An empty string means no shortcut; the pointer itself must not be null. Media keys
            // are added after it, so the ordinary shortcut stays first, which is the one a menu
            // shows beside the item.
            if (*def.shortcut) {
                keys << QKeySequence(QString::fromLatin1(def.shortcut));
            }
            keys << QKeySequence::listFromString(QString::fromLatin1(def.mediaKeys));
            if (!keys.isEmpty()) {
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            // Copied because the click comes long after the loop's reference has gone.
            const int index = def.index;
            // The commands set check marks themselves, from the state before the click.
            connect(action, &QAction::triggered, this, [this, action, handler, index](bool on) {
                // Qt has already flipped the mark when this runs. Clicking an unchecked item
                // arrives with `on` true, and the mark is set back to false before the command
                // looks at it.
                if (action->isCheckable()) {
                    action->setChecked(!on);
                }
                (this->*handler)(index);
            });
        }
        array.items[def.index] = action;
    }
    return array;
}

// The order of the calls is the order of the menus on the bar.
void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    const auto addMenu = [&](MenuId id) {
        return bar->addMenu(QString::fromLatin1(MenuTable(id).caption));
    };
    mnuFileComponents =
        BuildMenu(addMenu(MenuId::File), MenuId::File, &frmMain::mnuFileComponents_Click);
    mnuEditComponents =
        BuildMenu(addMenu(MenuId::Edit), MenuId::Edit, &frmMain::mnuEditComponents_Click);
    mnuViewComponents =
        BuildMenu(addMenu(MenuId::View), MenuId::View, &frmMain::mnuViewComponents_Click);
    QMenu* songs = addMenu(MenuId::Songs);
    mnuSongsComponents = BuildMenu(songs, MenuId::Songs, &frmMain::mnuSongsComponents_Click);
    // Songs "&Sort" opens the submenu instead of running a command.
    QAction* sortItem = mnuSongsComponents[SongsItem::Sort];
    // An action does not own the menu set on it, so the window is made its parent to have it
    // deleted.
    auto* sortMenu = new QMenu(QString::fromLatin1(MenuTable(MenuId::Sort).caption), this);
    sortItem->setMenu(sortMenu);
    mnuSortComponents = BuildMenu(sortMenu, MenuId::Sort, &frmMain::mnuSortComponents_Click);
    auto* sortByMenu = new QMenu(QString::fromLatin1(MenuTable(MenuId::SortBy).caption), this);
    // As with Sort, the item opens a submenu, while its own action stays in the Songs array under
    // its index.
    mnuSongsComponents[SongsItem::SortBy]->setMenu(sortByMenu);
    mnuSortByComponents =
        BuildMenu(sortByMenu, MenuId::SortBy, &frmMain::mnuSortByComponents_Click);
    mnuPlaybackComponents = BuildMenu(addMenu(MenuId::Playback), MenuId::Playback,
                                      &frmMain::mnuPlaybackComponents_Click);
    mnuHelpComponents =
        BuildMenu(addMenu(MenuId::Help), MenuId::Help, &frmMain::mnuHelpComponents_Click);
    // Belongs to no bar; ShowPopUp opens it at the pointer.
    mnuPopUp = new QMenu(this);
    mnuPopUpComponents = BuildMenu(mnuPopUp, MenuId::PopUp, &frmMain::mnuPopUpComponents_Click);
}

// Needs the central widget from BuildControls as its parent, and the menus and editor for showing
// the play mode at the end.
void frmMain::BuildToolbar() {
    tbrToolBar = new QToolBar(centralWidget());
    tbrToolBar->setMovable(false);
    tbrToolBar->setFloatable(false);
    tbrToolBar->setIconSize(QSize(16, 16));
    tbrToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Whatever its kind, a table row adds exactly one action to toolActions_, separators included.
    // ToolAction depends on this to turn a position into an element.
    for (const ToolButtonDef& def : ToolbarTable()) {
        QAction* action = nullptr;
        if (def.kind == ToolKind::Separator) {
            action = tbrToolBar->addSeparator();
        } else if (def.kind == ToolKind::DropDown) {
            auto* button = new QToolButton(tbrToolBar);
            auto* menu = new QMenu(button);
            for (const DropDownItemDef& item : PlayModeDropDownTable()) {
                QAction* entry = menu->addAction(QString::fromLatin1(item.caption));
                entry->setObjectName(QString::fromLatin1(item.key));
                const int position = item.position;
                // The click carries the position from the table, while DropDownItem looks an item
                // up by its place in the order of creation, so the table's rows must stand in the
                // order of their positions.
                connect(entry, &QAction::triggered, this,
                        [this, position] { tbrToolBar_ButtonMenuClick(position); });
                dropDownItems_.push_back(entry);
            }
            button->setMenu(menu);
            // A press anywhere on the button opens the menu, since the button has no command of
            // its own.
            button->setPopupMode(QToolButton::InstantPopup);
            button->setIcon(PlayModeIcon());
            // The toolbar wraps the button in an action, which keeps it in line with the plain
            // buttons in toolActions_.
            action = tbrToolBar->addWidget(button);
        } else {
            action = tbrToolBar->addAction(ToolbarIcon(def.image), QString());
            const int position = def.position;
            connect(action, &QAction::triggered, this, [this, action, position](bool on) {
                if (action->isCheckable()) {
                    action->setChecked(!on); // the pressed state follows the player view
                }
                tbrToolBar_ButtonClick(position);
            });
        }
        action->setObjectName(QString::fromLatin1(def.key));
        action->setToolTip(QString::fromLatin1(def.tooltip));
        toolActions_.push_back(action);
    }
    // The player-view button shows the view as pressed or not; the click itself toggles it.
    ToolAction(ToolPosition::ToggleView)->setCheckable(true);
    ShowPlayMode(editor_->PlayMode().Marks());
    MakeCompact(tbrToolBar);
}

// Positions count from 1 and include separators: position 3 is element 2.
QAction* frmMain::ToolAction(int position) const {
    return toolActions_.at(position - 1);
}

// Null for a separator. For a drop-down this is the button that was put in by hand, for other
// actions the one the toolbar made.
QToolButton* frmMain::ToolButton(int position) const {
    QAction* action = ToolAction(position);
    if (action->isSeparator()) {
        return nullptr;
    }
    return qobject_cast<QToolButton*>(tbrToolBar->widgetForAction(action));
}

// Counts from 1 over the items of the drop-down, apart from the toolbar's own positions.
QAction* frmMain::DropDownItem(int position) const {
    return dropDownItems_.at(position - 1);
}

// Makes the controls without placing them; PlaceDesignGeometry does that. The model is built on
// the editor's selection and tags, so the editor has to come first.
void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    lblFileName = new QLabel(QStringLiteral("File Name:"), central);
    txtFileName = new FileNameBox(central);
    ShowFileName(doc().fileNameText);
    Label1 = new QLabel(QStringLiteral("&Media Files Included :"), central);
    lstPlayListView = new PlaylistView(central);
    lstPlayListView->setToolTip(QStringLiteral("Files Inside PlayList"));
    // Lets Alt+M, from the label's ampersand, move the focus to the list.
    Label1->setBuddy(lstPlayListView);
    lstDetailsView = new PlaylistDetailsView(central);
    lstDetailsView->setToolTip(QStringLiteral("Files Inside PlayList"));
    lstDetailsView->hide();
    playlistModel_ = new PlaylistModel(editor_->Selection(), editor_->Tags(), pathStyle_, this);
    lstPlayListView->setModel(playlistModel_);
    lstDetailsView->setModel(playlistModel_);
    // The two views show one selection and one current entry.
    QItemSelectionModel* ownSelection = lstDetailsView->selectionModel();
    // This has to follow both setModel calls, because setting a model gives a view a fresh
    // selection model. The view does not delete the one replaced here, so it is deleted by hand.
    lstDetailsView->setSelectionModel(lstPlayListView->selectionModel());
    delete ownSelection;
    lstDetailsView->ArrangeColumns();
    playlistModel_->Attach(lstPlayListView->selectionModel());
    // Given as a question to ask rather than a number, so the model need not be told when the
    // playing row moves.
    playlistModel_->SetPlayingRow([this] { return editor_->PlayingRow(); });
    // Only the view now shown is scrolled; which one that is gets decided at the time of the
    // request.
    connect(playlistModel_, &PlaylistModel::RevealRequested, this,
            [this](const QModelIndex& index) { ShownPlaylistView()->scrollTo(index); });
    txtFilter = new FilterBox(central);
    txtFilter->hide();
    // Typing filters at once, with a new filter made from the whole text at every change.
    connect(txtFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { playlistModel_->SetFilter(EntryFilter(text)); });
    connect(txtFilter, &QLineEdit::returnPressed, this, &frmMain::PlayFirstShown);
    connect(txtFilter, &FilterBox::CloseRequested, this, &frmMain::CloseFilter);
    lblStatus = new QLabel(this);
    statusBar()->addWidget(lblStatus);
    // The player brings its own widget, which is moved into the central widget to be placed among
    // the other controls.
    mpPlayerArea = player_->View();
    mpPlayerArea->setParent(central);
}

// Turns the design's twips into pixels for the present resolution and then makes room for larger
// fonts. The controls are settled from top to bottom, since each may be pushed down by the one
// above.
void frmMain::PlaceDesignGeometry() {
    dpiX_ = logicalDpiX();
    dpiY_ = logicalDpiY();
    PlaceInTwips(lblFileName, kLblFileNameDesign);
    PlaceInTwips(txtFileName, kTxtFileNameDesign);
    PlaceInTwips(Label1, kLabel1Design);
    // The labels keep their places but take the room their text needs in this font.
    lblFileName->adjustSize();
    Label1->adjustSize();
    // Where the font needs more room than the design gives, the controls of the top stand lower,
    // each below the one above it, and the list, which the layout keeps at its top, last.
    txtFileName->setGeometry(
        txtFileName->x(), std::max(txtFileName->y(), lblFileName->geometry().bottom() + 1),
        txtFileName->width(), std::max(txtFileName->height(), txtFileName->sizeHint().height()));
    // bottom() is the last pixel row inside a rectangle, so one is added to reach the first free
    // row. At 96 dpi the box covers rows 45 to 63 by design, and the label goes to 64 plus a gap
    // of 2, which is 66, its design place of 990 twips.
    Label1->move(Label1->x(),
                 std::max(Label1->y(), txtFileName->geometry().bottom() + 1 + PixelsY(kBoxGap)));
    // The top of the list can only move down here, never above the value it had before.
    controls_.listTop =
        std::max(controls_.listTop, static_cast<float>(TwipsY(Label1->geometry().bottom() + 1)));
    PlaceInTwips(lstPlayListView, {kPlayListDesign.left, controls_.listTop, kPlayListDesign.width,
                                   kPlayListDesign.height});
    PlaceInTwips(mpPlayerArea, kPlayerDesign);
    tbrToolBar->setGeometry(0, 0, PixelsX(kWindowDesign.width), PixelsY(kToolbarHeight));
    move(PixelsX(kWindowDesign.left), PixelsY(kWindowDesign.top));
    // At 96 dpi the window is 572 x 284 pixels.
    resize(PixelsX(kWindowDesign.width), PixelsY(kWindowDesign.height));
}

// An index that has no item counts as unchecked, and asking about it adds nothing to the map.
bool frmMain::ViewItemChecked(int16_t index) const {
    const auto it = mnuViewComponents.items.find(index);
    return it != mnuViewComponents.items.end() && it->second->isChecked();
}

// Opens the command line's file before the settings are read, and leaves showing the window to the
// caller. If the start fails, the settings are not read, and the error is shown at once.
void frmMain::Load(const std::string& commandLine) {
    try {
        editor_->Start(commandLine);
        GetRegistrySettings();
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

// Restores the settings before the window is shown, but leaves opening the file until it has been
// drawn, so that a slow file or an error box does not hold back the first picture.
void frmMain::ShowAndLoad(const std::string& commandLine) {
    std::optional<RuntimeError> failure;
    try {
        // The empty command line starts the editor without a file; the real one is used below.
        editor_->Start("");
        // A failure is kept rather than shown, because no window is on the screen yet.
        failure = RestoreSettings();
    } catch (...) {
        failure = CaughtError();
    }
    show();
    // The captures are copies, since this function has returned by the time they are used.
    WhenDrawn(*this, [this, commandLine, failure] {
        try {
            if (!commandLine.empty()) {
                editor_->OpenFile(commandLine);
            }
        } catch (...) {
            ShowErrorBox(CaughtError());
        }
        // Comes after the file was tried, so a failure with the settings does not keep the file
        // from opening.
        if (failure) {
            ShowErrorBox(*failure);
        }
    });
}

// False means that the program must stay open. The settings are written only once closing has been
// agreed to.
bool frmMain::CloseProg() {
    if (!editor_->CheckOpenChangedFile()) {
        return false;
    }
    SaveRegistrySettings();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!CloseProg()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
    // Quits the application unless the caller gave another way to end.
    endProgram_();
}

void frmMain::OnFileNameBoxDrop(const std::vector<std::string>& paths) {
    try {
        // The box opens playlists: media files dropped here are refused before any question,
        // with a word on where they go instead.
        const auto playlist = std::find_if(paths.begin(), paths.end(), [this](const auto& path) {
            // Paths under three bytes are passed over. The first playlist found is the one opened,
            // and the rest of the drop is ignored.
            return path.size() >= 3 && FormatOfPath(path, pathStyle_);
        });
        if (playlist == paths.end()) {
            const QString what =
                paths.size() == 1
                    ? QStringLiteral("\"%1\" is not a playlist.").arg(EntryText(paths.front()))
                    : QStringLiteral("The %1 files are not playlists.").arg(paths.size());
            // arg() applies to this literal alone and not to the joined text, so a file name that
            // contains %1 is shown as it is.
            boxes_->Show(what + QStringLiteral("\r\nThe file-name box opens playlists (%1); drop "
                                               "media files on the list to add them.")
                                    .arg(QString::fromStdString(EndingsText(pathStyle_))),
                         QString::fromLatin1(kAppTitle), MsgButtons::Ok, MsgIcon::Information);
            return;
        }
        // The question about unsaved changes comes first, and a refusal leaves the present list
        // open.
        if (editor_->CheckOpenChangedFile()) {
            editor_->OpenFile(*playlist);
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::ShowErrorBox(const RuntimeError& error) {
    ShowRuntimeError(*boxes_, error);
}

void frmMain::OnEndOfStream() {
    editor_->PlayAfterEnd();
}

void frmMain::ShowPopUp(const QPoint& globalPosition) {
    // These three commands act on selected entries, so their state is set afresh at each opening.
    const bool selected = editor_->PlayList().SelCount() > 0;
    for (int index : {PopUpItem::MoveUp, PopUpItem::MoveDown, PopUpItem::Remove}) {
        mnuPopUpComponents[index]->setEnabled(selected);
    }
    // popup() returns at once, and the chosen command arrives later through the menu's own
    // connections.
    mnuPopUp->popup(globalPosition);
}

} // namespace listora
