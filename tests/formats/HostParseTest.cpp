// The host's reader and writer on playlists as Linux programs and users write them: what each
// opens into, and what it writes back.

#include "FormatsTestKit.h"
#include "HostScan.h"
#include "PlaylistFormat.h"
#include "XspfRules.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

constexpr auto P = PathStyle::Posix;

// One row of the table below. Titles run parallel to entries, so an entry without a title still
// needs its "" there.
struct Fixture {
    const char* name;
    const PlaylistFormat& format;
    std::string bytes;
    std::vector<std::string> entries;
    std::vector<std::string> titles;
    int refused;
    std::string writtenBack; // "" : the same bytes
};

// The folder the playlists are taken to lie in. Relative names resolve against it, so
// "../Other/x.flac" opens as "/home/u/Music/Other/x.flac".
const std::string kFolder = "/home/u/Music/Album/";

} // namespace

// Only the digits at the end form the number: "Fi1e2" splits into "Fi1e" and 2. Leading zeros do
// not count in the value, so "File007" gives 7, and something must be left for the name, which is
// why "123" is refused. Nine digits reach at most 999999999, which fits even a 32-bit integer.
TEST(HostScan, APlsKeySplitsIntoItsNameAndANumberOfUpToNineDigits) {
    struct Case {
        std::string_view key;
        bool split;
        std::string_view name;
        long long number;
    } cases[] = {
        {"File1", true, "File", 1},
        {"Title12", true, "Title", 12},
        {"File007", true, "File", 7},
        {"File123456789", true, "File", 123456789},
        {"File1234567890", false, "", 0}, // ten digits
        {"File", false, "", 0},
        {"123", false, "", 0},
        {"", false, "", 0},
        {"Fi1e2", true, "Fi1e", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        std::string_view name;
        // No key in the table gives -1, so a split that reports success without storing a number
        // is noticed.
        long long number = -1;
        ASSERT_EQ(SplitNumberedKey(c.key, name, number), c.split);
        // After a refusal the two results are not looked at; a caller can count on them only when
        // the split succeeds.
        if (c.split) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(number, c.number);
        }
    }
}

