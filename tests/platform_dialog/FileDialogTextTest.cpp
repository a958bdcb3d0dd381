#include "FileDialogText.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace std::string_literals;

TEST(FileDialogText, ParseFilterKeepsDescriptionsAsWrittenAndSplitsPatterns) {
    struct Case {
        std::string filter;
        std::vector<FilterItem> items;
    };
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
