// The Add dialog's filter: "All Media Files" shows every file the player plays.
#include "AddDialogFilter.h"
#include "FileDialogText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace listora;

TEST(AddDialogFilter, AllMediaFilesOnTheHostAddsWhatThePlayerPlaysAndTheOtherChoicesStay) {
    const std::vector<FilterItem> classic = ParseFilter(AddDialogFilter(PathStyle::Windows));
    const std::vector<FilterItem> host = ParseFilter(AddDialogFilter(PathStyle::Posix));
    // The sizes are asserted, not just expected, because the indexing and iterator steps below
    // would run past the end of a shorter list.
    ASSERT_EQ(classic.size(), 10U);
    ASSERT_EQ(host.size(), 10U);
    EXPECT_EQ(classic[0].patterns,
              (std::vector<std::string>{"*.avi", "*.mp3", "*.dat", "*.wav", "*.mpg", "*.wma",
                                        "*.wmv", "*.mid", "*.rmi", "*.asf"}));
    EXPECT_EQ(host[0].description, "All Media Files ");
    for (const std::string& pattern : classic[0].patterns) {
        // Each classic ending must still be there, wherever it stands in the host's list.
        EXPECT_NE(std::count(host[0].patterns.begin(), host[0].patterns.end(), pattern), 0)
            << pattern;
    }
    for (const char* ending :
         {"ogg", "oga", "opus", "flac", "m4a", "aac", "mp4", "m4v", "mkv", "webm", "mov", "ogv"}) {
        // Exactly one match, so an added ending that is listed twice fails as well as a missing
        // one.
        EXPECT_EQ(std::count(host[0].patterns.begin(), host[0].patterns.end(),
                             std::string("*.") + ending),
                  1)
            << ending;
    }
    // Compares items 1 to 9 pairwise; the host range has no end of its own and relies on the equal
    // sizes asserted above.
    EXPECT_TRUE(std::equal(classic.begin() + 1, classic.end(), host.begin() + 1));
}
