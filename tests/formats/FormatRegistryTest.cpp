// The list of formats: what names each one, and what the dialogs, messages and desktop file
// take from it.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <set>

using namespace listora;
using namespace listora::test;

TEST(FormatRegistry, EveryEndingNamesOneFormatInAnyLetterCaseOnTheHost) {
    std::set<std::string_view> endings;
    for (const PlaylistFormat* format : FormatsOf(PathStyle::Posix)) {
        SCOPED_TRACE(std::string(format->Name()));
        EXPECT_FALSE(format->MimeTypes().empty());
        for (const std::string_view ending : format->Endings()) {
            // The set spans all the formats, so the insertion fails as soon as a second format, or
            // the same one again, claims an ending.
            EXPECT_TRUE(endings.insert(ending).second) << ending << " twice";
            EXPECT_EQ(&FormatByEnding(ending), format);
            std::string upper = "/l/List." + std::string(ending);
            for (char& c : upper) {
                // std::toupper is undefined for negative values other than EOF, hence the step
                // through unsigned char.
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(FormatOfPath("/l/list." + std::string(ending), PathStyle::Posix), format);
            EXPECT_EQ(FormatOfPath(upper, PathStyle::Posix), format);
        }
    }
    // The complete set catches an ending that was added or dropped, which the checks inside the
    // loop would let pass.
    EXPECT_EQ(endings, (std::set<std::string_view>{"m3u", "m3u8", "pls", "asx", "xspf"}));
}

// The order of the names matters too, as the endings text lists them in the same order. The last
// check hands over kXspf directly: the style refuses it even when no lookup by path stands in
// between.
TEST(FormatRegistry, TheWindowsStyleKnowsTheThreeFormatsOfOld) {
    std::vector<std::string_view> names;
    for (const PlaylistFormat* format : FormatsOf(PathStyle::Windows)) {
        names.push_back(format->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"M3U", "PLS", "ASX"}));
    EXPECT_EQ(EndingsText(PathStyle::Windows), ".m3u, .pls or .asx");
    EXPECT_EQ(EndingsText(PathStyle::Posix), ".m3u, .m3u8, .pls, .asx or .xspf");
    EXPECT_THROW(ParsePlaylist("<playlist/>", kXspf, PathStyle::Windows), RuntimeError);
}

// Label and pattern alternate between bars. The whole strings are compared, so "Files (*.pls)"
// when opening and "Files(*.pls)" when saving have to stay different.
TEST(FormatRegistry, TheWindowsStyleKeepsTheProgramsOwnDialogFilters) {
    // Blanks and all; the host's filters are checked through the editor's dialogs.
    EXPECT_EQ(OpenFilter(PathStyle::Windows),
              "All Supported Types |*.asx;*.m3u;*.pls|Play List Files (*.m3u)|*.m3u|"
              "Play List Files (*.pls)|*.pls|Play List Files (*.asx)|*.asx|");
    EXPECT_EQ(SaveFilter(PathStyle::Windows),
              "Play List Files (*.m3u)|*.m3u|Play List Files(*.pls)|*.pls|"
              "Play List Files(*.asx)|*.asx|All Files (*.*)|*.*|");
}

// Comparing vectors fixes the order as well, so a new type has to be entered here at its exact
// place.
TEST(FormatRegistry, TheDesktopFileListsEveryMimeType) {
    EXPECT_EQ(AllMimeTypes(),
              (std::vector<std::string_view>{"audio/x-mpegurl", "audio/mpegurl",
                                             "application/vnd.apple.mpegurl", "audio/x-scpls",
                                             "audio/x-ms-asx", "video/x-ms-asf", "video/x-ms-asx",
                                             "application/xspf+xml"}));
}

TEST(FormatRegistry, AnEndingNoFormatHasFailsToNameTheOnesThatDo) {
    // An unknown ending throws here, whereas FormatOfPath returns null for one.
    EXPECT_THROW(FormatByEnding("txt"), RuntimeError);
    try {
        WritableFormatOfPath("/l/list.txt", PathStyle::Posix);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::BadFileName);
        EXPECT_NE(error.Description().find(".m3u, .m3u8, .pls, .asx or .xspf"), std::string::npos)
            << error.Description();
    }
}
