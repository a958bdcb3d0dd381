// XSPF: what a file opens into, what is written, that it is valid XSPF 1, and that the elements
// the program does not show are kept where they stood.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "XspfRules.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

constexpr auto P = PathStyle::Posix;
// Stands for the folder the playlist lies in. Relative locations are resolved against it when
// parsing and made relative to it when writing.
const std::string kFolder = "/home/u/Lists/";

// Each track brings its own difficulty: a file URI with escapes among elements the program does
// not show, a bare relative location without details, and an address with line breaks around it
// and an escaped ampersand. The playlist's own extension stands after the trackList, where the
// checker in XspfRules.cpp would report it, so writing has to move it.
const std::string kFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" "
    "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\">\n"
    "  <title>Road trip</title>\n"
    "  <creator>Me</creator>\n"
    "  <trackList>\n"
    "    <track>\n"
    "      <location>file:///home/u/Music/a%20b.flac</location>\n"
    "      <title>A &amp; B</title>\n"
    "      <creator>Band</creator>\n"
    "      <annotation>live</annotation>\n"
    "      <album>Album</album>\n"
    "      <trackNum>3</trackNum>\n"
    "      <duration>213500</duration>\n"
    "      <extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
    "        <vlc:id>0</vlc:id>\n"
    "      </extension>\n"
    "    </track>\n"
    "    <track><location>Sub%20Dir/c%C3%A9.ogg</location></track>\n"
    "    <track>\n"
    "      <location>\n"
    "        http://radio.example/stream?x=1&amp;y=2\n"
    "      </location>\n"
    "      <title>Radio</title>\n"
    "    </track>\n"
    "  </trackList>\n"
    "  <extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
    "    <vlc:item tid=\"0\"/>\n"
    "  </extension>\n"
    "</playlist>\n";

// What the fixture is written as: the schema's order, two blanks a level, the locations as the
// file wrote them, the kept elements where they stood, the playlist's before its tracks.
const std::string kWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<playlist xmlns=\"http://xspf.org/ns/0/\" "
    "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\" version=\"1\">\n"
    "  <title>Road trip</title>\n"
    "  <creator>Me</creator>\n"
    "  <extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
    "    <vlc:item tid=\"0\"/>\n"
    "  </extension>\n"
    "  <trackList>\n"
    "    <track>\n"
    "      <location>file:///home/u/Music/a%20b.flac</location>\n"
    "      <title>A &amp; B</title>\n"
    "      <creator>Band</creator>\n"
    "      <annotation>live</annotation>\n"
    "      <album>Album</album>\n"
    "      <trackNum>3</trackNum>\n"
    "      <duration>213500</duration>\n"
    "      <extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
    "        <vlc:id>0</vlc:id>\n"
    "      </extension>\n"
    "    </track>\n"
    "    <track>\n"
    "      <location>Sub%20Dir/c%C3%A9.ogg</location>\n"
    "    </track>\n"
    "    <track>\n"
    "      <location>http://radio.example/stream?x=1&amp;y=2</location>\n"
    "      <title>Radio</title>\n"
    "    </track>\n"
    "  </trackList>\n"
    "</playlist>\n";

// Joins the violations into one string, so a comparison with "" prints all of them when a test
// fails.
std::string Violations(std::string_view document) {
    std::string all;
    for (const std::string& violation : XspfViolations(document)) {
        all += violation + "\n";
    }
    return all;
}

} // namespace

