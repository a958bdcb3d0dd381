// M3U on the host loses nothing: every line that is not an entry stays with the entry it
// stands before (or with the file's head or tail), moves with it, and an unchanged document is
// written back byte for byte.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace listora;
using namespace listora::test;

namespace {

constexpr auto P = PathStyle::Posix;
const std::string kFolder = "/home/u/tv/";

// An IPTV list as such services hand them out: attributes on #EXTM3U and #EXTINF (a comma
// inside quotes), player options, groups, indented lines and blanks around an address.
const std::string kIptv =
    "#EXTM3U x-tvg-url=\"http://epg.example/guide.xml.gz\" url-tvg=\"http://epg.example/g.xml\"\n"
    "#EXTINF:-1 tvg-id=\"Sport.uk\" tvg-name=\"Sport, Live\" group-title=\"Sports\",Sport One\n"
    "#EXTVLCOPT:http-user-agent=Mozilla/5.0\n"
    "#EXTVLCOPT:http-referrer=http://site.example/\n"
    "http://stream.example/sport/index.m3u8\n"
    "\n"
    "  #EXTINF:-1 tvg-id=\"News\" group-title=\"News\",News 24\n"
    "  #KODIPROP:inputstream.adaptive.license_type=com.widevine.alpha\n"
    "  #EXTGRP:News\n"
    "  https://cdn.example/news/master.m3u8?token=a%20b\n"
    "#EXTINF:17 tvg-id=\"Radio\",Radio\n"
    "\trtmp://radio.example/live  \n";

// An HLS media playlist: playlist tags, segments with their own tags, an end tag.
const std::string kHls = "#EXTM3U\r\n"
                         "#EXT-X-VERSION:3\r\n"
                         "#EXT-X-TARGETDURATION:10\r\n"
                         "#EXT-X-MEDIA-SEQUENCE:0\r\n"
                         "#EXT-X-PLAYLIST-TYPE:VOD\r\n"
                         "#EXTINF:9.009,\r\n"
                         "segment0.ts\r\n"
                         "#EXT-X-DISCONTINUITY\r\n"
                         "#EXTINF:3.003,Last part\r\n"
                         "segment1.ts\r\n"
                         "#EXT-X-ENDLIST\r\n";

// The parsed entries put in the order given (old positions), as an editing command leaves them.
std::string WrittenInOrder(const std::string& bytes, const std::vector<int>& order) {
    ParsedPlaylist parsed = ParsePlaylist(bytes, kM3u, P, kFolder);
    const PlaylistForm form = parsed.form;
    EntryList list;
    AppendParsed(list, std::move(parsed));
    std::vector<EntryList::TakenEntry> taken = list.TakeAll();
    for (const int old : order) {
        list.AddTaken(std::move(taken[size_t(old)]));
    }
    return RenderPlaylist(list, kM3u, P, form, kFolder);
}

} // namespace

TEST(LosslessM3u, EachFormOpensIntoItsEntriesAndIsWrittenBackByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        Opened opened;
    };
    const Case cases[] = {
        {"IPTV list",
         kIptv,
         {{"http://stream.example/sport/index.m3u8",
           "https://cdn.example/news/master.m3u8?token=a%20b", "rtmp://radio.example/live"},
          {"Sport One", "News 24", "Radio"},
          {"-1", "-1", "17"}}},
        {"HLS media playlist",
         kHls,
         {{kFolder + "segment0.ts", kFolder + "segment1.ts"},
          {"", "Last part"},
          {"9.009", "3.003"}}},
        {"comments only", "# nothing to play\n#EXTM3U\n", {{}, {}, {}}},
        {"no line end after the last line, a lone CR in the middle",
         "#EXTM3U\r/a.mp3\r\n#c\n/b.mp3",
         {{"/a.mp3", "/b.mp3"}, {"", ""}, {"", ""}}},
        {"blank lines and an unfinished #EXTINF at the end",
         "\n\n/a.mp3\n\n#EXTINF:5,Gone\n\n",
         {{"/a.mp3"}, {""}, {""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedPlaylist parsed = ParsePlaylist(c.bytes, kM3u, P, kFolder);
        const Opened opened = OpenedOf(parsed);
        EXPECT_EQ(opened.entries, c.opened.entries);
        EXPECT_EQ(opened.titles, c.opened.titles);
        EXPECT_EQ(opened.lengths, c.opened.lengths);
        EXPECT_EQ(parsed.refused, 0);
        EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, kFolder), c.bytes);
    }
}

