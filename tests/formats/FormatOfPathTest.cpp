#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(FormatOfPath, TheLastThreeCharactersNameTheFormatCaseSensitively) {
    struct Case {
        const char* path;
        std::optional<PlaylistFormat> format;
    };
    const Case cases[] = {
        {"C:\\Music\\list.m3u", PlaylistFormat::M3u},
        {"/home/u/list.pls", PlaylistFormat::Pls},
        {"list.asx", PlaylistFormat::Asx},
        {"m3u", PlaylistFormat::M3u},     // exactly three characters
        {"listm3u", PlaylistFormat::M3u}, // there is no test for the dot
        {"list.xm3u", PlaylistFormat::M3u},
        {"list.M3U", std::nullopt}, // upper case is unrecognised
        {"list.Pls", std::nullopt},
        {"list.ASX", std::nullopt},
        {"list.m3u8", std::nullopt},
        {"list.txt", std::nullopt},
        {"list.m3u ", std::nullopt}, // nothing trimmed
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FormatOfPath(c.path), c.format);
    }
}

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
    EXPECT_EQ(WritableFormatOfPath("a.pls"), PlaylistFormat::Pls);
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