// The three locations go three ways. The file URI becomes a plain path with %20 turned into a
// blank, the relative one gets kFolder in front, and the web address stays an address, with the
// line breaks around it trimmed and &amp; read as an ampersand.
TEST(Xspf, TracksOpenWithTheirLocationsAndDetails) {
    const ParsedPlaylist parsed = ParsePlaylist(kFixture, kXspf, P, kFolder);
    EXPECT_EQ(parsed.entries,
              (std::vector<std::string>{"/home/u/Music/a b.flac", kFolder + "Sub Dir/c\xC3\xA9.ogg",
                                        "http://radio.example/stream?x=1&y=2"}));
    // The annotation and the extensions are not shown, yet they do not count as refused, because
    // they are kept for writing.
    EXPECT_EQ(parsed.refused, 0);
    EXPECT_EQ(parsed.form.title, "Road trip");
    // info runs parallel to entries. A wrong size has to stop the test here, since the lines below
    // index into it.
    ASSERT_EQ(parsed.info.size(), 3U);
    const EntryInfo& first = *parsed.info[0];
    EXPECT_EQ(first.title, "A & B");
    EXPECT_EQ(first.creator, "Band");
    EXPECT_EQ(first.album, "Album");
    EXPECT_EQ(first.trackNum, "3");
    // The file gives the duration in milliseconds and length is text in seconds: 213500 / 1000 is
    // 213.5.
    EXPECT_EQ(first.length, "213.5");
    EXPECT_EQ(parsed.info[2]->title, "Radio");
}

TEST(Xspf, WrittenBackInTheSchemasOrderWithWhatItDoesNotShow) {
    const ParsedPlaylist parsed = ParsePlaylist(kFixture, kXspf, P, kFolder);
    // Rendering takes the whole ParsedPlaylist, not just its entries, because the kept elements
    // and the locations as first written travel in it.
    const std::string written = RenderPlaylist(parsed, kXspf, P, kFolder);
    EXPECT_EQ(written, kWritten);
    EXPECT_EQ(Violations(written), "");
    const ParsedPlaylist again = ParsePlaylist(written, kXspf, P, kFolder);
    EXPECT_EQ(again.entries, parsed.entries);
    // The written text is a fixed point: parsed and rendered once more it gives the same bytes, so
    // repeated saving does not drift.
    EXPECT_EQ(RenderPlaylist(again, kXspf, P, kFolder), written);
}

// A kept element that declares a prefix of its own, here one the playlist binds elsewhere,
// keeps the declaration on itself, and a second save writes the same bytes as the first.
TEST(Xspf, AKeptElementKeepsThePrefixItDeclares) {
    const std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" "
                             "xmlns:vlc=\"http://example.org/one\">\n"
                             "  <extension application=\"http://example.org/app\">\n"
                             "    <vlc:item xmlns:vlc=\"http://example.org/two\" tid=\"0\"/>\n"
                             "  </extension>\n"
                             "  <trackList/>\n"
                             "</playlist>\n";
    const std::string written =
        RenderPlaylist(ParsePlaylist(file, kXspf, P, kFolder), kXspf, P, kFolder);
    // Without its own declaration the prefix would fall back to the one bound on the playlist, and
    // the element would change its namespace while looking almost the same.
    EXPECT_NE(written.find("<vlc:item xmlns:vlc=\"http://example.org/two\" tid=\"0\"/>"),
              std::string::npos)
        << written;
    EXPECT_EQ(RenderPlaylist(ParsePlaylist(written, kXspf, P, kFolder), kXspf, P, kFolder),
              written);
    EXPECT_EQ(Violations(written), "");
}

