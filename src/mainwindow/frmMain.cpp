#include "frmMain.h"

#include "EditHistory.h"
#include "FileNameBox.h"
#include "MissingFiles.h"
#include "QtFileDialog.h"
#include "SettingsStore.h"
#include "frmAbout.h"
#include "frmSearch.h"

#include "MediaPlayer.h"
#include "MessageBox.h"
#include "PlayMode.h"
#include "Playback.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "RuntimeError.h"
#include "ToolbarIcons.h"
#include "ToolbarStyle.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <chrono>

namespace listora {

namespace {

// Design geometry in twips.
constexpr TwipsRect kWindowDesign{3360, 3510, 8580, 4260};
constexpr double kToolbarHeight = 360;
constexpr TwipsRect kLblFileNameDesign{120, 480, 855, 255};
constexpr TwipsRect kTxtFileNameDesign{90, 675, 4335, 285};
constexpr TwipsRect kLabel1Design{120, 990, 1575, 255};
constexpr TwipsRect kPlayListDesign{90, 1230, 4335, 2925};
constexpr TwipsRect kPlayerDesign{4545, 450, 3975, 3705};

void QuitApplication() {
    QCoreApplication::quit();
}

uint64_t SystemClock() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

frmMain::frmMain(frmMainServices services, QWidget* parent)
    : QMainWindow(parent), player_(std::move(services.player)), boxes_(std::move(services.boxes)),
      dialog_(std::move(services.dialog)), settings_(std::move(services.settings)),
      endProgram_(services.endProgram ? std::move(services.endProgram) : QuitApplication),
      pathStyle_(services.pathStyle),
      clock_(services.clock ? std::move(services.clock) : SystemClock),
      history_(std::make_unique<EditHistory>(lstPlayList, doc)) {
    if (!boxes_) {
        boxes_ = std::make_unique<QtMessageBoxes>(this);
    }
    if (!dialog_) {
        dialog_ = std::make_unique<QtFileDialog>(this);
    }
    if (!settings_) {
        settings_ = std::make_unique<QtSettingsStore>();
    }
    setWindowTitle(QStringLiteral("Listora"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    BuildMenus();
    BuildControls();
    BuildToolbar();
    PlaceDesignGeometry();

    connect(player_.get(), &MediaPlayer::EndOfStream, this, &frmMain::OnEndOfStream);
    connect(player_.get(), &MediaPlayer::Error, this, &frmMain::OnPlayerError);
    connect(lstPlayListView, &PlaylistView::PlayRequested, this, &frmMain::OnPlayRequested);
    connect(lstPlayListView, &PlaylistView::PopUpRequested, this, &frmMain::ShowPopUp);
    connect(txtFileName, &FileNameBox::FilesDropped, this, &frmMain::OnFileNameBoxDrop);
    connect(lstPlayListView, &PlaylistView::FilesDropped, this, &frmMain::OnPlaylistDrop);
    connect(lstPlayListView, &PlaylistView::EntriesDropped, this, &frmMain::MoveSelectedTo);
    connect(lstPlayListView, &PlaylistView::RemoveRequested, this,
            [this] { mnuEditComponents_Click(EditItem::Remove); });
    for (const auto& [index, enable] : {std::pair{EditItem::Undo, &QUndoStack::canUndoChanged},
                                        std::pair{EditItem::Redo, &QUndoStack::canRedoChanged}}) {
        mnuEditComponents[index]->setEnabled(false);
        connect(&history_->Stack(), enable, mnuEditComponents[index], &QAction::setEnabled);
    }
    missingFiles_ = new MissingFileCheck(pathStyle_, this);
    connect(missingFiles_, &MissingFileCheck::Checked, playlistModel_, &PlaylistModel::SetMissing);
    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
}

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
            if (*def.shortcut) {
                action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
                action->setShortcutContext(Qt::WindowShortcut);
            }
            const int index = def.index;
            // The commands set check marks themselves, from the state before the click.
            connect(action, &QAction::triggered, this, [this, action, handler, index](bool on) {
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
    // Songs 0 "&Sort" opens the submenu instead of running a command.
    QAction* sortItem = mnuSongsComponents[0];
    auto* sortMenu = new QMenu(QString::fromLatin1(MenuTable(MenuId::Sort).caption), this);
    sortItem->setMenu(sortMenu);
    mnuSortComponents = BuildMenu(sortMenu, MenuId::Sort, &frmMain::mnuSortComponents_Click);
    mnuHelpComponents =
        BuildMenu(addMenu(MenuId::Help), MenuId::Help, &frmMain::mnuHelpComponents_Click);
    mnuPopUp = new QMenu(this);
    mnuPopUpComponents = BuildMenu(mnuPopUp, MenuId::PopUp, &frmMain::mnuPopUpComponents_Click);
}

void frmMain::BuildToolbar() {
    tbrToolBar = new QToolBar(centralWidget());
    tbrToolBar->setMovable(false);
    tbrToolBar->setFloatable(false);
    tbrToolBar->setIconSize(QSize(16, 16));
    tbrToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
                connect(entry, &QAction::triggered, this,
                        [this, position] { tbrToolBar_ButtonMenuClick(position); });
                dropDownItems_.push_back(entry);
            }
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setIcon(PlayModeIcon());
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
    // Button 11 shows the player view as pressed or not; the click itself toggles the view.
    ToolAction(11)->setCheckable(true);
    ToolButton(12)->setToolTip(QStringLiteral("LoopMode"));
    MakeCompact(tbrToolBar);
}

QAction* frmMain::ToolAction(int position) const {
    return toolActions_.at(position - 1);
}

QToolButton* frmMain::ToolButton(int position) const {
    QAction* action = ToolAction(position);
    if (action->isSeparator()) {
        return nullptr;
    }
    return qobject_cast<QToolButton*>(tbrToolBar->widgetForAction(action));
}

QAction* frmMain::DropDownItem(int position) const {
    return dropDownItems_.at(position - 1);
}

void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    lblFileName = new QLabel(QStringLiteral("File Name:"), central);
    txtFileName = new FileNameBox(central);
    txtFileName->setText(QString::fromStdString(doc.fileNameText));
    Label1 = new QLabel(QStringLiteral("&Media Files Included :"), central);
    lstPlayListView = new PlaylistView(central);
    lstPlayListView->setToolTip(QStringLiteral("Files Inside PlayList"));
    Label1->setBuddy(lstPlayListView);
    playlistModel_ = new PlaylistModel(lstPlayList, this);
    lstPlayListView->setModel(playlistModel_);
    playlistModel_->Attach(lstPlayListView->selectionModel());
    playlistModel_->SetPlayingRow([this] { return PlayingRow(); });
    connect(playlistModel_, &PlaylistModel::RevealRequested, lstPlayListView,
            [this](const QModelIndex& index) { lstPlayListView->scrollTo(index); });
    mpPlayerArea = player_->View();
    mpPlayerArea->setParent(central);
}

void frmMain::PlaceDesignGeometry() {
    dpiX_ = logicalDpiX();
    dpiY_ = logicalDpiY();
    PlaceInTwips(lblFileName, kLblFileNameDesign);
    PlaceInTwips(txtFileName, kTxtFileNameDesign);
    PlaceInTwips(Label1, kLabel1Design);
    // The labels keep their places but take the width their text needs in this font.
    lblFileName->adjustSize();
    Label1->adjustSize();
    PlaceInTwips(lstPlayListView, kPlayListDesign);
    PlaceInTwips(mpPlayerArea, kPlayerDesign);
    tbrToolBar->setGeometry(0, 0, PixelsX(kWindowDesign.width), PixelsY(kToolbarHeight));
    move(PixelsX(kWindowDesign.left), PixelsY(kWindowDesign.top));
    resize(PixelsX(kWindowDesign.width), PixelsY(kWindowDesign.height));
}

bool frmMain::ViewItemChecked(int16_t index) const {
    const auto it = mnuViewComponents.items.find(index);
    return it != mnuViewComponents.items.end() && it->second->isChecked();
}

std::shared_ptr<void> frmMain::HoldPlayListRefresh() {
    // The entries a child window adds while it holds the refresh are one step of the history.
    struct Hold {
        explicit Hold(frmMain& w)
            : window(w), batch(*w.playlistModel_), before(w.history_->Note()) {}
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() {
            window.history_->RecordAppend(std::move(before));
            window.CheckMissingFiles();
        }
        frmMain& window;
        PlaylistModel::Batch batch;
        EditHistory::Before before;
    };
    return std::make_shared<Hold>(*this);
}

void frmMain::ShowErrorBox(const RuntimeError& error) {
    boxes_->Show(QString::fromStdString(ErrorBoxText(error)), QString::fromLatin1(kAppTitle),
                 MsgButtons::Ok, MsgIcon::None);
}

void frmMain::PlayFile(int16_t& intIndex) {
    try {
        PlaylistModel::Batch batch(*playlistModel_);
        const PlayResult result =
            PlayEntry(lstPlayList, *player_, intIndex, doc.intPlayIndex, pathStyle_);
        if (result.played) {
            setWindowTitle(EntryText(result.title));
            playlistModel_->Reveal(intIndex);
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::OnEndOfStream() {
    try {
        const PlayModeMarks marks{mnuSongsComponents[30]->isChecked(),
                                  mnuSongsComponents[40]->isChecked(),
                                  mnuSongsComponents[50]->isChecked()};
        const EndOfStreamStep step =
            NextOnEndOfStream(marks, lstPlayList.ListCount(), doc.intPlayIndex, random_, clock_());
        switch (step.kind) {
        case EndOfStreamStep::Kind::Nothing:
            break;
        case EndOfStreamStep::Kind::Unload:
            player_->SetFileName("");
            playlistModel_->PlayingMayHaveChanged();
            break;
        case EndOfStreamStep::Kind::Play:
            doc.intPlayIndex = step.index;
            PlayFile(doc.intPlayIndex);
            break;
        }
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

void frmMain::OnPlayerError() {
    boxes_->Show(EntryText(player_->ErrorDescription()) + QStringLiteral("\r\n") +
                     EntryText(player_->FileName()),
                 QStringLiteral("Play Error"), MsgButtons::Ok, MsgIcon::Error);
}

void frmMain::OnPlayRequested() {
    doc.intPlayIndex = lstPlayList.ListIndex();
    int16_t index = doc.intPlayIndex;
    PlayFile(index);
}

void frmMain::ShowPopUp(const QPoint& globalPosition) {
    const bool selected = lstPlayList.SelCount() > 0;
    for (int index : {0, 10, 20}) {
        mnuPopUpComponents[index]->setEnabled(selected);
    }
    mnuPopUp->popup(globalPosition);
}

void frmMain::LoopSongs() {
    mnuSongsComponents[30]->setChecked(true);
    mnuSongsComponents[40]->setChecked(false);
    mnuSongsComponents[50]->setChecked(false);
}

void frmMain::ShuffleSongs() {
    mnuSongsComponents[30]->setChecked(false);
    mnuSongsComponents[40]->setChecked(true);
    mnuSongsComponents[50]->setChecked(false);
}

void frmMain::SingleSongs() {
    mnuSongsComponents[30]->setChecked(false);
    mnuSongsComponents[40]->setChecked(false);
    mnuSongsComponents[50]->setChecked(true);
}

void frmMain::mnuFileComponents_Click(int index) {
    switch (index) {
    case 0:
        FileNew();
        break;
    case 10:
        MenuFileOpen();
        break;
    case 20:
        FileSave();
        break;
    case 30:
        FileSaveAs();
        break;
    case 50:
        close();
        break;
    default:
        break;
    }
}

void frmMain::mnuEditComponents_Click(int index) {
    // Up, Down and Remove mark the document changed whatever they did.
    switch (index) {
    case 0:
        MoveSelectedUp();
        doc.boolChanged = true;
        break;
    case 10:
        MoveSelectedDown();
        doc.boolChanged = true;
        break;
    case 30:
        AddFile();
        break;
    case 40:
        RemoveSelected();
        doc.boolChanged = true;
        break;
    case 60:
        DoSearch();
        break;
    case 70:
        ClearList();
        break;
    case EditItem::Undo:
        UndoChange();
        break;
    case EditItem::Redo:
        RedoChange();
        break;
    default:
        break;
    }
}

void frmMain::DoSearch() {
    if (!searchWindow_) {
        searchWindow_ = new frmSearch(*this, pathStyle_);
    }
    searchWindow_->DoSearch();
}

void frmMain::mnuViewComponents_Click(int index) {
    if (index == 0) {
        TogglePlayerView();
    } else if (index == 10) {
        ToggleAlwaysOnTop();
    }
}

void frmMain::mnuSongsComponents_Click(int index) {
    switch (index) {
    case 10:
        RandomizeSongs();
        break;
    case 30:
        LoopSongs();
        break;
    case 40:
        ShuffleSongs();
        break;
    case 50:
        SingleSongs();
        break;
    default:
        break;
    }
}

void frmMain::mnuSortComponents_Click(int index) {
    switch (index) {
    case 0:
        SortSongs_Ascending();
        break;
    case 10:
        SortSongs_Descending();
        break;
    default:
        break;
    }
}

void frmMain::mnuHelpComponents_Click(int index) {
    if (index == 0) {
        ShowAbout(*this);
    }
}

void frmMain::mnuPopUpComponents_Click(int index) {
    // Each pop-up item runs its Edit menu item.
    switch (index) {
    case 0:
        mnuEditComponents_Click(0);
        break;
    case 10:
        mnuEditComponents_Click(10);
        break;
    case 20:
        mnuEditComponents_Click(40);
        break;
    case 30:
        mnuEditComponents_Click(30);
        break;
    default:
        break;
    }
}

void frmMain::tbrToolBar_ButtonClick(int position) {
    // Buttons reach their commands through the menu routers, by position; separators and the
    // drop-down button itself route nothing.
    struct Route {
        int position;
        void (frmMain::*router)(int);
        int index;
    };
    static constexpr Route kRoutes[] = {
        {1, &frmMain::mnuFileComponents_Click, 0},   {2, &frmMain::mnuFileComponents_Click, 10},
        {3, &frmMain::mnuFileComponents_Click, 20},  {5, &frmMain::mnuEditComponents_Click, 30},
        {6, &frmMain::mnuEditComponents_Click, 40},  {7, &frmMain::mnuEditComponents_Click, 0},
        {8, &frmMain::mnuEditComponents_Click, 10},  {9, &frmMain::mnuEditComponents_Click, 70},
        {11, &frmMain::mnuViewComponents_Click, 0},  {14, &frmMain::mnuEditComponents_Click, 60},
        {16, &frmMain::mnuFileComponents_Click, 50},
    };
    for (const Route& route : kRoutes) {
        if (route.position == position) {
            (this->*route.router)(route.index);
            return;
        }
    }
}

void frmMain::tbrToolBar_ButtonMenuClick(int position) {
    if (position >= 1 && position <= 3) {
        mnuSongsComponents_Click(20 + 10 * position);
    }
}

bool frmMain::IsMenuShortcut(const QKeyEvent* event) const {
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const MenuArray* array : {&mnuFileComponents, &mnuEditComponents, &mnuViewComponents}) {
        for (const auto& [index, action] : array->items) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                return true;
            }
        }
    }
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The menu shortcuts win over the widgets' own keys (Ctrl+A in the list, Ctrl+C, Ctrl+V and
    // Ctrl+X in the file-name box): leaving the override unaccepted lets the shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && IsMenuShortcut(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace listora