TEST(LosslessM3u, DirectivesMoveWithTheirEntryAndTheHeadAndTailStay) {
    const std::string bytes = "#EXTM3U x-tvg-url=\"http://epg.example/x.xml\"\n"
                              "#EXTINF:-1 tvg-id=\"a\",A\n"
                              "#EXTVLCOPT:network-caching=1000\n"
                              "http://a.example/1\n"
                              "#EXTGRP:News\n"
                              "#EXTINF:10,B\n"
                              "/b.mp3\n"
                              "# the end\n";
    EXPECT_EQ(WrittenInOrder(bytes, {1, 0}), "#EXTM3U x-tvg-url=\"http://epg.example/x.xml\"\n"
                                             "#EXTGRP:News\n"
                                             "#EXTINF:10,B\n"
                                             "/b.mp3\n"
                                             "#EXTINF:-1 tvg-id=\"a\",A\n"
                                             "#EXTVLCOPT:network-caching=1000\n"
                                             "http://a.example/1\n"
                                             "# the end\n");
    // Without its first entry the list keeps its header.
    EXPECT_EQ(WrittenInOrder(bytes, {1}), "#EXTM3U x-tvg-url=\"http://epg.example/x.xml\"\n"
                                          "#EXTGRP:News\n"
                                          "#EXTINF:10,B\n"
                                          "/b.mp3\n"
                                          "# the end\n");
    // The HLS playlist tags stay at the top whatever comes first.
    EXPECT_EQ(WrittenInOrder(kHls, {1, 0}), "#EXTM3U\r\n"
                                            "#EXT-X-VERSION:3\r\n"
                                            "#EXT-X-TARGETDURATION:10\r\n"
                                            "#EXT-X-MEDIA-SEQUENCE:0\r\n"
                                            "#EXT-X-PLAYLIST-TYPE:VOD\r\n"
                                            "#EXT-X-DISCONTINUITY\r\n"
                                            "#EXTINF:3.003,Last part\r\n"
                                            "segment1.ts\r\n"
                                            "#EXTINF:9.009,\r\n"
                                            "segment0.ts\r\n"
                                            "#EXT-X-ENDLIST\r\n");
}

TEST(LosslessM3u, LinesKeepTheirOwnEndsAndTheFileItsMissingLastOne) {
    // The lines keep their ends where they go; the file still ends without one.
    EXPECT_EQ(WrittenInOrder("/a.mp3\r\n/b.mp3\n/c.mp3", {2, 1, 0}), "/c.mp3\r\n/b.mp3\n/a.mp3");
    // Blanks around an entry go with its line; an entry written in another form loses them.
    EXPECT_EQ(WrittenInOrder("  /a.mp3 \n/b.mp3\n", {1, 0}), "/b.mp3\n  /a.mp3 \n");
}

TEST(LosslessM3u, AnAddedEntryIsWrittenPlainAmongTheKeptLines) {
    ParsedPlaylist parsed = ParsePlaylist(kHls, kM3u, P, kFolder);
    const PlaylistForm form = parsed.form;
    EntryList list;
    AppendParsed(list, std::move(parsed));
    list.AddItem(kFolder + "segment2.ts");
    EXPECT_EQ(RenderPlaylist(list, kM3u, P, form, kFolder),
              kHls.substr(0, kHls.size() - std::string("#EXT-X-ENDLIST\r\n").size()) +
                  "segment2.ts\r\n#EXT-X-ENDLIST\r\n");
}

TEST(LosslessM3u, OnlyTheLengthOfAnExtinfGoesToAnotherFormat) {
    const ParsedPlaylist parsed =
        ParsePlaylist("#EXTINF:17 tvg-id=\"Sport\" tvg-name=\"A, B\",Sport\n/a.mp3\n"
                      "#EXTINF:213.5,Song\n/b.mp3\n",
                      kM3u, P, "/");
    EXPECT_EQ(OpenedOf(parsed).lengths, (std::vector<std::string>{"17", "213.5"}));
    EXPECT_EQ(OpenedOf(parsed).titles, (std::vector<std::string>{"Sport", "Song"}));
    EXPECT_EQ(RenderPlaylist(parsed, kPls, P, "/"),
              "[playlist]\nFile1=/a.mp3\nTitle1=Sport\nLength1=17\nFile2=/b.mp3\nTitle2=Song\n"
              "Length2=213.5\nNumberOfEntries= 2 \nCashedInfo=1\nVersion=2\n");
    const std::string xspf = RenderPlaylist(parsed, kXspf, P, "/");
    EXPECT_NE(xspf.find("<duration>17000</duration>"), std::string::npos) << xspf;
    EXPECT_NE(xspf.find("<duration>213500</duration>"), std::string::npos) << xspf;
}

// A length from another format that goes on with other text, a comma included, gives only its
// number to #EXTINF, so the title reads back whole; a length with no number is written -1.
TEST(LosslessM3u, AnotherFormatsLengthGivesOnlyItsNumberToTheExtinf) {
    const ParsedPlaylist parsed =
        ParsePlaylist("[playlist]\nFile1=/a.mp3\nTitle1=Song\nLength1=5 s, or so\n"
                      "File2=/b.mp3\nTitle2=Other\nLength2=about, 3\nNumberOfEntries=2\n",
                      kPls, P, "/");
    const std::string m3u = RenderPlaylist(parsed, kM3u, P, "/");
    EXPECT_EQ(m3u, "#EXTM3U\n#EXTINF:5,Song\n/a.mp3\n#EXTINF:-1,Other\n/b.mp3\n");
    EXPECT_EQ(OpenedOf(ParsePlaylist(m3u, kM3u, P, "/")).titles,
              (std::vector<std::string>{"Song", "Other"}));
}

TEST(LosslessM3u, ADocumentFromAnotherFormatGetsAHeaderForItsTitles) {
    ParsedPlaylist parsed = ParsePlaylist("[playlist]\nFile1=/a.mp3\nTitle1=A\nLength1=3\n"
                                          "File2=/b.mp3\n",
                                          kPls, P, "/");
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/"), "#EXTM3U\n#EXTINF:3,A\n/a.mp3\n/b.mp3\n");
    parsed.form.title = "Party";
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/"),
              "#EXTM3U\n#PLAYLIST:Party\n#EXTINF:3,A\n/a.mp3\n/b.mp3\n");
}
