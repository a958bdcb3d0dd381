// Playlists as other programs write them: percent-encoded relative paths, names in Latin-1,
// blanks around values, PLS keys out of order, ASX references to other playlists and the
// reference-list form of ASX. What each opens into, and what a save writes back.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"

#include <gtest/gtest.h>

#include <set>

using namespace listora;
using namespace listora::test;

namespace {

constexpr auto P = PathStyle::Posix;

// A file system that holds exactly these files.
FileProbe Holding(std::set<std::string> files) {
    // The set moves into the returned function, so a probe owns its files. Paths are matched byte
    // for byte: the Latin-1 and the UTF-8 spelling of one name are two different files here.
    return [files = std::move(files)](const std::string& path) { return files.contains(path); };
}

// Says no to every path, which keeps the result independent of the machine the tests run on.
const FileProbe kNoFiles = Holding({});

} // namespace

TEST(HostForms, PercentEncodedRelativePathsNameTheirFiles) {
    const std::string folder = "/home/u/Music/";
    const std::string bytes = "#EXTM3U\n"
                              "#EXTINF:200,Artist - Song\n"
                              "My%20Album/01%20-%20Song.wav\n"
                              "100%25%20pure.wav\n"
                              "../Other/caf%C3%A9.mp3\n"
                              "literal%20name.wav\n";
    // A file named with the escapes as written is taken as it is.
    const FileProbe disk = Holding({folder + "literal%20name.wav"});
    // The probe knows only the file with the literal escapes. That one keeps its "%20"; the others
    // are decoded although no such file is found, so "100%25%20pure.wav" becomes "100% pure.wav"
    // and "../Other/" climbs out of the folder.
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kM3u, P, folder, disk);
    EXPECT_EQ(parsed.entries, (std::vector<std::string>{
                                  folder + "My Album/01 - Song.wav", folder + "100% pure.wav",
                                  "/home/u/Other/caf\xC3\xA9.mp3", folder + "literal%20name.wav"}));
    EXPECT_EQ(parsed.form.paths, PathForm::Relative);
    // The entries hold decoded full paths, yet the same folder gives back the original escapes.
    // The spelling each entry came in therefore has to travel with it, beside the path.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, folder), bytes);
    // Saved elsewhere, the paths are written for that folder, as plain paths.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/home/u/"),
              "#EXTM3U\n#EXTINF:200,Artist - Song\nMusic/My Album/01 - Song.wav\n"
              "Music/100% pure.wav\nOther/caf\xC3\xA9.mp3\nMusic/literal%20name.wav\n");
    // Other formats keep the form the entries came in, too.
    EXPECT_EQ(ParsePlaylist(RenderPlaylist(parsed, kPls, P, folder), kPls, P, folder, disk).entries,
              parsed.entries);
}

TEST(HostForms, ALatin1PlaylistFindsTheUtf8NamesOfItsFiles) {
    const std::string bytes = "/m/caf\xE9.mp3\n"      // the file is named in UTF-8
                              "/m/\xE6\xF8\xE5.wav\n" // the file is named in Latin-1
                              "/m/gone\xE9.mp3\n"     // no file either way
                              "r\xE9l.mp3\n";         // relative, named in UTF-8
    // The byte E9 is the Latin-1 form of the letter that UTF-8 writes as C3 A9. The first and last
    // names exist only in the UTF-8 form and are converted. The second exists as written and
    // stays. The third exists in neither form, so its bytes are left alone: conversion needs a
    // file that proves it.
    const FileProbe disk =
        Holding({"/m/caf\xC3\xA9.mp3", "/m/\xE6\xF8\xE5.wav", "/m/r\xC3\xA9l.mp3"});
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kM3u, P, "/m/", disk);
    EXPECT_EQ(parsed.entries, (std::vector<std::string>{"/m/caf\xC3\xA9.mp3", "/m/\xE6\xF8\xE5.wav",
                                                        "/m/gone\xE9.mp3", "/m/r\xC3\xA9l.mp3"}));
    // Written back as they came.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/m/"), bytes);
}

