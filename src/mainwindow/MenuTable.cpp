#include "MenuTable.h"

namespace listora {

const MenuDef& MenuTable(MenuId id) {
    static const MenuDef file{"mnuFileComponents",
                              "&File",
                              {{0, "&New", "Ctrl+N"},
                               {10, "&Open...", "Ctrl+O"},
                               {20, "&Save", "Ctrl+S"},
                               {30, "Save &As...", ""},
                               {40, "-", ""},
                               {50, "&Close", "Ctrl+X"}}};
    static const MenuDef edit{"mnuEditComponents",
                              "&Edit",
                              {{0, "&Up", "Ctrl+U"},
                               {10, "&Down", "Ctrl+D"},
                               {20, "-", ""},
                               {30, "&Add", "Ctrl+A"},
                               {40, "&Remove", "Ctrl+R"},
                               {50, "-", ""},
                               {60, "&Search...", "Ctrl+F"},
                               {70, "&Clear", "Ctrl+C"},
                               {80, "-", ""},
                               {90, "&Undo", "Ctrl+Z"},
                               {100, "Re&do", "Ctrl+Y"}}};
    static const MenuDef view{
        "mnuViewComponents",
        "&View",
        {{0, "Show &Player", "Ctrl+V", true}, {10, "&Always On Top", "", true}}};
    static const MenuDef songs{"mnuSongsComponents",
                               "&Songs",
                               {{0, "&Sort", ""},
                                {10, "&Randomize", ""},
                                {20, "-", ""},
                                {30, "&Loop", "", true},
                                {40, "S&huffle", "", true},
                                {50, "S&ingle", "", true}}};
    static const MenuDef sort{
        "mnuSortComponents", "&Sort", {{0, "&Ascending", ""}, {10, "&Descending", ""}}};
    static const MenuDef help{"mnuHelpComponents", "&Help", {{0, "&About...", ""}}};
    static const MenuDef popUp{
        "mnuPopUpComponents",
        "",
        {{0, "Move &Up", ""}, {10, "Move &Down", ""}, {20, "&Remove", ""}, {30, "&Add", ""}}};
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
    case MenuId::Help:
        return help;
    case MenuId::PopUp:
        break;
    }
    return popUp;
}

const std::vector<ToolButtonDef>& ToolbarTable() {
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
    };
    return table;
}

const std::vector<DropDownItemDef>& PlayModeDropDownTable() {
    static const std::vector<DropDownItemDef> table{
        {1, "Loop", "&Loop"}, {2, "Shuffle", "&Shuffle"}, {3, "Single", "S&ingle"}};
    return table;
}

} // namespace listora
