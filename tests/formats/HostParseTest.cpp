// The host's reader and writer on playlists as Linux programs and users write them: what each
// opens into, and what it writes back.

#include "PlaylistFormat.h"

#include <gtest/gtest.h>

using namespace listora;

namespace {

constexpr auto P = PathStyle::Posix;

struct Opened {
    std::vector<std::string> entries;
    std::vector<std::string> titles; // one per entry, "" where none
    std::vector<std::string> lengths;
    int refused = 0;
};

Opened Open(const ParsedPlaylist& parsed) {
    Opened opened{parsed.entries, {}, {}, parsed.refused};
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        const EntryInfo* info = parsed.info.empty() ? nullptr : parsed.info[i].get();
        opened.titles.push_back(info ? info->title : "");
        opened.lengths.push_back(info ? info->length : "");
    }
    return opened;
}

struct Fixture {
    const char* name;
    PlaylistFormat format;
    std::string bytes;
    std::vector<std::string> entries;
    std::vector<std::string> titles;
    int refused;
    std::string writtenBack; // "" : the same bytes
};

const std::string kFolder = "/home/u/Music/Album/";

} // namespace

TEST(HostFixtures, EachFormOpensIntoItsEntriesAndWritesBack) {
    const Fixture fixtures[] = {
        {"LF playlist made by ls",
         PlaylistFormat::M3u,
         "/music/a b.mp3\n/music/c\xC3\xA9.mp3\n/music/d.ogg\n",
         {"/music/a b.mp3", "/music/c\xC3\xA9.mp3", "/music/d.ogg"},
         {"", "", ""},
         0,
         ""},
        {"relative album playlist",
         PlaylistFormat::M3u,
         "01 - Intro.mp3\r\nCD2/02 - Song.mp3\r\n../Other/x.flac\r\n./03.mp3\r\n",
         {kFolder + "01 - Intro.mp3", kFolder + "CD2/02 - Song.mp3", "/home/u/Music/Other/x.flac",
          kFolder + "03.mp3"},
         {"", "", "", ""},
         0,
         ""},
        {"extended M3U",
         PlaylistFormat::M3u,
         "#EXTM3U\n#EXTINF:123,Artist - Title\n/music/a.mp3\n#EXTINF:-1,Radio One\n"
         "http://radio.example/stream\n/music/b.mp3\n",
         {"/music/a.mp3", "http://radio.example/stream", "/music/b.mp3"},
         {"Artist - Title", "Radio One", ""},
         0,
         ""},
        {"comments and stray information are counted",
         PlaylistFormat::M3u,
         "#EXTM3U\n# made by hand\n\n   \n#EXTVLCOPT:start-time=3\n/a.mp3\n#EXTINF:1,x\n"
         "#EXTINF:2,y\n/b.mp3\n#EXTINF:3,z\n",
         {"/a.mp3", "/b.mp3"},
         {"", "y"},
         4,
         "#EXTM3U\n/a.mp3\n#EXTINF:2,y\n/b.mp3\n"},
        {"drive paths and addresses stay as written",
         PlaylistFormat::M3u,
         "C:\\Music\\a.mp3\r\n\\\\server\\b.mp3\r\nrtsp://cam.example/live\r\n",
         {"C:\\Music\\a.mp3", "\\\\server\\b.mp3", "rtsp://cam.example/live"},
         {"", "", ""},
         0,
         ""},
        {"radio PLS",
         PlaylistFormat::Pls,
         "[playlist]\nNumberOfEntries=2\nFile1=http://ice.example:8000/live\nTitle1=Live Radio\n"
         "Length1=-1\nfile2 = file:///home/u/Music/a%20b.mp3\nVersion=2\nX-Note=kept?\n",
         {"http://ice.example:8000/live", "/home/u/Music/a b.mp3"},
         {"Live Radio", ""},
         1,
         "[playlist]\nFile1=http://ice.example:8000/live\nTitle1=Live Radio\nLength1=-1\n"
         "File2=file:///home/u/Music/a%20b.mp3\nNumberOfEntries= 2 \nCashedInfo=1\n"
         "Version=2\n"},
        {"PLS titles before their files, a title for no file",
         PlaylistFormat::Pls,
         "[playlist]\r\nTitle2=Second\r\nTitle9=None\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\n",
         {"/a.mp3", "/b.mp3"},
         {"", "Second"},
         1,
         "[playlist]\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\nTitle2=Second\r\nNumberOfEntries= 2 "
         "\r\nCashedInfo=1\r\nVersion=2\r\n"},
        {"indented ASX",
         PlaylistFormat::Asx,
         "<asx version=\"3.0\">\n"
         "  <title>My list</title>\n"
         "  <entry>\n"
         "    <title>First &amp; best</title>\n"
         "    <ref href=\"/music/a.mp3\"/>\n"
         "  </entry>\n"
         "  <entry><ref href='b.mp3'/><REF HREF = \"http://x/y?a=1&amp;b=2\" /></entry>\n"
         "  <entry>\n"
         "    <author>Someone</author>\n"
         "    <ref href=\"/music/c.mp3\" />\n"
         "  </entry>\n"
         "</asx>\n",
         {"/music/a.mp3", kFolder + "b.mp3", "http://x/y?a=1&b=2", "/music/c.mp3"},
         {"First & best", "", "", ""},
         2,
         "<Asx Version = \"3\" >\n<Entry>\n<Title>First &amp; best</Title>\n"
         "<Ref href = \"/music/a.mp3\"/>\n</Entry>\n<Entry>\n<Ref href = \"b.mp3\"/>\n</Entry>\n"
         "<Entry>\n<Ref href = \"http://x/y?a=1&amp;b=2\"/>\n</Entry>\n<Entry>\n"
         "<Ref href = \"/music/c.mp3\"/>\n</Entry>\n</ASX>\n"},
        {"ASX as the program writes it",
         PlaylistFormat::Asx,
         "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"/a.mp3\"/>\r\n</Entry>\r\n"
         "</ASX>\r\n",
         {"/a.mp3"},
         {""},
         0,
         ""},
        {"m3u8 with UTF-8 names and a byte-order mark",
         PlaylistFormat::M3u,
         "\xEF\xBB\xBF#EXTM3U\n#EXTINF:200,Caf\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 vu\n"
         "M\xC3\xBAsica/can\xC3\xA7\xC3\xA3o.mp3\n",
         {kFolder + "M\xC3\xBAsica/can\xC3\xA7\xC3\xA3o.mp3"},
         {"Caf\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 vu"},
         0,
         ""},
        {"mixed line ends: the first one is written",
         PlaylistFormat::M3u,
         "/a.mp3\r\n/b.mp3\n/c.mp3\r/d.mp3",
         {"/a.mp3", "/b.mp3", "/c.mp3", "/d.mp3"},
         {"", "", "", ""},
         0,
         "/a.mp3\r\n/b.mp3\r\n/c.mp3\r\n/d.mp3"},
        {"files joined together: every mark at a line's start goes",
         PlaylistFormat::M3u,
         "/a.mp3\n\xEF\xBB\xBF\xEF\xBB\xBF/b.mp3\n",
         {"/a.mp3", "/b.mp3"},
         {"", ""},
         0,
         "/a.mp3\n/b.mp3\n"},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const ParsedPlaylist parsed = ParsePlaylist(f.bytes, f.format, P, kFolder);
        const Opened opened = Open(parsed);
        EXPECT_EQ(opened.entries, f.entries);
        EXPECT_EQ(opened.titles, f.titles);
        EXPECT_EQ(opened.refused, f.refused);
        EXPECT_EQ(RenderPlaylist(parsed, f.format, P, kFolder),
                  f.writtenBack.empty() ? f.bytes : f.writtenBack);
    }
}