// In M3U the information line closest before a path gives the title: after "#EXTINF:1,x" and
// "#EXTINF:2,y", /b.mp3 is titled "y". The unused x and the z at the end give no title, but they
// are kept for writing and not counted as refused. A lone CR also ends a line, and a last line
// without an end is written without one.
TEST(HostFixtures, EachFormOpensIntoItsEntriesAndWritesBack) {
    // In PLS a title with no file of its number is refused, so Title9 counts 1 and is not written.
    // In ASX an entry with two references opens as two: the three entries of the indented list
    // give four, each written in an Entry of its own. The author, which stood before its
    // reference, is written after it.
    const Fixture fixtures[] = {
        {"LF playlist made by ls",
         kM3u,
         "/music/a b.mp3\n/music/c\xC3\xA9.mp3\n/music/d.ogg\n",
         {"/music/a b.mp3", "/music/c\xC3\xA9.mp3", "/music/d.ogg"},
         {"", "", ""},
         0,
         ""},
        {"relative album playlist",
         kM3u,
         "01 - Intro.mp3\r\nCD2/02 - Song.mp3\r\n../Other/x.flac\r\n./03.mp3\r\n",
         {kFolder + "01 - Intro.mp3", kFolder + "CD2/02 - Song.mp3", "/home/u/Music/Other/x.flac",
          kFolder + "03.mp3"},
         {"", "", "", ""},
         0,
         ""},
        {"extended M3U",
         kM3u,
         "#EXTM3U\n#EXTINF:123,Artist - Title\n/music/a.mp3\n#EXTINF:-1,Radio One\n"
         "http://radio.example/stream\n/music/b.mp3\n",
         {"/music/a.mp3", "http://radio.example/stream", "/music/b.mp3"},
         {"Artist - Title", "Radio One", ""},
         0,
         ""},
        {"comments and stray information stay where they stood",
         kM3u,
         "#EXTM3U\n# made by hand\n\n   \n#EXTVLCOPT:start-time=3\n/a.mp3\n#EXTINF:1,x\n"
         "#EXTINF:2,y\n/b.mp3\n#EXTINF:3,z\n",
         {"/a.mp3", "/b.mp3"},
         {"", "y"},
         0,
         ""},
        {"drive paths and addresses stay as written",
         kM3u,
         "C:\\Music\\a.mp3\r\n\\\\server\\b.mp3\r\nrtsp://cam.example/live\r\n",
         {"C:\\Music\\a.mp3", "\\\\server\\b.mp3", "rtsp://cam.example/live"},
         {"", "", ""},
         0,
         ""},
        {"radio PLS",
         kPls,
         "[playlist]\nNumberOfEntries=2\nFile1=http://ice.example:8000/live\nTitle1=Live Radio\n"
         "Length1=-1\nfile2 = file:///home/u/Music/a%20b.mp3\nVersion=2\nX-Note=kept\n",
         {"http://ice.example:8000/live", "/home/u/Music/a b.mp3"},
         {"Live Radio", ""},
         0,
         "[playlist]\nFile1=http://ice.example:8000/live\nTitle1=Live Radio\nLength1=-1\n"
         "File2=file:///home/u/Music/a%20b.mp3\nX-Note=kept\nNumberOfEntries= 2 \n"
         "CashedInfo=1\nVersion=2\n"},
        {"PLS titles before their files, a title for no file",
         kPls,
         "[playlist]\r\nTitle2=Second\r\nTitle9=None\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\n",
         {"/a.mp3", "/b.mp3"},
         {"", "Second"},
         1,
         "[playlist]\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\nTitle2=Second\r\nNumberOfEntries= 2 "
         "\r\nCashedInfo=1\r\nVersion=2\r\n"},
        {"indented ASX",
         kAsx,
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
         0,
         "<Asx Version = \"3\" >\n<Title>My list</Title>\n<Entry>\n"
         "<Title>First &amp; best</Title>\n<Ref href = \"/music/a.mp3\"/>\n</Entry>\n<Entry>\n"
         "<Ref href = \"b.mp3\"/>\n</Entry>\n<Entry>\n<Ref href = \"http://x/y?a=1&amp;b=2\"/>\n"
         "</Entry>\n<Entry>\n<Ref href = \"/music/c.mp3\"/>\n<author>Someone</author>\n</Entry>\n"
         "</ASX>\n"},
        {"ASX values holding the tag's end and the other quote",
         kAsx,
         "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"/m/a>b.mp3\"/>\r\n</Entry>\r\n"
         "<Entry>\r\n<Ref href = '/m/it\"s.mp3'/>\r\n</Entry>\r\n</ASX>\r\n",
         {"/m/a>b.mp3", "/m/it\"s.mp3"},
         {"", ""},
         0,
         "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"/m/a&gt;b.mp3\"/>\r\n</Entry>\r\n"
         "<Entry>\r\n<Ref href = \"/m/it&quot;s.mp3\"/>\r\n</Entry>\r\n</ASX>\r\n"},
        {"ASX as the program writes it",
         kAsx,
         "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"/a.mp3\"/>\r\n</Entry>\r\n"
         "</ASX>\r\n",
         {"/a.mp3"},
         {""},
         0,
         ""},
        {"m3u8 with UTF-8 names and a byte-order mark",
         kM3u,
         "\xEF\xBB\xBF#EXTM3U\n#EXTINF:200,Caf\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 vu\n"
         "M\xC3\xBAsica/can\xC3\xA7\xC3\xA3o.mp3\n",
         {kFolder + "M\xC3\xBAsica/can\xC3\xA7\xC3\xA3o.mp3"},
         {"Caf\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 vu"},
         0,
         ""},
        {"mixed line ends stay as they were",
         kM3u,
         "/a.mp3\r\n/b.mp3\n/c.mp3\r/d.mp3",
         {"/a.mp3", "/b.mp3", "/c.mp3", "/d.mp3"},
         {"", "", "", ""},
         0,
         ""},
        {"files joined together: marks at a line's start are no part of the entry",
         kM3u,
         "\xEF\xBB\xBF/a.mp3\n\xEF\xBB\xBF\xEF\xBB\xBF/b.mp3\n",
         {"/a.mp3", "/b.mp3"},
         {"", ""},
         0,
         ""},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        // Reading and writing use the same folder, so relative names can keep their spelling, such
        // as "./03.mp3". Saving into another folder has its own test below.
        const ParsedPlaylist parsed = ParsePlaylist(f.bytes, f.format, P, kFolder);
        const Opened opened = OpenedOf(parsed);
        EXPECT_EQ(opened.entries, f.entries);
        EXPECT_EQ(opened.titles, f.titles);
        EXPECT_EQ(opened.refused, f.refused);
        // ASX values are always written in double quotes, so a double quote inside one has to
        // become "&quot;", and ">" becomes "&gt;" as well. Rows of that kind name their expected
        // text; the others must give back their input byte for byte, marks and blank lines
        // included.
        EXPECT_EQ(RenderPlaylist(parsed, f.format, P, kFolder),
                  f.writtenBack.empty() ? f.bytes : f.writtenBack);
    }
}

