#pragma once

#include <vector>

namespace listora {

// One item of a menu array: its index (stepping by 10), caption with access key, shortcut
// ("" for none) and whether it carries a check mark. A caption "-" is a separator.
struct MenuItemSpec {
    int index;
    const char* caption;
    const char* shortcut;
    bool checkable = false;
};

struct MenuSpec {
    const char* name; // the array's name
    const char* caption;
    std::vector<MenuItemSpec> items;
};

enum class MenuId { File, Edit, View, Songs, Sort, Help, PopUp };

const MenuSpec& MenuTable(MenuId id);

enum class ToolKind { Plain, Separator, DropDown };

struct ToolButtonSpec {
    int position; // 1-based, separators counted
    const char* key;
    const char* tooltip;
    ToolKind kind;
    int image; // 1-based image of the image list, 0 for none
};

const std::vector<ToolButtonSpec>& ToolbarTable();

// The play-mode drop-down of toolbar button 12: captions and keys by position 1..3.
struct DropDownItemSpec {
    int position;
    const char* key;
    const char* caption;
};

const std::vector<DropDownItemSpec>& PlayModeDropDownTable();

} // namespace listora
