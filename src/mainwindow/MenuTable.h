#pragma once

#include <vector>

namespace listora {

// One item of a menu array: its index (stepping by 10), caption with access key, shortcut
// ("" for none) and whether it carries a check mark. A caption "-" is a separator. Media keys
// ("Media Play; Media Next", as key names) reach the item too without being shown.
struct MenuItemDef {
    int index;
    const char* caption;
    const char* shortcut;
    bool checkable = false;
    const char* mediaKeys = "";
};

struct MenuDef {
    const char* name; // the array's name
    const char* caption;
    std::vector<MenuItemDef> items;
};

enum class MenuId { File, Edit, View, Songs, Sort, SortBy, Playback, Help, PopUp };

// Each menu's items by name, their indexes as values.
struct FileItem {
    enum : int { New = 0, Open = 10, Save = 20, SaveAs = 30, Separator = 40, Close = 50 };
};

struct EditItem {
    enum : int {
        Up = 0,
        Down = 10,
        SeparatorAdd = 20,
        Add = 30,
        Remove = 40,
        SeparatorSearch = 50,
        Search = 60,
        Clear = 70,
        SeparatorUndo = 80,
        Undo = 90,
        Redo = 100,
        SeparatorFind = 110,
        FindInList = 120,
        RemoveDuplicates = 130,
        RemoveMissing = 140,
    };
};

struct ViewItem {
    enum : int { ShowPlayer = 0, AlwaysOnTop = 10, ShowDetails = 20 };
};

struct SongsItem {
    enum : int {
        Sort = 0,
        Randomize = 10,
        Separator = 20,
        Loop = 30,
        Shuffle = 40,
        Single = 50,
        SeparatorSortBy = 60,
        SortBy = 70,
    };
};

struct SortItem {
    enum : int { Ascending = 0, Descending = 10 };
};

// Songs > Sort By: a key each, then turning the list end to end.
struct SortByItem {
    enum : int {
        Title = 0,
        Artist = 10,
        Album = 20,
        Length = 30,
        FileName = 40,
        Path = 50,
        Separator = 60,
        Reverse = 70
    };
};

struct PlaybackItem {
    enum : int {
        PlayPause = 0,
        Stop = 10,
        SeparatorSkip = 20,
        Previous = 30,
        Next = 40,
        SeparatorSeek = 50,
        SeekBack = 60,
        SeekForward = 70,
        SeparatorVolume = 80,
        VolumeUp = 90,
        VolumeDown = 100,
        Mute = 110,
    };
};

// How far Seek Back and Seek Forward move, in milliseconds.
inline constexpr int kSeekStepMs = 10000;

struct HelpItem {
    enum : int { About = 0 };
};

struct PopUpItem {
    enum : int { MoveUp = 0, MoveDown = 10, Remove = 20, Add = 30 };
};

const MenuDef& MenuTable(MenuId id);

enum class ToolKind { Plain, Separator, DropDown };

// The transport buttons' pictures, after the image list's eleven.
enum ToolImage : int {
    kImagePrevious = 12,
    kImagePlay = 13,
    kImagePause = 14,
    kImageStop = 15,
    kImageNext = 16,
    kImageCount = kImageNext,
};

struct ToolButtonDef {
    int position; // 1-based, separators counted
    const char* key;
    const char* tooltip;
    ToolKind kind;
    int image; // 1-based image of the image list, 0 for none
};

const std::vector<ToolButtonDef>& ToolbarTable();

// The toolbar's buttons by name, their 1-based positions as values (separators at 4, 10, 13, 15
// and 17).
struct ToolPosition {
    enum : int {
        New = 1,
        Open = 2,
        Save = 3,
        Add = 5,
        Remove = 6,
        Up = 7,
        Down = 8,
        Clear = 9,
        ToggleView = 11,
        LoopMode = 12,
        Search = 14,
        Exit = 16,
        Previous = 18,
        PlayPause = 19,
        Stop = 20,
        Next = 21,
    };
};

// The play-mode drop-down of toolbar button 12: captions and keys by position 1..3.
struct DropDownItemDef {
    int position;
    const char* key;
    const char* caption;
};

const std::vector<DropDownItemDef>& PlayModeDropDownTable();

} // namespace listora
