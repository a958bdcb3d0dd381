// What the Windows-style reader takes from the bytes of a file: lines, candidates, the entry
// filter and the cut's failures, on the text's own examples. The host's reader is
// HostParseTest.cpp.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

// The bytes are a std::string rather than a C string so that a row can hold a NUL by giving its
// length.
struct ParseCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> entries;
    // Candidates the entry filter turned away. A line that yields no candidate at all, such as
    // Title1= in a PLS file, is not counted, so entries and refused need not add up to the number
    // of lines.
    int refused;
};

void Check(const PlaylistFormat& format, PathStyle style, const std::vector<ParseCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedPlaylist parsed = ParsePlaylist(c.bytes, format, style);
        EXPECT_EQ(parsed.entries, c.entries);
        EXPECT_EQ(parsed.refused, c.refused);
    }
}

// Returns 0 when the parse comes through, whatever it gave. An exception of another type is not
// caught here and reaches GoogleTest, which fails the test.
int FailureNumber(std::string_view bytes, const PlaylistFormat& format, PathStyle style) {
    try {
        ParsePlaylist(bytes, format, style);
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

constexpr auto W = PathStyle::Windows;

} // namespace

// ---- Lines --------------------------------------------------------------------------------

TEST(ParseLines, LinesEndAtCrOrCrLfALoneLfStaysAndNothingIsTrimmed) {
    // The split shows in the refused count, because in M3U an empty line is a candidate too: C:\a,
    // CR, CR LF, C:\b gives two entries and one refused. An empty file has no line and so refuses
    // nothing. The byte-order mark is a literal of its own, since \xBF followed by C would be read
    // as one longer hex escape.
    Check(kM3u, W,
          {
              {"CR LF", "C:\\a\r\nC:\\b\r\n", {"C:\\a", "C:\\b"}, 0},
              {"CR alone", "C:\\a\rC:\\b\r", {"C:\\a", "C:\\b"}, 0},
              {"last line without terminator", "C:\\a\r\nC:\\b", {"C:\\a", "C:\\b"}, 0},
              {"CR CR LF gives an empty line", "C:\\a\r\r\nC:\\b\r\n", {"C:\\a", "C:\\b"}, 1},
              {"LF CR: the LF stays in the first line", "C:\\a\n\rC:\\b", {"C:\\a\n", "C:\\b"}, 0},
              {"empty file has no lines", "", {}, 0},
              {"one CR LF is one empty line", "\r\n", {}, 1},
              {"one CR is one empty line", "\r", {}, 1},
              {"a lone LF is a character", "\n", {}, 1},
              {"lone LF: the whole text is one entry",
               "C:\\a.mp3\nC:\\b.mp3\n",
               {"C:\\a.mp3\nC:\\b.mp3\n"},
               0},
              {"lone LF after a header: one line, refused", "#EXTM3U\nC:\\a.mp3\n", {}, 1},
              {"nothing trimmed",
               " C:\\a.mp3\r\nC:\\b.mp3 \r\n\tC:\\c\r\nC:\\d\t\r\n",
               {"C:\\b.mp3 ", "C:\\d\t"},
               2},
              {"a byte-order mark stays in the first line",
               "\xEF\xBB\xBF"
               "C:\\a.mp3\r\nC:\\b.mp3\r\n",
               {"C:\\b.mp3"},
               1},
              {"bytes kept as they are",
               "C:\\M\xfcsik\\\xe9t\xe9.mp3\r\nC:\\\x81\x80\xff\r\n",
               {"C:\\M\xfcsik\\\xe9t\xe9.mp3", "C:\\\x81\x80\xff"},
               0},
              {"a NUL byte is an ordinary character",
               std::string("C:\\a\0b\r\n", 8),
               {std::string("C:\\a\0b", 6)},
               0},
          });
}

// ---- M3U ----------------------------------------------------------------------------------

TEST(ParseM3u, EveryLineIsACandidateAndOnlyFullPathsOfTheStyleBecomeEntries) {
    Check(
        kM3u, W,
        {
            {"extended M3U loads exactly its drive-letter paths",
             "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\nC:\\Music\\a.mp3\r\n"
             "#EXTINF:-1,Other\r\nd:\\b.wma\r\n",
             {"C:\\Music\\a.mp3", "d:\\b.wma"},
             3},
            {"drive letter in either case, any letter",
             "z:\\z\r\nZ:\\Z\r\na:\\\r\nA:\\x\r\n",
             {"z:\\z", "Z:\\Z", "a:\\", "A:\\x"},
             0},
            {"refused: relative, UNC, forward slashes, web address, comment, blank, short",
             "relative\\c.mp3\r\n\\\\server\\share\\d.mp3\r\nC:/fwd/e.mp3\r\nhttp://host/f.mp3\r\n"
             "#comment\r\n\r\nC:\r\nC:x\\y\r\n1:\\x\r\n\xc4:\\x\r\n/abs/posix.mp3\r\n",
             {},
             11},
            {"the same path twice is held twice", "C:\\a\r\nC:\\a\r\n", {"C:\\a", "C:\\a"}, 0},
        });
}

// ---- PLS ----------------------------------------------------------------------------------

TEST(ParsePls, FileLinesGiveTheTextAfterTheirFirstEquals) {
    // Only a line whose first four characters are "file", in any letter case, gives a candidate;
    // other lines are skipped without being counted. From "File2==C:\c.mp3" the candidate is
    // "=C:\c.mp3" and from "File3=" it is empty, so both are refused.
    Check(kPls, W,
          {
              {"a whole PLS file",
               "[playlist]\r\nFile1=C:\\a.mp3\r\nTitle1=A\r\nLength1=10\r\nfile3=d:\\x.wav\r\n"
               "FILE12=E:\\y.ogg\r\nFile2=http://host/s.mp3\r\nNumberOfEntries=4\r\nVersion=2\r\n",
               {"C:\\a.mp3", "d:\\x.wav", "E:\\y.ogg"},
               1},
              {"no equals sign: the whole line is the candidate, refused",
               "filename C:\\x.mp3\r\nfileC:\\x.mp3\r\n",
               {},
               2},
              {"after the first equals sign only",
               "File1=C:\\a=b.mp3\r\nFile2==C:\\c.mp3\r\nFile3=\r\n",
               {"C:\\a=b.mp3"},
               2},
              {"any line beginning with the four letters",
               "Files=C:\\a\r\nfilesystem=D:\\b\r\n",
               {"C:\\a", "D:\\b"},
               0},
              {"other lines give no candidate",
               " File1=C:\\a\r\nfil\r\nFil=C:\\x\r\n\r\n[file]\r\n",
               {},
               0},
              {"nothing trimmed after the equals sign",
               "File1= C:\\a\r\nFile2=C:\\b \r\n",
               {"C:\\b "},
               1},
              {"a lone LF stays in the line",
               "File1=C:\\a\nFile2=C:\\b\r\n",
               {"C:\\a\nFile2=C:\\b"},
               0},
          });
}

// The limit concerns where the equals sign stands, counted from 1, not how long the line is. 32767
// is the largest signed 16-bit value; one further raises Overflow instead of refusing the line.
TEST(ParsePls, TheFirstEqualsSignMayStandAtPosition32767AtMost) {
    for (PathStyle style : {W}) {
        const std::string entry = style == W ? "C:\\a" : "/a";
        // "file" + k characters + "=": the equals sign stands at position k + 5.
        const std::string at32767 = "file" + std::string(32762, 'x') + "=" + entry;
        // One x more than above: 4 + 32763 + 1 = 32768. The entry is the same valid one, so the
        // position alone decides.
        const std::string at32768 = "file" + std::string(32763, 'x') + "=" + entry;
        EXPECT_EQ(ParsePlaylist(at32767, kPls, style).entries, std::vector<std::string>{entry});
        EXPECT_EQ(FailureNumber(at32768 + "\r\n", kPls, style), ErrorNumber::Overflow);
        // Long lines without the problem: no equals sign, or not a File line.
        EXPECT_EQ(FailureNumber("file" + std::string(40000, 'x'), kPls, style), 0);
        // The equals sign stands at 6 + 40000 + 1 = 40007, but the line does not begin with
        // "file", so its place does not matter.
        EXPECT_EQ(FailureNumber("Title1" + std::string(40000, 'x') + "=t", kPls, style), 0);
    }
}

// ---- ASX ----------------------------------------------------------------------------------

TEST(ParseAsx, ReferenceLinesAreCutBetweenTheQuotes) {
    // With L the line's length and p the position of the first equals sign counted from 1 (0 if
    // there is none), the cut starts at p + 3 and is L - p - 5 long. For <Ref href = "C:\a.mp3"/>
    // L is 24 and p is 11: 8 characters from position 14, which is C:\a.mp3. The cut goes by
    // count, not by finding the quotes: in <ref href="C:\c.mp3"/> p is 10, so it starts at 13, on
    // the colon.
    Check(
        kAsx, W,
        {
            {"as the writer writes it",
             "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"C:\\a.mp3\"/>\r\n</Entry>\r\n"
             "<Entry>\r\n<Ref href = \"D:\\b c.wma\"/>\r\n</Entry>\r\n</ASX>\r\n",
             {"C:\\a.mp3", "D:\\b c.wma"},
             0},
            {"any letter case",
             "<REF HREF = \"D:\\b.wma\"/>\r\n<rEf hReF = \"c:\\c\"/>\r\n",
             {"D:\\b.wma", "c:\\c"},
             0},
            {"an indented line is ignored",
             "<asx version=\"3.0\">\r\n  <entry>\r\n  <ref href = \"C:\\x.mp3\"/>\r\n</asx>\r\n",
             {},
             0},
            {"without blanks the cut begins with :\\, refused",
             "<ref href=\"C:\\c.mp3\"/>\r\n",
             {},
             1},
            {"a blank after the angle bracket leaves a stray quote",
             "<Ref href = \"C:\\a.mp3\"/> \r\n",
             {"C:\\a.mp3\""},
             0},
            {"only the first equals sign counts",
             "<Ref href = \"C:\\a=b\"q.mp3\"/>\r\n",
             {"C:\\a=b\"q.mp3"},
             0},
            {"cuts of length zero are refused", "<ref>\r\n<refx\r\n<Ref href = \"\"/>\r\n", {}, 3},
            {"no equals sign: cut from position 3, refused", "<ref C:\\a.mp3\"/>\r\n", {}, 1},
            {"a web address is refused", "<Ref href = \"http://host/a.mp3\"/>\r\n", {}, 1},
        });
}

// The lengths come out as -1, -1, -5, -3 and -1; the second shows that the line end is not part of
// L. Such a line throws and ends the whole read, whereas a refused candidate only raises the
// count.
TEST(ParseAsx, AReferenceLineTooShortForTheCutFails) {
    // L - p - 5 < 0: the cut would have a negative length.
    const char* tooShort[] = {
        "<ref", // the text's example: L 4, p 0
        "<ref\r\n",
        "<REF=",            // L 5, p 5
        "<ref href = \"",   // L 13, p 11
        "<ref href = \"/>", // L 15, p 11: one short
    };
    for (const char* line : tooShort) {
        for (PathStyle style : {W}) {
            SCOPED_TRACE(line);
            EXPECT_EQ(FailureNumber(line, kAsx, style), ErrorNumber::InvalidProcedureCall);
        }
    }
    // Entries before the failing line do not save the read.
    EXPECT_EQ(FailureNumber("<Ref href = \"C:\\a\"/>\r\n<ref\r\n", kAsx, W),
              ErrorNumber::InvalidProcedureCall);
    // One character longer is a cut of length zero: refused, no failure.
    EXPECT_EQ(FailureNumber("<ref href = \"\"/>", kAsx, W), 0);
    // The same lines in the other formats are no reference lines.
    EXPECT_EQ(FailureNumber("<ref", kM3u, W), 0);
    // For PLS the line does not begin with "file" and gives no candidate; for M3U, above, it is an
    // ordinary candidate that the filter refuses.
    EXPECT_EQ(FailureNumber("<ref", kPls, W), 0);
}

// Here it is the start of the cut, p + 3, that meets the 16-bit limit: 32764 + 3 = 32767 still
// passes, 32765 + 3 = 32768 overflows. That is why the figure is three lower than for PLS.
TEST(ParseAsx, TheFirstEqualsSignMayStandAtPosition32764AtMost) {
    for (PathStyle style : {W}) {
        const std::string entry = style == W ? "C:\\a" : "/a";
        // "<ref" + k characters + "=": the equals sign stands at position k + 5.
        const auto line = [&](size_t k) {
            return "<ref" + std::string(k, 'x') + "= \"" + entry + "\"/>";
        };
        EXPECT_EQ(ParsePlaylist(line(32759), kAsx, style).entries, std::vector<std::string>{entry});
        EXPECT_EQ(FailureNumber(line(32760), kAsx, style), ErrorNumber::Overflow);
        // A long reference line whose equals sign comes early is fine.
        const std::string longEntry = entry + std::string(30000, 'y');
        // p stays at 11 and L is 30020, so the cut is 30020 - 11 - 5 = 30004 characters, the whole
        // of longEntry.
        EXPECT_EQ(ParsePlaylist("<Ref href = \"" + longEntry + "\"/>", kAsx, style).entries,
                  std::vector<std::string>{longEntry});
    }
}