TEST(HostFixtures, LengthsGoWithTheirEntries) {
    const ParsedPlaylist m3u =
        ParsePlaylist("#EXTINF:123,A\n/a\n#EXTINF: 7 ,B\n/b\n/c\n", PlaylistFormat::M3u, P, "/");
    EXPECT_EQ(Open(m3u).lengths, (std::vector<std::string>{"123", "7", ""}));
    const ParsedPlaylist pls =
        ParsePlaylist("[playlist]\nFile1=/a\nLength1=99\nFile2=/b\n", PlaylistFormat::Pls, P, "/");
    EXPECT_EQ(Open(pls).lengths, (std::vector<std::string>{"99", ""}));
}

TEST(HostFixtures, ARelativeDocumentSavedIntoASiblingFolderIsRebased) {
    const std::string bytes = "01 - Intro.mp3\nCD2/02 - Song.mp3\n../Other/x.flac\n./03.mp3\n"
                              "http://radio.example/s\n";
    const ParsedPlaylist parsed = ParsePlaylist(bytes, PlaylistFormat::M3u, P, kFolder);
    EXPECT_EQ(parsed.form.paths, PathForm::Relative);
    EXPECT_EQ(RenderPlaylist(parsed, PlaylistFormat::M3u, P, "/home/u/Music/Other/"),
              "../Album/01 - Intro.mp3\n../Album/CD2/02 - Song.mp3\nx.flac\n../Album/03.mp3\n"
              "http://radio.example/s\n");
    EXPECT_EQ(RenderPlaylist(parsed, PlaylistFormat::M3u, P, "/"),
              "home/u/Music/Album/01 - Intro.mp3\nhome/u/Music/Album/CD2/02 - Song.mp3\n"
              "home/u/Music/Other/x.flac\nhome/u/Music/Album/03.mp3\nhttp://radio.example/s\n");
}