TEST(HostFixtures, LengthsGoWithTheirEntries) {
    const ParsedPlaylist m3u =
        ParsePlaylist("#EXTINF:123,A\n/a\n#EXTINF: 7 ,B\n/b\n/c\n", kM3u, P, "/");
    // The length is the text between the colon and the comma with its blanks removed, so " 7 "
    // gives "7". The third path has no information line of its own and must not inherit the one
    // before.
    EXPECT_EQ(OpenedOf(m3u).lengths, (std::vector<std::string>{"123", "7", ""}));
    const ParsedPlaylist pls =
        ParsePlaylist("[playlist]\nFile1=/a\nLength1=99\nFile2=/b\n", kPls, P, "/");
    // In PLS the number ties the length to its file, so the second entry stays without one.
    EXPECT_EQ(OpenedOf(pls).lengths, (std::vector<std::string>{"99", ""}));
}

TEST(HostFixtures, ARelativeDocumentSavedIntoASiblingFolderIsRebased) {
    const std::string bytes = "01 - Intro.mp3\nCD2/02 - Song.mp3\n../Other/x.flac\n./03.mp3\n"
                              "http://radio.example/s\n";
    const ParsedPlaylist parsed = ParsePlaylist(bytes, kM3u, P, kFolder);
    // The web address does not count as an absolute path; the four file names alone decide the
    // form.
    EXPECT_EQ(parsed.form.paths, PathForm::Relative);
    // Seen from Other, a song in Album is one step up and down again, hence "../Album/01 -
    // Intro.mp3", while "../Other/x.flac" shrinks to "x.flac". The "./" of "./03.mp3" belonged to
    // the old spelling and goes with it. The address does not depend on the folder.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/home/u/Music/Other/"),
              "../Album/01 - Intro.mp3\n../Album/CD2/02 - Song.mp3\nx.flac\n../Album/03.mp3\n"
              "http://radio.example/s\n");
    // From the root there is nothing to climb, so each path is the full one without its leading
    // slash.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, P, "/"),
              "home/u/Music/Album/01 - Intro.mp3\nhome/u/Music/Album/CD2/02 - Song.mp3\n"
              "home/u/Music/Other/x.flac\nhome/u/Music/Album/03.mp3\nhttp://radio.example/s\n");
}

TEST(HostFixtures, AMixedDocumentWritesNewPathsAbsoluteAndKeepsEachEntrysForm) {
    EntryList list;
    ParsedPlaylist parsed = ParsePlaylist("a.mp3\n/abs/b.mp3\n", kM3u, P, "/lists/");
    // One absolute path is enough to make the whole document absolute. This governs paths added
    // later, not those that were read.
    EXPECT_EQ(parsed.form.paths, PathForm::Absolute);
    // Copied first, because the next line gives parsed away and its contents cannot be relied on
    // afterwards.
    const PlaylistForm form = parsed.form;
    AppendParsed(list, std::move(parsed));
    // This entry was never read from a file and has no spelling of its own, so the form of the
    // document decides how it is written.
    list.AddItem("/added/c.mp3");
    // In the folder it was read from, "a.mp3" still names the same file and stays short even in an
    // absolute document.
    EXPECT_EQ(RenderPlaylist(list, kM3u, P, form, "/lists/"), "a.mp3\n/abs/b.mp3\n/added/c.mp3\n");
    // Elsewhere the relative entry no longer names its file: it is written in full.
    EXPECT_EQ(RenderPlaylist(list, kM3u, P, form, "/other/"),
              "/lists/a.mp3\n/abs/b.mp3\n/added/c.mp3\n");
}

TEST(HostFixtures, ANewDocumentIsWrittenWithLfAndAbsolutePaths) {
    EntryList list;
    list.AddItem("/music/a.mp3");
    // The file lies in the very folder the playlist is saved to, yet the default form writes
    // "/music/a.mp3" and not "a.mp3". No title or length is known either, so no extended header
    // appears.
    EXPECT_EQ(RenderPlaylist(list, kM3u, P, PlaylistForm(), "/music/"), "/music/a.mp3\n");
    EXPECT_EQ(RenderPlaylist(list, kPls, P, PlaylistForm(), "/music/"),
              "[playlist]\nFile1=/music/a.mp3\nNumberOfEntries= 1 \nCashedInfo=1\nVersion=2\n");
}

