#include "Wildcard.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesTheWholeName) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(WildcardPattern(c.pattern).Matches(c.name), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    ::testing::Values(
        // A bare word is a whole name, in any letter case, and not the word plus an ending.
        WildcardCase{"song", "song", true}, WildcardCase{"song", "SoNG", true},
        WildcardCase{"song", "song.mp3", false}, WildcardCase{"song", "my song", false},
        // Between asterisks a word is found anywhere in the name.
        WildcardCase{"*song*", "My SONG list.mp3", true}, WildcardCase{"*song*", "song", true},
        WildcardCase{"*song*", "sonG", true}, WildcardCase{"*song*", "snog.mp3", false},
        // Endings.
        WildcardCase{"*.mp3", "a.MP3", true}, WildcardCase{"*.MP3", "a.mp3", true},
        WildcardCase{"*.mp3", "a.mp3.txt", false}, WildcardCase{"*.mp3", "mp3", false},
        WildcardCase{"*.mp3", ".mp3", true},
        // A question mark is exactly one character, also one written in several bytes.
        WildcardCase{"?.mp3", "a.mp3", true}, WildcardCase{"?.mp3", "ab.mp3", false},
        WildcardCase{"?.mp3", ".mp3", false}, WildcardCase{"?.mp3", "\xC3\xA9.mp3", true},
        WildcardCase{"a?c", "a\377c", true},
        // Letter case beyond ASCII.
        WildcardCase{"\xC3\x89T\xC3\x89*", "\xC3\xA9t\xC3\xA9 2024.ogg", true},
        // The last asterisk takes more characters after a false start.
        WildcardCase{"a*b*c", "aXbYbZc", true}, WildcardCase{"a*b*c", "aXbYbZ", false},
        WildcardCase{"*ab", "aab", true}, WildcardCase{"**", "", true},
        WildcardCase{"*", "anything at all", true},
        // Other characters, brackets included, stand for themselves.
        WildcardCase{"[a].mp3", "[a].mp3", true}, WildcardCase{"[a].mp3", "a.mp3", false},
        WildcardCase{"a\\b", "a\\b", true}));

} // namespace
} // namespace listora