TEST(HostForms, BlanksAroundValuesAreNoPartOfTheEntry) {
    struct Case {
        const char* name;
        const PlaylistFormat& format;
        std::string bytes;
        std::vector<std::string> entries;
        std::vector<std::string> titles;
    };
    // Blanks at both ends of a value go, and in an ASX reference so do a line break and the
    // indentation after it. "long/", a break, six blanks and "path.mp3" join to "long/path.mp3"
    // with nothing put in between.
    const Case cases[] = {
        {"indented M3U",
         kM3u,
         " \t/a.mp3\t\n   http://h.example/b \n",
         {"/a.mp3", "http://h.example/b"},
         {"", ""}},
        {"PLS key and value",
         kPls,
         "[playlist]\n File1 = http://host.example/a.wav \n\tTitle1 =  A  \n",
         {"http://host.example/a.wav"},
         {"A"}},
        {"ASX href with line breaks",
         kAsx,
         "<asx><entry><ref href=\"http://host.example/a.mp3\n\"/></entry>"
         "<entry><ref href=\"\r\n  http://host.example/long/\n      path.mp3 \"/></entry></asx>",
         {"http://host.example/a.mp3", "http://host.example/long/path.mp3"},
         {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no files on the disk, the trimming cannot lean on a probe finding the shorter name.
        const ParsedPlaylist parsed = ParsePlaylist(c.bytes, c.format, P, "/", kNoFiles);
        EXPECT_EQ(parsed.entries, c.entries);
        EXPECT_EQ(OpenedOf(parsed).titles, c.titles);
        EXPECT_EQ(parsed.refused, 0);
        // What is written reads back the same: no line break, no blank to carry along.
        EXPECT_EQ(
            ParsePlaylist(RenderPlaylist(parsed, c.format, P, "/"), c.format, P, "/", kNoFiles)
                .entries,
            c.entries);
    }
}

// A key belongs to the entry with its number, not to the line above it, and gaps in the numbers
// are allowed. Files 4, 3 and 1 therefore open as /a.mp3, /c.mp3, /d.mp3, and the first has no
// title because there is no Title1.
TEST(HostForms, PlsEntriesStandInTheOrderOfTheirNumbersWithTheKeysOfTheirNumber) {
    const std::string bytes = "[playlist]\n"
                              "File4=/d.mp3\n"
                              "Title4=D\n"
                              "File3=/c.mp3\n"
                              "Title3=C\n"
                              "Album3=Third\n"
                              "File1=/a.mp3\n"
                              "X-Generator=someprog\n"
                              "NumberOfEntries=3\n"
                              "Version=2\n"
                              "[extra]\n"
                              "Key=Value\n";
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kPls, P, "/");
    EXPECT_EQ(parsed.entries, (std::vector<std::string>{"/a.mp3", "/c.mp3", "/d.mp3"}));
    EXPECT_EQ(OpenedOf(parsed).titles, (std::vector<std::string>{"", "C", "D"}));
    EXPECT_EQ(parsed.refused, 0);
    // Writing closes the gaps: number 3 becomes 2 and takes Title3 and Album3 along, number 4
    // becomes 3. Keys without a number follow the entries, the writer puts its own count and
    // version after them, and the foreign section comes last.
    EXPECT_EQ(RenderPlaylist(parsed, kPls, P, "/"),
              "[playlist]\nFile1=/a.mp3\nFile2=/c.mp3\nTitle2=C\nAlbum2=Third\nFile3=/d.mp3\n"
              "Title3=D\nX-Generator=someprog\nNumberOfEntries= 3 \nCashedInfo=1\nVersion=2\n"
              "[extra]\nKey=Value\n");
    // In another format the keys the program does not show stay behind.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/"),
              "#EXTM3U\n/a.mp3\n#EXTINF:-1,C\n/c.mp3\n#EXTINF:-1,D\n/d.mp3\n");
}

TEST(HostForms, AKeptRelativeNameThatBeginsWithAHashIsNoCommentInM3u) {
    const std::string bytes = "[playlist]\nFile1=#1 hit.mp3\nFile2=Album/#2.mp3\n";
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kPls, P, "/music/", kNoFiles);
    // The rest compares against these entries, so the test stops here if they are wrong.
    ASSERT_EQ(parsed.entries,
              (std::vector<std::string>{"/music/#1 hit.mp3", "/music/Album/#2.mp3"}));
    const std::string m3u = RenderPlaylist(parsed, kM3u, P, "/music/");
    // Only the name whose first character is "#" gets the "./" in front. In "Album/#2.mp3" the
    // hash is inside the line and cannot start a comment.
    EXPECT_EQ(m3u, "./#1 hit.mp3\nAlbum/#2.mp3\n");
    EXPECT_EQ(ParsePlaylist(m3u, kM3u, P, "/music/", kNoFiles).entries, parsed.entries);
    // The PLS file itself is written back as it was.
    EXPECT_NE(RenderPlaylist(parsed, kPls, P, "/music/").find("File1=#1 hit.mp3\n"),
              std::string::npos);
}