TEST(HostFixtures, TheWindowsStyleWritesAsItAlwaysDid) {
    const ParsedPlaylist parsed = ParsePlaylist("#EXTINF:1,T\n/a.mp3\n", kM3u, P, "/");
    // The playlist is read in the host's style, so it does carry a title and a length. The Windows
    // writer leaves both out and ends the line with CR LF although the input had LF.
    EXPECT_EQ(RenderPlaylist(parsed, kM3u, PathStyle::Windows, "/"), "/a.mp3\r\n");
}

TEST(HostFormatOfPath, LetterCaseIsIgnoredAndM3u8IsM3u) {
    const std::pair<const char*, const PlaylistFormat*> cases[] = {
        {"/l/Party.M3U", &kM3u}, {"/l/x.PLS", &kPls},   {"/l/x.Asx", &kAsx},
        {"/l/x.m3u8", &kM3u},    {"/l/X.M3U8", &kM3u},  {"/l/x.xspf", &kXspf},
        {"/l/x.XSPF", &kXspf},   {"/l/x.txt", nullptr}, {"/l/x.m3u8.bak", nullptr},
        {"/l/x.m3", nullptr},    {"/l/xm3u", nullptr},
    };
    for (const auto& [path, format] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FormatOfPath(path, P), format);
        // The Windows lookup wants "m3u" in lower case and no dot, so it accepts "/l/xm3u", which
        // the host's style refuses. No path here ends in a lower-case "pls" or "asx", so this one
        // test gives the expected result for the whole table. A row with such an ending would need
        // more.
        EXPECT_EQ(FormatOfPath(path, PathStyle::Windows),
                  std::string_view(path).ends_with("m3u") ? &kM3u : nullptr);
    }
}

TEST(HostRoundTrip, RelativeEntriesWithTitlesAcrossTheThreeFormats) {
    // A relative document with titles goes M3U -> PLS -> ASX -> M3U and back to its own bytes,
    // in both line ends.
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : "CR LF");
        // The line end follows each text, the last one too, as the writer does for a document that
        // came in that way.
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
            const PlaylistFormat& format;
            std::string expected;
        };
        // The lengths show what each format can carry: PLS takes both 61 and -1, ASX takes
        // neither, so the M3U made from it has -1 for both titles. The last two entries have no
        // information at all and get no Title or Length keys. Only ASX needs "&" and "<" escaped;
        // reading it must undo that.
        const Step steps[] = {
            {kPls, lines({"[playlist]", "File1=a.mp3", "Title1=One & Two", "Length1=61",
                          "File2=sub dir/b.mp3", "Title2=<Three>", "Length2=-1",
                          "File3=../up/c.mp3", "File4=http://host/s?x=1&y=2", "NumberOfEntries= 4 ",
                          "CashedInfo=1", "Version=2"})},
            {kAsx,
             lines({"<Asx Version = \"3\" >", "<Entry>", "<Title>One &amp; Two</Title>",
                    "<Ref href = \"a.mp3\"/>", "</Entry>", "<Entry>",
                    "<Title>&lt;Three&gt;</Title>", "<Ref href = \"sub dir/b.mp3\"/>", "</Entry>",
                    "<Entry>", "<Ref href = \"../up/c.mp3\"/>", "</Entry>", "<Entry>",
                    "<Ref href = \"http://host/s?x=1&amp;y=2\"/>", "</Entry>", "</ASX>"})},
            // The ASX has no lengths: the titles come back with unknown lengths.
            {kM3u, lines({"#EXTM3U", "#EXTINF:-1,One & Two", "a.mp3", "#EXTINF:-1,<Three>",
                          "sub dir/b.mp3", "../up/c.mp3", "http://host/s?x=1&y=2"})},
        };
        const std::string folder = "/home/u/lists/";
        ParsedPlaylist current = ParsePlaylist(start, kM3u, P, folder);
        // A copy, because current is replaced at each step while this list stays the measure for
        // all of them.
        const std::vector<std::string> entries = current.entries;
        // Guards the comparisons below: a list that was read wrongly at the start would otherwise
        // agree with itself all the way through.
        EXPECT_EQ(entries[1], "/home/u/lists/sub dir/b.mp3");
        EXPECT_EQ(RenderPlaylist(current, kM3u, P, folder), start);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.format.Endings().front()));
            const std::string written = RenderPlaylist(current, step.format, P, folder);
            EXPECT_EQ(written, step.expected);
            // The next step starts from what this format could hold, not from the first document.
            // The steps therefore depend on their order, and the line end has to be recognised
            // afresh from each text.
            current = ParsePlaylist(written, step.format, P, folder);
            EXPECT_EQ(current.entries, entries);
            EXPECT_EQ(current.refused, 0);
            // What was just read gives the same text again, so opening and saving a file in its
            // own format leaves it unchanged.
            EXPECT_EQ(RenderPlaylist(current, step.format, P, folder), written);
        }
    }
}

