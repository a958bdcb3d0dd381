// The main window's routing: each menu item, toolbar button and play-mode item to its command,
// and the menu shortcuts ahead of the widgets' own keys.
#include "frmMain.h"

#include "frmAbout.h"
#include "frmSearch.h"

#include "PlaylistModel.h"

#include <QAction>
#include <QKeyEvent>
#include <QStatusBar>

namespace listora {

// Turns a menu index or a toolbar position into one call on the editor or on the window itself.
// Toolbar buttons and pop-up items do not call the editor: they are translated into a menu's own
// index and sent through that menu's router, so whatever the router does around the command holds
// for them as well. An index without a match runs no command. The event filter works ahead of
// this, keeping a focused widget from claiming a key that belongs to one of the menus, and it also
// has the controls laid out again when the central area changes size.
void frmMain::LoopSongs() {
    editor_->SetPlayMode(kLoopMode);
}

void frmMain::ShuffleSongs() {
    editor_->SetPlayMode(kShuffleMode);
}

void frmMain::SingleSongs() {
    editor_->SetPlayMode(kSingleMode);
}

void frmMain::mnuFileComponents_Click(int index) {
    switch (index) {
    case FileItem::New:
        editor_->FileNew();
        break;
    case FileItem::Open:
        editor_->MenuFileOpen();
        break;
    case FileItem::Save:
        editor_->FileSave();
        break;
    case FileItem::SaveAs:
        editor_->FileSaveAs();
        break;
    case FileItem::Close:
        // The window's close event can still refuse this, so the window may be open afterwards.
        close();
        break;
    default:
        break;
    }
}

// The deselecting stands before the switch and so happens for each index, Undo and Add included. A
// new command that works on the selection needs no such step of its own.
void frmMain::mnuEditComponents_Click(int index) {
    // Commands act on the entries the user sees selected: none the filter hides.
    playlistModel_->DeselectHidden();
    switch (index) {
    case EditItem::Up:
        editor_->MoveSelectedUp();
        break;
    case EditItem::Down:
        editor_->MoveSelectedDown();
        break;
    case EditItem::Add:
        editor_->AddFile();
        break;
    case EditItem::Remove:
        editor_->RemoveSelected();
        break;
    case EditItem::Search:
        DoSearch();
        break;
    case EditItem::Clear:
        editor_->ClearList();
        break;
    case EditItem::Undo:
        editor_->UndoChange();
        break;
    case EditItem::Redo:
        editor_->RedoChange();
        break;
    case EditItem::FindInList:
        OpenFilter();
        break;
    case EditItem::RemoveDuplicates:
        RemoveWithReport(&PlaylistEditor::RemoveDuplicates, "duplicate", "duplicates");
        break;
    case EditItem::RemoveMissing:
        RemoveWithReport(&PlaylistEditor::RemoveMissingFiles, "missing file", "missing files");
        break;
    default:
        break;
    }
}

// The member function passed in does the removing and returns how many entries went; only the
// wording is chosen here. A count of 1 gives "Removed 1 duplicate", 3 gives "Removed 3
// duplicates", and 0 gives "No duplicates found".
void frmMain::RemoveWithReport(int (PlaylistEditor::*clean)(), const char* one, const char* many) {
    const int removed = ((*editor_).*clean)();
    const QString what = QLatin1String(removed == 1 ? one : many);
    // Each arg call fills the lowest-numbered marker left, so the count has to be given before the
    // noun. The message goes away after 10000 ms.
    statusBar()->showMessage(removed == 0 ? QStringLiteral("No %1 found").arg(QLatin1String(many))
                                          : QStringLiteral("Removed %1 %2").arg(removed).arg(what),
                             10000);
}

// The search window is built at the first search and kept, so later searches run in the same one.
void frmMain::DoSearch() {
    if (!searchWindow_) {
        searchWindow_ = new frmSearch(*this, pathStyle_);
    }
    searchWindow_->DoSearch();
}

void frmMain::mnuViewComponents_Click(int index) {
    if (index == ViewItem::ShowPlayer) {
        TogglePlayerView();
    } else if (index == ViewItem::AlwaysOnTop) {
        ToggleAlwaysOnTop();
    } else if (index == ViewItem::ShowDetails) {
        ToggleDetailsView();
    }
}

// Loop, Shuffle and Single only hand a mode to the editor. Their check marks are set in
// ShowPlayMode, when the play mode reports its change.
void frmMain::mnuSongsComponents_Click(int index) {
    switch (index) {
    case SongsItem::Randomize:
        editor_->RandomizeSongs();
        break;
    case SongsItem::Loop:
        LoopSongs();
        break;
    case SongsItem::Shuffle:
        ShuffleSongs();
        break;
    case SongsItem::Single:
        SingleSongs();
        break;
    default:
        break;
    }
}

void frmMain::mnuSortComponents_Click(int index) {
    switch (index) {
    case SortItem::Ascending:
        editor_->SortSongs_Ascending();
        break;
    case SortItem::Descending:
        editor_->SortSongs_Descending();
        break;
    default:
        break;
    }
}

void frmMain::mnuSortByComponents_Click(int index) {
    static constexpr std::pair<int, SortKey> kKeys[] = {
        {SortByItem::Title, SortKey::Title},       {SortByItem::Artist, SortKey::Artist},
        {SortByItem::Album, SortKey::Album},       {SortByItem::Length, SortKey::Length},
        {SortByItem::FileName, SortKey::FileName}, {SortByItem::Path, SortKey::Path},
    };
    // Reverse has no sort key, so it is handled before the table is searched.
    if (index == SortByItem::Reverse) {
        editor_->ReverseOrder();
        return;
    }
    // The loop runs on after a match, so an item entered twice in the table would be sorted twice.
    for (const auto& [item, key] : kKeys) {
        if (item == index) {
            editor_->SortBy(key);
        }
    }
}

void frmMain::mnuHelpComponents_Click(int index) {
    if (index == HelpItem::About) {
        ShowAbout(*this);
    }
}

// The pop-up has its own index constants, so an index is translated here and must not be passed on
// as it is.
void frmMain::mnuPopUpComponents_Click(int index) {
    // Each pop-up item runs its Edit menu item.
    switch (index) {
    case PopUpItem::MoveUp:
        mnuEditComponents_Click(EditItem::Up);
        break;
    case PopUpItem::MoveDown:
        mnuEditComponents_Click(EditItem::Down);
        break;
    case PopUpItem::Remove:
        mnuEditComponents_Click(EditItem::Remove);
        break;
    case PopUpItem::Add:
        mnuEditComponents_Click(EditItem::Add);
        break;
    default:
        break;
    }
}

void frmMain::tbrToolBar_ButtonClick(int position) {
    // Buttons reach their commands through the menu routers; separators and the drop-down
    // button itself route nothing.
    struct Route {
        int position;
        void (frmMain::*router)(int);
        int index;
    };
    // A button acts only if it has a row here. A click on Clear, for example, finds the Edit
    // router and calls it with EditItem::Clear. The first row with the position wins.
    static constexpr Route kRoutes[] = {
        {ToolPosition::New, &frmMain::mnuFileComponents_Click, FileItem::New},
        {ToolPosition::Open, &frmMain::mnuFileComponents_Click, FileItem::Open},
        {ToolPosition::Save, &frmMain::mnuFileComponents_Click, FileItem::Save},
        {ToolPosition::Add, &frmMain::mnuEditComponents_Click, EditItem::Add},
        {ToolPosition::Remove, &frmMain::mnuEditComponents_Click, EditItem::Remove},
        {ToolPosition::Up, &frmMain::mnuEditComponents_Click, EditItem::Up},
        {ToolPosition::Down, &frmMain::mnuEditComponents_Click, EditItem::Down},
        {ToolPosition::Clear, &frmMain::mnuEditComponents_Click, EditItem::Clear},
        {ToolPosition::ToggleView, &frmMain::mnuViewComponents_Click, ViewItem::ShowPlayer},
        {ToolPosition::Search, &frmMain::mnuEditComponents_Click, EditItem::Search},
        {ToolPosition::Exit, &frmMain::mnuFileComponents_Click, FileItem::Close},
        {ToolPosition::Previous, &frmMain::mnuPlaybackComponents_Click, PlaybackItem::Previous},
        {ToolPosition::PlayPause, &frmMain::mnuPlaybackComponents_Click, PlaybackItem::PlayPause},
        {ToolPosition::Stop, &frmMain::mnuPlaybackComponents_Click, PlaybackItem::Stop},
        {ToolPosition::Next, &frmMain::mnuPlaybackComponents_Click, PlaybackItem::Next},
    };
    for (const Route& route : kRoutes) {
        if (route.position == position) {
            (this->*route.router)(route.index);
            return;
        }
    }
}

void frmMain::tbrToolBar_ButtonMenuClick(int position) {
    // The drop-down's items 1..3 stand for Loop, Shuffle and Single.
    if (position >= 1 && position <= 3) {
        // The sum relies on the values of SongsItem: Loop, Shuffle and Single must lie 10, 20 and
        // 30 above Separator. Position 2 gives Separator + 20, which has to be Shuffle.
        // Renumbering those items breaks the drop-down without a compile error.
        mnuSongsComponents_Click(SongsItem::Separator + 10 * position);
    }
}

bool frmMain::IsMenuShortcut(const QKeyEvent* event) const {
    // Keys on the numeric pad carry an extra modifier that would make the sequence differ from the
    // shortcut. With it removed, Ctrl and a pad key compare equal to Ctrl and the same key
    // elsewhere.
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    // Only these four menus are searched; a shortcut given to an item of another menu would not
    // win over a widget's own key.
    for (const MenuArray* array :
         {&mnuFileComponents, &mnuEditComponents, &mnuViewComponents, &mnuPlaybackComponents}) {
        for (const auto& [index, action] : array->items) {
            // The whole sequence must be equal, so a shortcut of two key strokes would not match a
            // single press. Whether the action is enabled plays no part.
            if (action->shortcuts().contains(pressed)) {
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
        // The cast gives null when the watched object is not a widget. The window test leaves keys
        // pressed in other windows, such as dialogs, to those windows.
        if (widget && widget->window() == this && IsMenuShortcut(static_cast<QKeyEvent*>(event))) {
            // Returning true keeps the event from the widget, which could otherwise accept it and
            // receive the key as ordinary input.
            event->ignore();
            return true;
        }
    }
    // The controls follow the area they stand in, which can settle after the window's own resize
    // (a window widened for its menu bar before it was first shown).
    if (event->type() == QEvent::Resize && watched == centralWidget() && !isMinimized()) {
        ResizeControls();
    }
    // A resize comes through here too, so the central widget still gets its event after the
    // controls are placed.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace listora