// The list mixes names that need escaping in a URI with an address that is one already and a
// Windows path under the Posix style. It is rendered in both path forms, and the results have to
// lead back to the same file.
TEST(Xspf, LocalFilesAreWrittenAsUrisInTheFormOfTheDocument) {
    EntryList list;
    Fill(list, {"/home/u/Music/a b#1.mp3", "/home/u/Lists/x/caf\xC3\xA9 100%.ogg",
                "http://radio.example/a b", "C:\\Music\\a.mp3"});
    PlaylistForm form;
    // A default PlaylistForm gives absolute file URIs. A blank becomes %20, # becomes %23, %
    // becomes %25, and the two UTF-8 bytes of the accented letter become %C3%A9. Left bare, #
    // would start a fragment and % an escape.
    const std::string absolute = RenderPlaylist(list, kXspf, P, form, kFolder);
    EXPECT_NE(absolute.find("<location>file:///home/u/Music/a%20b%231.mp3</location>"),
              std::string::npos)
        << absolute;
    EXPECT_NE(absolute.find("<location>file:///home/u/Lists/x/caf%C3%A9%20100%25.ogg</location>"),
              std::string::npos)
        << absolute;
    // An address is not treated as a path: its scheme and slashes stay, and the blank alone is
    // escaped.
    EXPECT_NE(absolute.find("<location>http://radio.example/a%20b</location>"), std::string::npos)
        << absolute;
    form.paths = PathForm::Relative;
    const std::string relative = RenderPlaylist(list, kXspf, P, form, kFolder);
    // Seen from /home/u/Lists/, the Music folder is one level up, so the name begins with ../
    // there, while the file below x/ needs no prefix.
    EXPECT_NE(relative.find("<location>../Music/a%20b%231.mp3</location>"), std::string::npos)
        << relative;
    EXPECT_NE(relative.find("<location>x/caf%C3%A9%20100%25.ogg</location>"), std::string::npos)
        << relative;
    for (const std::string& written : {absolute, relative}) {
        const std::string& expectedFirst = list.List(0);
        // The absolute and the relative text both have to give the original path again. The
        // relative one can do so only because kFolder is passed to the parser too.
        EXPECT_EQ(ParsePlaylist(written, kXspf, P, kFolder).entries.front(), expectedFirst);
    }
    // The Windows path has no expected location of its own above. It is covered here by the
    // general rules for a location.
    EXPECT_EQ(Violations(absolute), "");
    EXPECT_EQ(Violations(relative), "");
}

TEST(Xspf, ARelativeNameHoldingWhatXmlCannotHoldComesBackAsItWas) {
    // U+FFFE and U+FFFF are valid UTF-8 in a file name, but no XML document may hold them.
    EntryList list;
    // The bytes EF BF BF are U+FFFF and EF BF BE are U+FFFE. The second name also holds EF BF BD,
    // the replacement character U+FFFD, which XML does allow.
    Fill(list, {"g/odd\xEF\xBF\xBF.mp3", "h/\xEF\xBF\xBEx\xEF\xBF\xBD.ogg"});
    const std::string written = RenderPlaylist(list, kXspf, P, PlaylistForm{}, kFolder);
    EXPECT_NE(written.find("<location>g/odd%EF%BF%BF.mp3</location>"), std::string::npos)
        << written;
    // Just the forbidden character is escaped. U+FFFD stays as raw bytes, so escaping is decided
    // character by character and not for the whole name.
    EXPECT_NE(written.find("<location>h/%EF%BF%BEx\xEF\xBF\xBD.ogg</location>"), std::string::npos)
        << written;
    // Answers false for each name, so the result cannot depend on what is on the disk. The names
    // are expected back relative, just as the list holds them, which is why kFolder is not passed
    // here.
    const auto noFiles = [](const std::string&) { return false; };
    EXPECT_EQ(ParsePlaylist(written, kXspf, P, {}, noFiles).entries,
              (std::vector<std::string>{list.List(0), list.List(1)}));
    EXPECT_EQ(Violations(written), "");
}

TEST(Xspf, ATextBeginningWithAZeroWidthNoBreakSpaceKeepsIt) {
    // An M3U joined from two files can hold a byte-order mark inside a line.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string m3u =
        "#EXTM3U\n#PLAYLIST:" + bom + bom + "Mix\n#EXTINF:12," + bom + "Song\n/music/a.mp3\n";
    const ParsedPlaylist parsed = ParsePlaylist(m3u, kM3u, P, kFolder);
    // Makes sure that the M3U reader leaves the mark in the title. Otherwise the comparisons below
    // could succeed on texts that had both lost it.
    ASSERT_EQ(OpenedOf(parsed).titles, std::vector<std::string>{bom + "Song"});
    const std::string written = RenderPlaylist(parsed, kXspf, P, kFolder);
    const ParsedPlaylist again = ParsePlaylist(written, kXspf, P, kFolder);
    EXPECT_EQ(OpenedOf(again).titles, OpenedOf(parsed).titles) << written;
    EXPECT_EQ(again.form.title, parsed.form.title) << written;
    EXPECT_EQ(Violations(written), "");
}

