// listora-convert --list over a playlist of tagged, untagged, missing and streamed entries.

#include "FormatsTestUtil.h"
#include "TaggedFiles.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

struct ConvertRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Waits up to a minute for the program to end and keeps its two output streams apart, so that a
// test can require either of them to be empty.
ConvertRun Convert(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(LISTORA_CONVERT_EXE), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Splits at line breaks and drops them: "a\nb\n" gives "a" and "b". Text after the last break is
// not returned but fails the check, because start then stops short of the size.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the output ends without a line break";
    return lines;
}

TEST(ConvertList, OneLinePerEntryThenTheTotal) {
    const std::string& media = TaggedFolder();
    ASSERT_FALSE(media.empty());
    const std::string dir = TempDir("list");
    const std::string m3u = dir + "/mix.m3u";
    // One line ends with \r\n among others ending with \n, and gone.ogg is a relative name, which
    // must come out below the playlist's own folder.
    WriteBytes(m3u, "#EXTM3U\n"
                    "#EXTINF:7,Title\tFrom The List\n" +
                        media + "/song.mp3\n" + media +
                        "/plain.mp3\n"
                        "http://radio.example/live\n"
                        "gone.ogg\n#EXTINF:-1,Lost One\n" +
                        media + "/lost.flac\n" + media + "/song.flac\n" + media + "/song.ogg\r\n");
    const ConvertRun run = Convert({"--list", QString::fromStdString(m3u)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The columns are number, seconds, artist, title, album and path. Entry 1 takes its length and
    // title from the #EXTINF line, and its artist and album from the file. Tabs inside a title or
    // album come out as blanks, since they would otherwise start a new column.
    const std::vector<std::string> expected = {
        "1\t7\tMp3 Artist\tTitle From The List\tMp3 Album\t" + media + "/song.mp3",
        "2\t2\t\tplain\t\t" + media + "/plain.mp3",
        "3\t\t\thttp://radio.example/live\t\thttp://radio.example/live",
        "4\t\t\tgone\t\t" + dir + "/gone.ogg",
        "5\t\t\tLost One\t\t" + media + "/lost.flac",
        "6\t1\tFlac Artist\tFlac Song\tSide A\t" + media + "/song.flac",
        "7\t3\tOgg Artist\tOgg Song\tOgg Album\t" + media + "/song.ogg",
        "total\t13",
    };
    // The total adds up the known lengths, 7 + 2 + 1 + 3 = 13. The -1 given for lost.flac counts
    // as unknown: its column is empty and nothing is subtracted.
    EXPECT_EQ(Lines(run.out), expected);
}

TEST(ConvertList, AWindowsListNamesItsEntriesByTheirFileNames) {
    const std::string dir = TempDir("list-windows");
    WriteBytes(dir + "/old.m3u", "C:\\Music\\First Song.mp3\r\nD:\\b.wma\r\n");
    const ConvertRun run =
        Convert({"--list", QString::fromStdString(dir + "/old.m3u"), "--style", "windows"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With the windows style the backslash separates folders, so the title is what lies between
    // the last one and the ending. No length is known, which makes the total 0.
    EXPECT_EQ(run.out, "1\t\t\tFirst Song\t\tC:\\Music\\First Song.mp3\n"
                       "2\t\t\tb\t\tD:\\b.wma\n"
                       "total\t0\n");
}

TEST(ConvertList, AnUnreadablePlaylistOrWrongArgumentsFail) {
    const std::string dir = TempDir("list-fail");
    WriteBytes(dir + "/in.m3u", "/a.mp3\n");
    WriteBytes(dir + "/in.txt", "/a.mp3\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* err; // how stderr begins
    };
    // Exit code 1 goes with a playlist that cannot be read, 2 with arguments that do not fit
    // together. in.txt has the same content as in.m3u, so its ending alone gets it refused.
    const Case cases[] = {
        {{"--list", QString::fromStdString(dir + "/missing.m3u")}, 1, "Error Number: 53\n"},
        {{"--list", QString::fromStdString(dir + "/in.txt")}, 1, "Error Number: 52\n"},
        {{"--list", QString::fromStdString(dir + "/in.m3u"),
          QString::fromStdString(dir + "/o.m3u")},
         2,
         "Usage: listora-convert"},
        {{"--list", QString::fromStdString(dir + "/in.m3u"), "--paths", "absolute"},
         2,
         "Usage: listora-convert"},
        {{"--list"}, 2, "Usage: listora-convert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ConvertRun run = Convert(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can only match at the very start, so this tests how
        // stderr begins without searching the rest.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

} // namespace
} // namespace listora::test
