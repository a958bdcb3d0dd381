// The bytes the writer produces, in memory.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;
using listora::test::Fill;

namespace {

// Renders once from an EntryList and once from the vector. The list is default-constructed and
// must keep the order it was filled in, or the two texts would differ.
std::string Render(const std::vector<std::string>& entries, const PlaylistFormat& format) {
    EntryList list;
    Fill(list, entries);
    const std::string fromList = RenderPlaylist(list, format);
    EXPECT_EQ(fromList, RenderPlaylist(entries, format)); // both overloads agree
    return fromList;
}

const std::vector<std::string> kTwo = {"C:\\a.mp3", "D:\\b c.wma"};

} // namespace

TEST(Render, PlsOfTheTwoEntriesOfTheTextByteForByte) {
    const std::string expected = "[playlist]\r\n"
                                 "File1=C:\\a.mp3\r\n"
                                 "File2=D:\\b c.wma\r\n"
                                 "NumberOfEntries= 2 \r\n"
                                 "CashedInfo=1\r\n"
                                 "Version=2\r\n";
    EXPECT_EQ(Render(kTwo, kPls), expected);
    // Counts the expected line, not the output: 16 characters up to and including the equals sign,
    // then blank, digit, blank.
    EXPECT_EQ(std::string("NumberOfEntries= 2 ").size(), 19u);
}

TEST(Render, AsxOfTheTwoEntriesByteForByte) {
    // The blanks around the equals sign in the Ref lines matter to the Windows reader, whose cut
    // starts 3 characters past the sign and leaves off the last 3 of the line.
    const std::string expected = "<Asx Version = \"3\" >\r\n"
                                 "<Entry>\r\n"
                                 "<Ref href = \"C:\\a.mp3\"/>\r\n"
                                 "</Entry>\r\n"
                                 "<Entry>\r\n"
                                 "<Ref href = \"D:\\b c.wma\"/>\r\n"
                                 "</Entry>\r\n"
                                 "</ASX>\r\n";
    const std::string bytes = Render(kTwo, kAsx);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.find("\r\n"), 20u); // the opening line is 20 characters long
}

TEST(Render, M3uIsJustTheEntries) {
    // No #EXTM3U header is written here, and the last entry gets its CR LF too.
    EXPECT_EQ(Render(kTwo, kM3u), "C:\\a.mp3\r\nD:\\b c.wma\r\n");
    EXPECT_EQ(Render({"/home/u/a.mp3"}, kM3u), "/home/u/a.mp3\r\n");
}

TEST(Render, EmptyPlaylists) {
    EXPECT_EQ(Render({}, kM3u), ""); // 0 bytes
    // Without entries the lines around them still stand, with a count of 0.
    EXPECT_EQ(Render({}, kPls),
              "[playlist]\r\nNumberOfEntries= 0 \r\nCashedInfo=1\r\nVersion=2\r\n");
    EXPECT_EQ(Render({}, kAsx), "<Asx Version = \"3\" >\r\n</ASX>\r\n");
}

TEST(Render, PlsKeysCountInDecimalWithoutLeadingZeros) {
    std::vector<std::string> entries;
    // Twelve entries carry the numbering from one digit to two. The key is the index plus 1, so
    // C:\9 is File10.
    for (int i = 0; i < 12; ++i) {
        entries.push_back("C:\\" + std::to_string(i));
    }
    const std::string bytes = Render(entries, kPls);
    EXPECT_NE(bytes.find("\r\nFile1=C:\\0\r\nFile2=C:\\1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nFile9=C:\\8\r\nFile10=C:\\9\r\nFile11=C:\\10\r\nFile12=C:\\11\r\n"
                         "NumberOfEntries= 12 \r\n"),
              std::string::npos);
}

TEST(Render, EntriesAreWrittenAsTheyAreHeldWhateverTheirBytes) {
    const std::vector<std::string> odd = {"C:\\M\xfcsik\\\xe9t\xe9.mp3", "relative\\x",
                                          std::string("/a\0b", 4), "", "<\"&>"};
    // The empty entry still takes its line: a blank one here, and File4= in PLS below, so the
    // numbering has no gap.
    EXPECT_EQ(Render(odd, kM3u), "C:\\M\xfcsik\\\xe9t\xe9.mp3\r\nrelative\\x\r\n" +
                                     std::string("/a\0b", 4) + "\r\n\r\n<\"&>\r\n");
    // The Windows-style cut can still take this back, as it goes by count: L is 20 and p is 11, so
    // 4 characters from position 14 give <"&> whole.
    EXPECT_NE(Render(odd, kAsx).find("<Ref href = \"<\"&>\"/>\r\n"),
              std::string::npos); // no escaping
    EXPECT_NE(Render(odd, kPls).find("File4=\r\n"), std::string::npos);
}

TEST(Render, ASortedListIsWrittenInItsOrder) {
    EntryList sorted(EntryList::Order::Sorted);
    // Filled out of order on purpose: the list does the sorting and the writer follows it.
    Fill(sorted, {"C:\\b", "C:\\A", "C:\\c"});
    EXPECT_EQ(RenderPlaylist(sorted, kM3u), "C:\\A\r\nC:\\b\r\nC:\\c\r\n");
}
