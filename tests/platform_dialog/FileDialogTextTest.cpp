/*
 * Checks the text work behind the file dialogs on made-up filters, folders and names, with no
 * window involved. ParseFilter turns a bar-separated filter into descriptions with patterns,
 * SelectionText joins a folder and the picked names into one result, and NameWithChosenEnding
 * completes a name from the items ParseFilter gave.
 */
#include "FileDialogText.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace std::string_literals;

TEST(FileDialogText, ParseFilterKeepsDescriptionsAsWrittenAndSplitsPatterns) {
    struct Case {
        std::string filter;
        std::vector<FilterItem> items;
    };
    // Descriptions and patterns alternate between bars, and a bar at the end is optional. A
    // description without patterns after it, such as Orphan, is dropped, and so are empty patterns
    // between semicolons. The pattern *.* becomes *, which also matches names without a dot.
    const Case cases[] = {
        {"All Supported Types |*.asx;*.m3u;*.pls|Play List Files (*.m3u)|*.m3u|"
         "Play List Files (*.pls)|*.pls|",
         {{"All Supported Types ", {"*.asx", "*.m3u", "*.pls"}},
          {"Play List Files (*.m3u)", {"*.m3u"}},
          {"Play List Files (*.pls)", {"*.pls"}}}},
        // A blank after a bar belongs to the next description.
        {"All Media Files |*.avi;*.mp3| Avi Files(*.avi)|*.avi|",
         {{"All Media Files ", {"*.avi", "*.mp3"}}, {" Avi Files(*.avi)", {"*.avi"}}}},
        {"Play List Files(*.pls)|*.pls|All Files (*.*)|*.*|",
         {{"Play List Files(*.pls)", {"*.pls"}}, {"All Files (*.*)", {"*"}}}},
        {"Lists|*.m3u", {{"Lists", {"*.m3u"}}}},
        {"Lists|*.m3u|Orphan", {{"Lists", {"*.m3u"}}}},
        {"Lists|;*.m3u;;*.pls;|", {{"Lists", {"*.m3u", "*.pls"}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(ParseFilter(c.filter), c.items);
    }
}

TEST(FileDialogText, SelectionTextGivesOnePathOrTheFolderAndNulSeparatedNames) {
    struct Case {
        PathStyle style;
        std::string folder;
        std::vector<std::string> names;
        std::string text;
    };
    const Case cases[] = {
        {PathStyle::Posix, "/home/u/Music", {"a.mp3"}, "/home/u/Music/a.mp3"},
        {PathStyle::Posix, "/", {"a.mp3"}, "/a.mp3"},
        {PathStyle::Posix, "/home/u/Music", {"a.mp3", "b c.wav"}, "/home/u/Music\0a.mp3\0b c.wav"s},
        {PathStyle::Posix, "/", {"a.mp3", "b.mp3", "c.mp3"}, "/\0a.mp3\0b.mp3\0c.mp3"s},
        {PathStyle::Windows, "C:\\Music", {"a.mp3"}, "C:\\Music\\a.mp3"},
        {PathStyle::Windows, "C:\\", {"a.mp3", "b.mp3"}, "C:\\\0a.mp3\0b.mp3"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(SelectionText(c.folder, c.names, c.style), c.text);
    }
}

TEST(FileDialogText, ANameWithoutAnOfferedEndingTakesTheChosenOne) {
    const std::vector<FilterItem> save =
        ParseFilter("Play List Files (*.m3u)|*.m3u|Play List Files(*.pls)|*.pls|"
                    "Play List Files(*.asx)|*.asx|All Files (*.*)|*.*|");
    struct Case {
        std::string name;
        int chosen;
        std::string named;
    };
    // chosen counts the filter's items from 0. What follows the last dot counts as an ending only
    // if the filter offers it: .v2 is not offered, so Mix.v2 becomes Mix.v2.m3u, while Mix.pls
    // keeps its own ending under choice 0.
    const Case cases[] = {
        {"Saved Mix", 0, "Saved Mix.m3u"},
        {"Saved Mix", 2, "Saved Mix.asx"},
        {"/home/u/Lists/Saved Mix", 1, "/home/u/Lists/Saved Mix.pls"},
        {"Mix.v2", 0, "Mix.v2.m3u"},
        // An ending the filter offers stays, in any letter case, whichever choice is chosen.
        {"Mix.pls", 0, "Mix.pls"},
        {"Mix.ASX", 1, "Mix.ASX"},
        // "All Files" stands for no ending; an empty name or an unknown choice is left alone.
        {"Saved Mix", 3, "Saved Mix"},
        {"", 0, ""},
        {"Saved Mix", 7, "Saved Mix"},
        {"Saved Mix", -1, "Saved Mix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + std::to_string(c.chosen));
        EXPECT_EQ(NameWithChosenEnding(c.name, save, c.chosen), c.named);
    }
    // A choice of several endings names none of them.
    const std::vector<FilterItem> open = ParseFilter("All Supported Types |*.asx;*.m3u;*.pls|");
    EXPECT_EQ(NameWithChosenEnding("Saved Mix", open, 0), "Saved Mix");
}