TEST(HostRoundTrip, AcrossTheFourFormatsNothingTheyHoldIsLost) {
    const std::string folder = "/home/u/lists/";
    const std::string start = "#EXTM3U\n#EXTINF:61,One & Two\na b.mp3\n#EXTINF:-1,<Three>\n"
                              "sub/caf\xC3\xA9.ogg\n../up/c.mp3\nhttp://host.example/s?x=1&y=2\n";
    ParsedPlaylist current = ParsePlaylist(start, kM3u, P, folder);
    const Opened opened = OpenedOf(current);
    EXPECT_EQ(opened.entries[1], folder + "sub/caf\xC3\xA9.ogg");
    // XSPF knows no unknown length; ASX holds no lengths at all.
    const std::vector<std::string> known = {"61", "", "", ""};
    // PLS goes first while the lengths are still complete; XSPF then drops the -1 and ASX the
    // rest. In another order the expected lengths would be different.
    for (const PlaylistFormat* format : {&kPls, &kXspf, &kAsx, &kM3u}) {
        SCOPED_TRACE(std::string(format->Name()));
        const std::string written = RenderPlaylist(current, *format, P, folder);
        current = ParsePlaylist(written, *format, P, folder);
        EXPECT_EQ(current.entries, opened.entries);
        EXPECT_EQ(OpenedOf(current).titles, opened.titles);
        EXPECT_EQ(current.refused, 0);
        // The form is found again from the written text, so a single path written in full would
        // turn it to Absolute and show up here.
        EXPECT_EQ(current.form.paths, PathForm::Relative);
        if (format == &kPls) {
            EXPECT_EQ(OpenedOf(current).lengths, opened.lengths);
        } else if (format == &kXspf) {
            EXPECT_EQ(OpenedOf(current).lengths, known);
            // Comparing with an empty list, rather than asking for emptiness, prints the
            // violations when the check fails.
            EXPECT_EQ(XspfViolations(written), std::vector<std::string>{});
        }
        EXPECT_EQ(RenderPlaylist(current, *format, P, folder), written);
    }
    // Only the length of the first title has changed against the start, from 61 to -1; paths,
    // titles and address are as they were.
    EXPECT_EQ(RenderPlaylist(current, kM3u, P, folder),
              "#EXTM3U\n#EXTINF:-1,One & Two\na b.mp3\n#EXTINF:-1,<Three>\n"
              "sub/caf\xC3\xA9.ogg\n../up/c.mp3\nhttp://host.example/s?x=1&y=2\n");
}

TEST(HostWriteTest, ARelativeNameThatAReaderWouldTakeOtherwiseKeepsItsFolder) {
    // "#1 hit.mp3" written bare would be an M3U comment, " intro.mp3" would lose its blank,
    // "C:x.mp3" and "a\\b.mp3" would be kept as another system's paths.
    const std::string m3u = "Album/x.mp3\n./#1 hit.mp3\n./ intro.mp3\n./C:x.mp3\n./a\\b.mp3\n";
    const std::vector<std::string> entries{"/lists/Album/x.mp3", "/lists/#1 hit.mp3",
                                           "/lists/ intro.mp3", "/lists/C:x.mp3",
                                           "/lists/a\\b.mp3"};
    for (const PlaylistFormat* format : {&kM3u, &kPls, &kAsx, &kXspf}) {
        SCOPED_TRACE(std::string(format->Name()));
        // Read anew for each format, since AppendParsed takes the parsed playlist over.
        ParsedPlaylist read = ParsePlaylist(m3u, kM3u, P, "/lists/");
        ASSERT_EQ(read.entries, entries);
        PlaylistForm form = read.form;
        // If this stayed set, the "./" could come straight from the input, and the test would not
        // show that the writer adds the protection itself.
        form.keepWritten = false; // written in the writer's own relative form
        EntryList list;
        AppendParsed(list, std::move(read));
        const std::string written = RenderPlaylist(list, *format, P, form, "/lists/");
        // The written text is not fixed here, as each format may protect a name in its own way.
        // What counts is that reading it gives the five paths again, for example "/lists/
        // intro.mp3" with its blank.
        EXPECT_EQ(ParsePlaylist(written, *format, P, "/lists/").entries, entries) << written;
    }
}