TEST(HostFixtures, AMixedDocumentWritesNewPathsAbsoluteAndKeepsEachEntrysForm) {
    EntryList list;
    ParsedPlaylist parsed = ParsePlaylist("a.mp3\n/abs/b.mp3\n", PlaylistFormat::M3u, P, "/lists/");
    EXPECT_EQ(parsed.form.paths, PathForm::Absolute);
    const PlaylistForm form = parsed.form;
    AppendParsed(list, std::move(parsed));
    list.AddItem("/added/c.mp3");
    EXPECT_EQ(RenderPlaylist(list, PlaylistFormat::M3u, P, form, "/lists/"),
              "a.mp3\n/abs/b.mp3\n/added/c.mp3\n");
    // Elsewhere the relative entry no longer names its file: it is written in full.
    EXPECT_EQ(RenderPlaylist(list, PlaylistFormat::M3u, P, form, "/other/"),
              "/lists/a.mp3\n/abs/b.mp3\n/added/c.mp3\n");
}

TEST(HostFixtures, ANewDocumentIsWrittenWithLfAndAbsolutePaths) {
    EntryList list;
    list.AddItem("/music/a.mp3");
    EXPECT_EQ(RenderPlaylist(list, PlaylistFormat::M3u, P, PlaylistForm(), "/music/"),
              "/music/a.mp3\n");
    EXPECT_EQ(RenderPlaylist(list, PlaylistFormat::Pls, P, PlaylistForm(), "/music/"),
              "[playlist]\nFile1=/music/a.mp3\nNumberOfEntries= 1 \nCashedInfo=1\nVersion=2\n");
}

TEST(HostFixtures, TheWindowsStyleWritesAsItAlwaysDid) {
    const ParsedPlaylist parsed =
        ParsePlaylist("#EXTINF:1,T\n/a.mp3\n", PlaylistFormat::M3u, P, "/");
    EXPECT_EQ(RenderPlaylist(parsed, PlaylistFormat::M3u, PathStyle::Windows, "/"), "/a.mp3\r\n");
}

TEST(HostFormatOfPath, LetterCaseIsIgnoredAndM3u8IsM3u) {
    const std::pair<const char*, std::optional<PlaylistFormat>> cases[] = {
        {"/l/Party.M3U", PlaylistFormat::M3u}, {"/l/x.PLS", PlaylistFormat::Pls},
        {"/l/x.Asx", PlaylistFormat::Asx},     {"/l/x.m3u8", PlaylistFormat::M3u},
        {"/l/X.M3U8", PlaylistFormat::M3u},    {"/l/x.txt", std::nullopt},
        {"/l/x.m3u8.bak", std::nullopt},       {"/l/x.m3", std::nullopt},
    };
    for (const auto& [path, format] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FormatOfPath(path, P), format);
        EXPECT_EQ(FormatOfPath(path, PathStyle::Windows),
                  std::string_view(path).ends_with(".m3u") ? format : std::nullopt);
    }
}