// Damaged or odd documents are parsed as far as they go. Each case fixes the surviving entries and
// the refused count, and then what survived has to be written as valid XSPF that reads back
// without loss.
TEST(Xspf, WhatCannotBeReadIsCountedAndTheRestKept) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> entries;
        int refused;
    };
    // The track without a location covers three lines and counts 3, while the cut-off track, the
    // foreign root and the stray text count 1 each. Two track lists refuse nothing: their tracks
    // are joined in document order.
    const Case cases[] = {
        {"a track without a location",
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\"><trackList>\n"
         "<track>\n<title>nothing</title>\n</track>\n"
         "<track><location>http://a.example/</location></track>\n</trackList></playlist>\n",
         {"http://a.example/"},
         3},
        {"a file cut short",
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\"><trackList>\n"
         "<track><location>http://a.example/</location></track>\n<track><loca",
         {"http://a.example/"},
         1},
        {"not a playlist", "<html><body>hello</body></html>\n", {}, 1},
        {"two track lists",
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">"
         "<trackList><track><location>http://a.example/</location></track></trackList>"
         "<trackList><track><location>http://b.example/</location></track></trackList>"
         "</playlist>",
         {"http://a.example/", "http://b.example/"},
         0},
        {"text between the elements",
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">stray<trackList/></playlist>",
         {},
         1},
        // UTF-7 gives U+D800 alone ("+2AA-"), which the reader lets through: the two elements
        // holding it cannot be kept, the rest is.
        {"a lone surrogate in elements the program does not show",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n"
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">\n"
         "<annotation>a+2AA-b</annotation>\n<info>http://kept.example/</info>\n<trackList>\n"
         "<track><location>http://a.example/</location><annotation>c+2AA-d</annotation></track>\n"
         "</trackList></playlist>\n",
         {"http://a.example/"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedPlaylist parsed = ParsePlaylist(c.bytes, kXspf, P, kFolder);
        EXPECT_EQ(parsed.entries, c.entries);
        EXPECT_EQ(parsed.refused, c.refused);
        const std::string written = RenderPlaylist(parsed, kXspf, P, kFolder);
        // This holds for the cases without entries as well: even what was no playlist at all is
        // written with a root, a version and exactly one trackList.
        EXPECT_EQ(Violations(written), "");
        // What was kept reads back whole: saved again, the file is the same.
        const ParsedPlaylist again = ParsePlaylist(written, kXspf, P, kFolder);
        // Refused parts are dropped in writing, so the second parse has nothing left to refuse.
        EXPECT_EQ(again.refused, 0);
        EXPECT_EQ(RenderPlaylist(again, kXspf, P, kFolder), written);
    }
}

// Tests the checker itself. The other tests take an empty result from Violations as proof of
// validity, which means nothing unless the checker does report broken documents.
TEST(Xspf, TheRulesCatchWhatBreaksThem) {
    const auto playlist = [](const std::string& inside) {
        return "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">" + inside + "</playlist>";
    };
    // Each document is meant to break one rule. The last two do not use the playlist helper,
    // because what they lack is on the root element itself: the version in one, the namespace in
    // the other.
    const std::pair<const char*, std::string> broken[] = {
        {"no trackList", playlist("<title>x</title>")},
        {"title after trackList", playlist("<trackList/><title>x</title>")},
        {"two titles in a track",
         playlist("<trackList><track><title>a</title><title>b</title></track></trackList>")},
        {"duration not a number",
         playlist("<trackList><track><duration>1.5</duration></track></trackList>")},
        {"location with a blank",
         playlist("<trackList><track><location>a b</location></track></trackList>")},
        {"album before title",
         playlist("<trackList><track><album>a</album><title>t</title></track></trackList>")},
        {"extension without application", playlist("<extension/><trackList/>")},
        {"no version", "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList/></playlist>"},
        {"another namespace", "<playlist version=\"1\"><trackList/></playlist>"},
    };
    for (const auto& [name, document] : broken) {
        SCOPED_TRACE(name);
        // Any violation will do here; which rule reported it is not compared.
        EXPECT_NE(Violations(document), "");
    }
    // The counterpart: a sound document, with a relative location and no title, must give nothing.
    // A checker that complained about everything would pass the loop above and fail here.
    EXPECT_EQ(Violations(playlist("<trackList><track><location>a</location></track></trackList>")),
              "");
}