TEST(HostForms, AsxReferencesToOtherPlaylistsAreEntriesAndStayReferences) {
    const std::string bytes = "<ASX version=\"3.0\">\r\n"
                              "  <TITLE>Radio</TITLE>\r\n"
                              "  <ENTRYREF HREF=\"http://radio.example/more.asx\" />\r\n"
                              "  <ENTRY CLIENTSKIP=\"no\">\r\n"
                              "    <REF HREF=\"mms://radio.example/live\" />\r\n"
                              "    <AUTHOR>Radio Co</AUTHOR>\r\n"
                              "    <PARAM NAME=\"Prebuffer\" VALUE=\"true\" />\r\n"
                              "  </ENTRY>\r\n"
                              "</ASX>\r\n";
    // An ENTRYREF becomes an entry like any other, but its kind has to be remembered: the address
    // alone would not tell the writer to put out EntryRef again.
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kAsx, P, "/");
    EXPECT_EQ(parsed.entries, (std::vector<std::string>{"http://radio.example/more.asx",
                                                        "mms://radio.example/live"}));
    EXPECT_EQ(parsed.refused, 0);
    EXPECT_EQ(parsed.form.title, "Radio");
    const std::string written = RenderPlaylist(parsed, kAsx, P, "/");
    // The tags the writer knows come out in its own spelling and without indentation, and the
    // attribute on ENTRY is not repeated. AUTHOR and PARAM are carried along in their original
    // letters and stay inside their entry. The CR LF line ends are taken over from the input.
    EXPECT_EQ(written, "<Asx Version = \"3\" >\r\n"
                       "<Title>Radio</Title>\r\n"
                       "<EntryRef href = \"http://radio.example/more.asx\"/>\r\n"
                       "<Entry>\r\n"
                       "<Ref href = \"mms://radio.example/live\"/>\r\n"
                       "<AUTHOR>Radio Co</AUTHOR>\r\n"
                       "<PARAM NAME=\"Prebuffer\" VALUE=\"true\" />\r\n"
                       "</Entry>\r\n"
                       "</ASX>\r\n");
    // After the first rewriting the text is stable: reading and writing it once more changes
    // nothing, so repeated saves do not drift.
    EXPECT_EQ(RenderPlaylist(ParsePlaylist(written, kAsx, P, "/"), kAsx, P, "/"), written);
}

TEST(HostForms, TheReferenceListFormOfAsxIsReadAndWrittenAsSuch) {
    const std::string bytes = "[Reference]\r\n"
                              "Ref2=http://wm2.example/a.asf?MSWMExt=.asf\r\n"
                              "Ref1=http://wm.example/a.asf?MSWMExt=.asf\r\n";
    // The same format object reads both forms of ASX, so the text itself decides. Entries follow
    // their numbers: Ref1 comes first although it stands on the last line.
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kAsx, P, "/");
    EXPECT_EQ(parsed.entries, (std::vector<std::string>{"http://wm.example/a.asf?MSWMExt=.asf",
                                                        "http://wm2.example/a.asf?MSWMExt=.asf"}));
    EXPECT_EQ(parsed.refused, 0);
    // kAsx is passed for this form too, so the writer has to learn from the parsed playlist that
    // it was a reference list.
    EXPECT_EQ(RenderPlaylist(parsed, kAsx, P, "/"),
              "[Reference]\r\nRef1=http://wm.example/a.asf?MSWMExt=.asf\r\n"
              "Ref2=http://wm2.example/a.asf?MSWMExt=.asf\r\n");
    // Lines it cannot take are counted.
    EXPECT_EQ(ParsePlaylist("[Reference]\nRef1=/a.mp3\nBanner=x\n", kAsx, P, "/").refused, 1);
}

// The count is in lines of the source, not in tags. The open comment runs to the end of the text
// and costs its own line and "</asx>", which makes 2; the open author tag costs 1. In the last
// check the opening repeat tag covers two lines and its closing tag a third, which makes 3, while
// the entry between them is not counted.
TEST(HostForms, AsxMarkupNeverClosedIsCountedNotKept) {
    // Kept, it would take in what the program writes after it.
    const std::pair<std::string, int> tails[] = {
        {"<!-- never closed\n</asx>\n", 2}, // the comment takes the last line with it
        {"<author>never closed\n</asx>\n", 1},
    };
    for (const auto& [tail, lost] : tails) {
        SCOPED_TRACE(tail);
        const ParsedPlaylist parsed =
            ParsePlaylist("<asx>\n<entry><ref href=\"/a.mp3\"/></entry>\n" + tail, kAsx, P, "/");
        // The entry stands before the broken markup and must survive it.
        EXPECT_EQ(parsed.entries, std::vector<std::string>{"/a.mp3"});
        EXPECT_EQ(parsed.refused, lost);
        const std::string written = RenderPlaylist(parsed, kAsx, P, "/");
        EXPECT_EQ(written.find("never"), std::string::npos) << written;
    }
    // A tag over several lines counts each of them.
    EXPECT_EQ(ParsePlaylist("<asx>\n<repeat\ncount=\"2\">\n<entry><ref href=\"/a\"/></entry>\n"
                            "</repeat>\n</asx>\n",
                            kAsx, P, "/")
                  .refused,
              3);
}