TEST(HostRoundTrip, RelativeEntriesWithTitlesAcrossTheThreeFormats) {
    // A relative document with titles goes M3U -> PLS -> ASX -> M3U and back to its own bytes,
    // in both line ends.
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : "CR LF");
        const auto lines = [end](std::initializer_list<const char*> texts) {
            std::string out;
            for (const char* t : texts) {
                out += std::string(t) + end;
            }
            return out;
        };
        const std::string start =
            lines({"#EXTM3U", "#EXTINF:61,One & Two", "a.mp3", "#EXTINF:-1,<Three>",
                   "sub dir/b.mp3", "../up/c.mp3", "http://host/s?x=1&y=2"});
        struct Step {
            PlaylistFormat format;
            std::string expected;
        };
        const Step steps[] = {
            {PlaylistFormat::Pls,
             lines({"[playlist]", "File1=a.mp3", "Title1=One & Two", "Length1=61",
                    "File2=sub dir/b.mp3", "Title2=<Three>", "Length2=-1", "File3=../up/c.mp3",
                    "File4=http://host/s?x=1&y=2", "NumberOfEntries= 4 ", "CashedInfo=1",
                    "Version=2"})},
            {PlaylistFormat::Asx,
             lines({"<Asx Version = \"3\" >", "<Entry>", "<Title>One &amp; Two</Title>",
                    "<Ref href = \"a.mp3\"/>", "</Entry>", "<Entry>",
                    "<Title>&lt;Three&gt;</Title>", "<Ref href = \"sub dir/b.mp3\"/>", "</Entry>",
                    "<Entry>", "<Ref href = \"../up/c.mp3\"/>", "</Entry>", "<Entry>",
                    "<Ref href = \"http://host/s?x=1&amp;y=2\"/>", "</Entry>", "</ASX>"})},
            // The ASX has no lengths: the titles come back with unknown lengths.
            {PlaylistFormat::M3u,
             lines({"#EXTM3U", "#EXTINF:-1,One & Two", "a.mp3", "#EXTINF:-1,<Three>",
                    "sub dir/b.mp3", "../up/c.mp3", "http://host/s?x=1&y=2"})},
        };
        const std::string folder = "/home/u/lists/";
        ParsedPlaylist current = ParsePlaylist(start, PlaylistFormat::M3u, P, folder);
        const std::vector<std::string> entries = current.entries;
        EXPECT_EQ(entries[1], "/home/u/lists/sub dir/b.mp3");
        EXPECT_EQ(RenderPlaylist(current, PlaylistFormat::M3u, P, folder), start);
        for (const Step& step : steps) {
            SCOPED_TRACE(EndingOf(step.format));
            const std::string written = RenderPlaylist(current, step.format, P, folder);
            EXPECT_EQ(written, step.expected);
            current = ParsePlaylist(written, step.format, P, folder);
            EXPECT_EQ(current.entries, entries);
            EXPECT_EQ(current.refused, 0);
            EXPECT_EQ(RenderPlaylist(current, step.format, P, folder), written);
        }
    }
}

TEST(HostWriteTest, ARelativeNameThatAReaderWouldTakeOtherwiseKeepsItsFolder) {
    // "#1 hit.mp3" written bare would be an M3U comment, " intro.mp3" would lose its blank.
    const std::string m3u = "Album/x.mp3\n./#1 hit.mp3\n./ intro.mp3\n";
    const std::vector<std::string> entries{"/lists/Album/x.mp3", "/lists/#1 hit.mp3",
                                           "/lists/ intro.mp3"};
    for (const PlaylistFormat format :
         {PlaylistFormat::M3u, PlaylistFormat::Pls, PlaylistFormat::Asx}) {
        SCOPED_TRACE(EndingOf(format));
        ParsedPlaylist read = ParsePlaylist(m3u, PlaylistFormat::M3u, PathStyle::Posix, "/lists/");
        ASSERT_EQ(read.entries, entries);
        PlaylistForm form = read.form;
        form.keepWritten = false; // written in the writer's own relative form
        EntryList list;
        AppendParsed(list, std::move(read));
        const std::string written = RenderPlaylist(list, format, PathStyle::Posix, form, "/lists/");
        EXPECT_EQ(ParsePlaylist(written, format, PathStyle::Posix, "/lists/").entries, entries)
            << written;
    }
}
