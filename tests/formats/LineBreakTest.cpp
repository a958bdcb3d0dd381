// Text read from one playlist can never add a line to another: titles and lengths holding line
// breaks are written with blanks in their place, and the refusal of entries that hold one looks
// at what would be written.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

const PlaylistFormat* const kFormats[] = {&kM3u, &kPls, &kAsx, &kXspf};

// Saving list to path fails with error 52 naming its second entry, and leaves no file.
void ExpectSecondEntryRefused(const std::string& path, const EntryList& list) {
    try {
        WritePlaylist(path, list, PathStyle::Posix, PlaylistForm{});
        ADD_FAILURE() << "the refused entry was written to " << path;
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::BadFileName);
        EXPECT_NE(e.Description().find("entry 2"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Exists(path));
}

struct TitleCase {
    const char* name;
    const char* titleInAsx;   // between <title> and </title>
    const char* titleWritten; // the title as every written format reads it back
};

const TitleCase kTitles[] = {
    {"literal LF", "Live at the Hall\nDisc 2", "Live at the Hall Disc 2"},
    {"literal CR LF", "Live\r\nDisc 2", "Live Disc 2"},
    {"lone CR", "Live\rDisc 2", "Live Disc 2"},
    {"LF as a reference", "x&#10;/etc/passwd", "x /etc/passwd"},
    {"CR LF as references", "x&#13;&#10;#EXTINF:1,y&#10;/etc/shadow", "x #EXTINF:1,y /etc/shadow"},
};

TEST(LineBreakTest, ATitleHoldingLineBreaksIsWrittenOnOneLineInEveryFormat) {
    for (const TitleCase& c : kTitles) {
        const std::string asx = std::string("<asx version=\"3.0\">\n<entry><title>") +
                                c.titleInAsx + "</title><ref href=\"/music/a.mp3\"/></entry>\n" +
                                "<entry><ref href=\"/music/b.mp3\"/></entry>\n</asx>\n";
        const ParsedPlaylist read = ParsePlaylist(asx, kAsx, PathStyle::Posix, "/lists/");
        ASSERT_EQ(read.entries, (std::vector<std::string>{"/music/a.mp3", "/music/b.mp3"}))
            << c.name;
        for (const PlaylistFormat* format : kFormats) {
            SCOPED_TRACE(std::string(c.name) + " into " + std::string(format->Name()));
            const std::string written = RenderPlaylist(read, *format, PathStyle::Posix, "/lists/");
            const ParsedPlaylist again =
                ParsePlaylist(written, *format, PathStyle::Posix, "/lists/");
            EXPECT_EQ(again.entries, read.entries) << written;
            EXPECT_EQ(again.refused, 0) << written;
            ASSERT_EQ(again.info.size(), 2u) << written;
            ASSERT_TRUE(again.info[0]) << written;
            EXPECT_EQ(again.info[0]->title, c.titleWritten) << written;
        }
    }
}

TEST(LineBreakTest, ALengthHoldingALineBreakIsWrittenOnOneLine) {
    const std::string pls = "[playlist]\nFile1=/music/a.mp3\nLength1=12\nNumberOfEntries=1\n";
    ParsedPlaylist read = ParsePlaylist(pls, kPls, PathStyle::Posix, "/lists/");
    ASSERT_EQ(read.info.size(), 1u);
    ASSERT_TRUE(read.info[0]);
    read.info[0]->length = "12\n/etc/passwd";
    for (const PlaylistFormat* format : kFormats) {
        SCOPED_TRACE(std::string(format->Name()));
        const std::string written = RenderPlaylist(read, *format, PathStyle::Posix, "/lists/");
        const ParsedPlaylist again = ParsePlaylist(written, *format, PathStyle::Posix, "/lists/");
        EXPECT_EQ(again.entries, std::vector<std::string>{"/music/a.mp3"}) << written;
        EXPECT_EQ(written.find("\n/etc/passwd"), std::string::npos) << written;
    }
}

TEST(LineBreakTest, TheRefusalLooksAtTheWrittenFormOfAnEntry) {
    const std::string folder = TempDir("linebreak");
    // A file:// address keeps its "%0A" when written, so it saves and reads back the same.
    const std::string m3u = "file:///music/two%0Alines.mp3\n";
    ParsedPlaylist read = ParsePlaylist(m3u, kM3u, PathStyle::Posix, folder + "/");
    ASSERT_EQ(read.entries, std::vector<std::string>{"/music/two\nlines.mp3"});
    const PlaylistForm form = read.form;
    EntryList list;
    AppendParsed(list, std::move(read));
    const std::string saved = folder + "/saved.m3u";
    WritePlaylist(saved, list, PathStyle::Posix, form);
    EXPECT_EQ(ReadBytes(saved), m3u);

    // The same path held without its address is written raw, so it is refused.
    EntryList raw;
    Fill(raw, {"/music/a.mp3", "/music/two\nlines.mp3"});
    ExpectSecondEntryRefused(folder + "/refused.m3u", raw);

    // XSPF writes every local path as an address, so the same list saves there and reads back.
    const std::string xspf = folder + "/saved.xspf";
    WritePlaylist(xspf, raw, PathStyle::Posix, PlaylistForm{});
    EXPECT_NE(ReadBytes(xspf).find("file:///music/two%0Alines.mp3"), std::string::npos);
    EXPECT_EQ(ParsePlaylist(ReadBytes(xspf), kXspf, PathStyle::Posix, folder + "/").entries,
              (std::vector<std::string>{"/music/a.mp3", "/music/two\nlines.mp3"}));
}

TEST(LineBreakTest, APlaylistTitleHoldingLineBreaksIsWrittenOnOneLine) {
    const std::string xspf = "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
                             "<title>Party&#10;/etc/passwd</title><trackList><track>"
                             "<location>file:///music/a.mp3</location></track></trackList>"
                             "</playlist>";
    const ParsedPlaylist read = ParsePlaylist(xspf, kXspf, PathStyle::Posix, "/lists/");
    ASSERT_EQ(read.form.title, "Party\n/etc/passwd");
    for (const PlaylistFormat* format : kFormats) {
        SCOPED_TRACE(std::string(format->Name()));
        const std::string written = RenderPlaylist(read, *format, PathStyle::Posix, "/lists/");
        const ParsedPlaylist again = ParsePlaylist(written, *format, PathStyle::Posix, "/lists/");
        EXPECT_EQ(again.entries, std::vector<std::string>{"/music/a.mp3"}) << written;
        EXPECT_EQ(again.refused, 0) << written;
        EXPECT_EQ(written.find("\n/etc/passwd"), std::string::npos) << written;
    }
}

} // namespace

TEST(LineBreakTest, AnM3uLineThatWouldReadAsACommentIsRefused) {
    const std::string folder = TempDir("commentline");
    // A Windows-style name (backslashes, no slash) is written as it is held; one that begins
    // with "#" would be a comment line in an M3U and be lost on the next open.
    EntryList list;
    Fill(list, {"/music/a.mp3", "#1 Hits\\Song.mp3"});
    ExpectSecondEntryRefused(folder + "/refused.m3u", list);

    // Where a line of its own carries no comment, the same list saves and reads back whole.
    const std::string pls = folder + "/saved.pls";
    WritePlaylist(pls, list, PathStyle::Posix, PlaylistForm{});
    EXPECT_EQ(ParsePlaylist(ReadBytes(pls), kPls, PathStyle::Posix, folder + "/").entries,
              (std::vector<std::string>{"/music/a.mp3", "#1 Hits\\Song.mp3"}));
}
