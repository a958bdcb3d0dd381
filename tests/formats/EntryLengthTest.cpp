// An entry longer than 32 KiB is no entry: it is counted with the lines a playlist loses, and
// what the file said about it goes with it, in every format and both path styles.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "PlaylistSize.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

// Checks the limit on an entry's length at its exact edge, in several formats and both path
// styles. Each case holds a function that builds a document from three entries; the first is as
// long as allowed, the second one byte longer and the third short. Parsing must keep the outer
// two, count the middle one as lost and leave the titles with the entries they belong to. A second
// test covers the shortened beginning by which a lost entry is named.
struct LengthCase {
    const char* name;
    const PlaylistFormat& format;
    PathStyle style;
    std::string (*document)(const std::string& a, const std::string& b, const std::string& c);
};

// The titles A, B and C follow the order of the entries, so a title that slipped to a neighbour
// can be told. The Windows case has bare paths and no titles.
const LengthCase kCases[] = {
    {"m3u", kM3u, PathStyle::Posix,
     [](const std::string& a, const std::string& b, const std::string& c) {
         return "#EXTM3U\n#EXTINF:1,A\n" + a + "\n#EXTINF:2,B\n" + b + "\n#EXTINF:3,C\n" + c + "\n";
     }},
    {"pls", kPls, PathStyle::Posix,
     [](const std::string& a, const std::string& b, const std::string& c) {
         return "[playlist]\nFile1=" + a + "\nTitle1=A\nFile2=" + b + "\nTitle2=B\nFile3=" + c +
                "\nTitle3=C\nNumberOfEntries=3\n";
     }},
    {"asx", kAsx, PathStyle::Posix,
     [](const std::string& a, const std::string& b, const std::string& c) {
         std::string asx = "<asx version=\"3.0\">\n";
         for (const auto& [entry, title] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}}) {
             asx += "<entry><title>" + std::string(title) + "</title><ref href=\"" + entry +
                    "\"/></entry>\n";
         }
         return asx + "</asx>\n";
     }},
    {"xspf", kXspf, PathStyle::Posix,
     [](const std::string& a, const std::string& b, const std::string& c) {
         std::string xspf = "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>\n";
         for (const auto& [entry, title] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}}) {
             xspf += "<track><location>" + entry + "</location><title>" + std::string(title) +
                     "</title></track>\n";
         }
         return xspf + "</trackList></playlist>\n";
     }},
    {"m3u, Windows style", kM3u, PathStyle::Windows,
     [](const std::string& a, const std::string& b, const std::string& c) {
         return a + "\r\n" + b + "\r\n" + c + "\r\n";
     }},
};

// Gives a path of exactly the wanted length: 20 bytes in the Posix style are 7 for the folder, 9
// of filling and 4 for the ending. The length must cover at least folder and ending, since the
// subtraction is unsigned.
std::string EntryOfBytes(PathStyle style, size_t bytes) {
    const std::string start = style == PathStyle::Posix ? "/music/" : "C:\\music\\";
    return start + std::string(bytes - start.size() - 4, 'x') + ".mp3";
}

TEST(EntryLengthTest, AnEntryLongerThan32KiBIsALostLineAndTakesItsDetailsAlong) {
    for (const LengthCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string longest = EntryOfBytes(c.style, kMaxEntryBytes);
        const std::string tooLong = EntryOfBytes(c.style, kMaxEntryBytes + 1);
        const std::string other = EntryOfBytes(c.style, 20);
        const ParsedPlaylist read =
            ParsePlaylist(c.document(longest, tooLong, other), c.format, c.style, "/lists/");
        EXPECT_EQ(read.entries, (std::vector<std::string>{longest, other}));
        EXPECT_EQ(read.refused, 1);
        EXPECT_EQ(read.tooLong, 1);
        // The path is plain ASCII, so its beginning is cut at 60 bytes exactly.
        EXPECT_EQ(read.firstTooLong, tooLong.substr(0, 60));
        if (c.style == PathStyle::Posix) {
            // Both checks must stop the test, as the lines after them index the list and
            // dereference its elements.
            ASSERT_EQ(read.info.size(), 2u);
            ASSERT_TRUE(read.info[0] && read.info[1]);
            EXPECT_EQ(read.info[0]->title, "A");
            EXPECT_EQ(read.info[1]->title, "C") << "the dropped entry's title went to another";
        }
    }
}

TEST(EntryLengthTest, TheNamedBeginningNeverCutsACharacterInTwo) {
    // "é" is two bytes; the 60th byte would fall inside the 30th.
    std::string entry = "/";
    for (int i = 0; i < 40; ++i) {
        entry += "\xC3\xA9";
    }
    // The slash and 29 whole characters make 1 + 29 * 2 = 59 bytes.
    EXPECT_EQ(BeginningOf(entry), entry.substr(0, 59));
    EXPECT_EQ(BeginningOf("/short.mp3"), "/short.mp3");
}

} // namespace
