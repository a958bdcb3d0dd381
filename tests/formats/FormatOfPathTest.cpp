/*
 * Checks which format a path's ending selects when the caller passes no path style. FormatOfPath
 * answers an ending it does not know with a null pointer and throws only when the path is too
 * short to have one; WritableFormatOfPath turns both cases into an error. Formats are compared by
 * address, so a lookup has to hand back the very objects the kit's references are bound to.
 */
#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

TEST(FormatOfPath, TheLastThreeCharactersNameTheFormatCaseSensitively) {
    struct Case {
        const char* path;
        const PlaylistFormat* format;
    };
    const Case cases[] = {
        {"C:\\Music\\list.m3u", &kM3u},
        {"/home/u/list.pls", &kPls},
        {"list.asx", &kAsx},
        {"m3u", &kM3u},     // exactly three characters
        {"listm3u", &kM3u}, // there is no test for the dot
        {"list.xm3u", &kM3u},
        {"list.M3U", nullptr}, // upper case is unrecognised
        {"list.Pls", nullptr},
        {"list.ASX", nullptr},
        {"list.m3u8", nullptr},
        {"list.xspf", nullptr}, // the Windows style knows the three formats only
        {"list.txt", nullptr},
        {"list.m3u ", nullptr}, // nothing trimmed
        {"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FormatOfPath(c.path), c.format);
    }
}

// Too short is a different outcome from unknown: "abc" in the table above gives null, while "ab"
// throws.
TEST(FormatOfPath, APathShorterThanThreeCharactersFails) {
    for (const char* path : {"", "a", "ab"}) {
        SCOPED_TRACE(path);
        try {
            FormatOfPath(path);
            FAIL() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::InvalidProcedureCall);
        }
    }
}

TEST(WritableFormatOfPath, RefusesEveryOtherEndingNamingTheThree) {
    EXPECT_EQ(&WritableFormatOfPath("a.pls"), &kPls);
    // FormatOfPath meets "" and "ab" with InvalidProcedureCall; here they must give BadFileName
    // like the other endings.
    for (const char* path : {"", "ab", "list.M3U", "list.txt", "list"}) {
        SCOPED_TRACE(path);
        try {
            WritableFormatOfPath(path);
            FAIL() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::BadFileName);
            for (const char* ending : {".m3u", ".pls", ".asx"}) {
                EXPECT_NE(error.Description().find(ending), std::string::npos) << ending;
            }
        }
    }
}
