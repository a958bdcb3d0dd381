#pragma once

#include <vector>

namespace listora {

// One item of a menu array: its index (stepping by 10), caption with access key, shortcut
// ("" for none) and whether it carries a check mark. A caption "-" is a separator.
struct MenuItemDef {
    int index;
    const char* caption;
    const char* shortcut;
    bool checkable = false;
};

struct MenuDef {
    const char* name; // the array's name
    const char* caption;
    std::vector<MenuItemDef> items;
};

enum class MenuId { File, Edit, View, Songs, Sort, Help, PopUp };

// The Edit menu's items by name, their indexes as values.
struct EditItem {
    enum : int {
        Up = 0,
        Down = 10,
        Add = 30,
        Remove = 40,
        Search = 60,
        Clear = 70,
        Undo = 90,
        Redo = 100,
    };
};

const MenuDef& MenuTable(MenuId id);

enum class ToolKind { Plain, Separator, DropDown };

struct ToolButtonDef {
    int position; // 1-based, separators counted
    const char* key;
    const char* tooltip;
    ToolKind kind;
    int image; // 1-based image of the image list, 0 for none
};

const std::vector<ToolButtonDef>& ToolbarTable();

// The play-mode drop-down of toolbar button 12: captions and keys by position 1..3.
struct DropDownItemDef {
    int position;
    const char* key;
    const char* caption;
};

const std::vector<DropDownItemDef>& PlayModeDropDownTable();

} // namespace listora
