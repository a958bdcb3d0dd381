/*
 * Holds the fixed content of the menus, the toolbar and the play-mode drop-down as data. MenuTable
 * picks a menu by its MenuId, and the other two functions return their whole table. The tables
 * contain no behaviour: an item is identified by its index, a button by its position, and the
 * header's enums give names to those numbers. A change to a number therefore has to be made in
 * both places, while the order of the rows is the order of the items in the vector.
 */
#include "MenuTable.h"

namespace listora {

// The tables are static locals, built on the first call and kept until the program ends, so
// callers may hold on to the returned reference. They are const and shared by all callers.
const MenuDef& MenuTable(MenuId id) {
    // An ampersand marks the letter after it as the access key. Separators use up an index of
    // their own, which is why Close is 50 after the separator at 40.
    static const MenuDef file{"mnuFileComponents",
                              "&File",
                              {{FileItem::New, "&New", "Ctrl+N"},
                               {FileItem::Open, "&Open...", "Ctrl+O"},
                               {FileItem::Save, "&Save", "Ctrl+S"},
                               {FileItem::SaveAs, "Save &As...", ""},
                               {FileItem::Separator, "-", ""},
                               {FileItem::Close, "&Close", "Ctrl+X"}}};
    // Several shortcuts differ from their usual editing meaning: Ctrl+A adds, Ctrl+C clears and,
    // in the File menu, Ctrl+X closes. Undo and Redo keep the customary Ctrl+Z and Ctrl+Y.
    static const MenuDef edit{"mnuEditComponents",
                              "&Edit",
                              {{EditItem::Up, "&Up", "Ctrl+U"},
                               {EditItem::Down, "&Down", "Ctrl+D"},
                               {EditItem::SeparatorAdd, "-", ""},
                               {EditItem::Add, "&Add", "Ctrl+A"},
                               {EditItem::Remove, "&Remove", "Ctrl+R"},
                               {EditItem::SeparatorSearch, "-", ""},
                               {EditItem::Search, "&Search...", "Ctrl+F"},
                               {EditItem::Clear, "&Clear", "Ctrl+C"},
                               {EditItem::SeparatorUndo, "-", ""},
                               {EditItem::Undo, "&Undo", "Ctrl+Z"},
                               {EditItem::Redo, "Re&do", "Ctrl+Y"},
                               {EditItem::SeparatorFind, "-", ""},
                               {EditItem::FindInList, "Find in &List", "Ctrl+J"},
                               {EditItem::RemoveDuplicates, "Remove Dupl&icates", "Ctrl+Shift+D"},
                               {EditItem::RemoveMissing, "Remove &Missing Files", ""}}};
    // The trailing true makes an item checkable; rows that leave it out take the default false.
    // Ctrl+V belongs to Show Player here, not to pasting.
    static const MenuDef view{"mnuViewComponents",
                              "&View",
                              {{ViewItem::ShowPlayer, "Show &Player", "Ctrl+V", true},
                               {ViewItem::AlwaysOnTop, "&Always On Top", "", true},
                               {ViewItem::ShowDetails, "Show &Details", "", true}}};
    // Sort and Sort By are items here and also menus of their own below, with the same captions.
    // Sort holds the access key S, so Shuffle uses H and Single uses I.
    static const MenuDef songs{"mnuSongsComponents",
                               "&Songs",
                               {{SongsItem::Sort, "&Sort", ""},
                                {SongsItem::Randomize, "&Randomize", ""},
                                {SongsItem::Separator, "-", ""},
                                {SongsItem::Loop, "&Loop", "", true},
                                {SongsItem::Shuffle, "S&huffle", "", true},
                                {SongsItem::Single, "S&ingle", "", true},
                                {SongsItem::SeparatorSortBy, "-", ""},
                                {SongsItem::SortBy, "Sort &By", ""}}};
    static const MenuDef sort{
        "mnuSortComponents",
        "&Sort",
        {{SortItem::Ascending, "&Ascending", ""}, {SortItem::Descending, "&Descending", ""}}};
    // Artist already has the access key A, so Album uses B.
    static const MenuDef sortBy{"mnuSortByComponents",
                                "Sort &By",
                                {{SortByItem::Title, "&Title", ""},
                                 {SortByItem::Artist, "&Artist", ""},
                                 {SortByItem::Album, "Al&bum", ""},
                                 {SortByItem::Length, "&Length", ""},
                                 {SortByItem::FileName, "&File Name", ""},
                                 {SortByItem::Path, "&Path", ""},
                                 {SortByItem::Separator, "-", ""},
                                 {SortByItem::Reverse, "&Reverse", ""}}};
    // Fields are filled by position, so a row with media keys must spell out the check mark value
    // before them, even when it is false. Play/Pause lists three media keys separated by
    // semicolons, and all of them lead to the same item. Previous uses V as its access key because
    // P belongs to Play/Pause.
    static const MenuDef playback{
        "mnuPlaybackComponents",
        "&Playback",
        {{PlaybackItem::PlayPause, "&Play/Pause", "Ctrl+P", false,
          "Media Play; Toggle Media Play/Pause; Media Pause"},
         {PlaybackItem::Stop, "&Stop", "Ctrl+.", false, "Media Stop"},
         {PlaybackItem::SeparatorSkip, "-", ""},
         {PlaybackItem::Previous, "Pre&vious", "Ctrl+Shift+Left", false, "Media Previous"},
         {PlaybackItem::Next, "&Next", "Ctrl+Shift+Right", false, "Media Next"},
         {PlaybackItem::SeparatorSeek, "-", ""},
         {PlaybackItem::SeekBack, "Seek &Back", "Alt+Left"},
         {PlaybackItem::SeekForward, "Seek &Forward", "Alt+Right"},
         {PlaybackItem::SeparatorVolume, "-", ""},
         {PlaybackItem::VolumeUp, "Volume &Up", "Alt+Up"},
         {PlaybackItem::VolumeDown, "Volume &Down", "Alt+Down"},
         {PlaybackItem::Mute, "&Mute", "Ctrl+M", true}}};
    static const MenuDef help{"mnuHelpComponents", "&Help", {{HelpItem::About, "&About...", ""}}};
    // The indexes are this menu's own and do not match the Edit menu: Remove is 20 here but 40
    // there, and Add is 30 in both. Values of PopUpItem and EditItem must not be mixed.
    static const MenuDef popUp{"mnuPopUpComponents",
                               "",
                               {{PopUpItem::MoveUp, "Move &Up", ""},
                                {PopUpItem::MoveDown, "Move &Down", ""},
                                {PopUpItem::Remove, "&Remove", ""},
                                {PopUpItem::Add, "&Add", ""}}};
    // There is no default case, so a compiler that checks switches over enums can point out a
    // newly added MenuId. PopUp leaves the switch and is returned after it, which gives the
    // function a return value on every path.
    switch (id) {
    case MenuId::File:
        return file;
    case MenuId::Edit:
        return edit;
    case MenuId::View:
        return view;
    case MenuId::Songs:
        return songs;
    case MenuId::Sort:
        return sort;
    case MenuId::SortBy:
        return sortBy;
    case MenuId::Playback:
        return playback;
    case MenuId::Help:
        return help;
    case MenuId::PopUp:
        break;
    }
    return popUp;
}

const std::vector<ToolButtonDef>& ToolbarTable() {
    // Positions count separators but image numbers do not: Add is at position 5 with image 4,
    // because the separator at 4 has no picture. The positions must agree with ToolPosition.
    // LoopMode also has image 0, so Search continues with 10 after the 9 of ToggleView. PlayPause
    // starts with the play picture; kImagePause is not used in this table.
    static const std::vector<ToolButtonDef> table{
        {1, "New", "New", ToolKind::Plain, 1},
        {2, "Open", "Open ", ToolKind::Plain, 2},
        {3, "Save", "Save", ToolKind::Plain, 3},
        {4, "", "", ToolKind::Separator, 0},
        {5, "Add", "Add Files", ToolKind::Plain, 4},
        {6, "Remove", "Remove Files", ToolKind::Plain, 5},
        {7, "Up", "Move Up", ToolKind::Plain, 6},
        {8, "Down", "Move Down", ToolKind::Plain, 7},
        {9, "Clear", "Clear", ToolKind::Plain, 8},
        {10, "", "", ToolKind::Separator, 0},
        {11, "ToggleView", "Toggle Player View", ToolKind::Plain, 9},
        {12, "LoopMode", "LoopMode", ToolKind::DropDown, 0},
        {13, "", "", ToolKind::Separator, 0},
        {14, "Search", "Search For Files", ToolKind::Plain, 10},
        {15, "", "", ToolKind::Separator, 0},
        {16, "Exit", "Exit", ToolKind::Plain, 11},
        {17, "", "", ToolKind::Separator, 0},
        {18, "Previous", "Previous", ToolKind::Plain, kImagePrevious},
        {19, "PlayPause", "Play/Pause", ToolKind::Plain, kImagePlay},
        {20, "Stop", "Stop", ToolKind::Plain, kImageStop},
        {21, "Next", "Next", ToolKind::Plain, kImageNext},
    };
    return table;
}

const std::vector<DropDownItemDef>& PlayModeDropDownTable() {
    // Shuffle can have the access key S here, unlike in the Songs menu, as this list has no Sort
    // item. Positions start at 1.
    static const std::vector<DropDownItemDef> table{
        {1, "Loop", "&Loop"}, {2, "Shuffle", "&Shuffle"}, {3, "Single", "S&ingle"}};
    return table;
}

} // namespace listora
