// ReadPlaylist on real files written by the test.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace listora;
using namespace listora::test;

namespace {

// Returns 0 when the read comes through. The description is written only on failure, so otherwise
// the caller's string keeps what it held; nullptr means that the number alone is wanted.
int ReadFailure(const std::string& path, std::string* description = nullptr,
                PathStyle style = PathStyle::Posix) {
    try {
        ReadPlaylist(path, style);
    } catch (const RuntimeError& error) {
        if (description) {
            *description = error.Description();
        }
        return error.Number();
    }
    return 0;
}

} // namespace

// The styles differ in what they refuse: the POSIX style passes over #EXTM3U, while the Windows
// style counts it, which together with the relative b.mp3 makes 2 for w.m3u. In POSIX style a
// byte-order mark does not become part of the first entry.
TEST(ReadPlaylist, ReadsEachFormatFromAFile) {
    const std::string dir = TempDir("read");
    struct Case {
        const char* name;
        std::string bytes;
        PathStyle style;
        std::vector<std::string> entries;
        int refused;
    };
    const Case cases[] = {
        {"a.m3u", "#EXTM3U\r\n/a.mp3\r\n/b.mp3", PathStyle::Posix, {"/a.mp3", "/b.mp3"}, 0},
        {"w.m3u", "#EXTM3U\r\nC:\\a.mp3\r\nb.mp3", PathStyle::Windows, {"C:\\a.mp3"}, 2},
        {"a.pls",
         "[playlist]\r\nFile1=C:\\a.mp3\r\nFile2=D:\\b c.wma\r\nNumberOfEntries= 2 \r\n",
         PathStyle::Windows,
         {"C:\\a.mp3", "D:\\b c.wma"},
         0},
        {"a.asx",
         "<Asx Version = \"3\" >\r\n<Ref href = \"/x y.mp3\"/>\r\n</ASX>\r\n",
         PathStyle::Posix,
         {"/x y.mp3"},
         0},
        {"empty.m3u", "", PathStyle::Posix, {}, 0},
        {"bom.m3u", "\xEF\xBB\xBF/a.mp3\r\n/b.mp3\r\n", PathStyle::Posix, {"/a.mp3", "/b.mp3"}, 0},
        {"BOM.M3U8",
         "\xEF\xBB\xBF"
         "a.mp3\n",
         PathStyle::Posix,
         {"<dir>/a.mp3"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        WriteBytes(path, c.bytes);
        const auto parsed = ReadPlaylist(path, c.style);
        // ASSERT rather than EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        std::vector<std::string> entries = c.entries;
        for (std::string& entry : entries) { // relative entries are read from the file's folder
            if (entry.starts_with("<dir>")) {
                // The folder is known only at run time, so the table holds a marker; its 5
                // characters give way to dir.
                entry.replace(0, 5, dir);
            }
        }
        EXPECT_EQ(parsed->entries, entries);
        EXPECT_EQ(parsed->refused, c.refused);
    }
}

TEST(ReadPlaylist, AnUnrecognisedEndingGivesNothingOnceTheFileIsOpen) {
    const std::string dir = TempDir("ending");
    for (const char* name : {"list.txt", "list.asx.bak", "list.m3", "list.M3U8x"}) {
        SCOPED_TRACE(name);
        // The file is really there, so the nullopt comes from its ending; a failed opening would
        // throw.
        WriteBytes(dir + "/" + name, "/a.mp3\r\n");
        EXPECT_EQ(ReadPlaylist(dir + "/" + name, PathStyle::Posix), std::nullopt);
    }
    for (const char* name : {"list.M3U", "list.Pls", "list.m3u8"}) {
        SCOPED_TRACE(name);
        WriteBytes(dir + "/" + name, "C:\\a.mp3\r\n");
        // The Windows style takes neither these capital letters in an ending nor m3u8; the POSIX
        // style takes both.
        EXPECT_EQ(ReadPlaylist(dir + "/" + name, PathStyle::Windows), std::nullopt);
        EXPECT_NE(ReadPlaylist(dir + "/" + name, PathStyle::Posix), std::nullopt);
    }
    // Opening comes first: a missing file fails whatever its ending.
    EXPECT_EQ(ReadFailure(dir + "/missing.txt"), ErrorNumber::FileNotFound);
    EXPECT_EQ(ReadFailure(dir + "/missing.M3U"), ErrorNumber::FileNotFound);
}

TEST(ReadPlaylist, APathShorterThanThreeCharactersFailsAfterTheOpening) {
    const std::string dir = TempDir("short");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The path must be two characters long, so it cannot carry the folder and has to be relative
    // to the working directory.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    WriteBytes("ab", "/a.mp3\r\n");
    // The three results are kept and compared only after the way back. The working directory
    // belongs to the whole process, and tests that run later would inherit this one.
    const int existing = ReadFailure("ab");
    const int missing = ReadFailure("cd");
    const int empty = ReadFailure("");
    ASSERT_EQ(chdir(previous), 0);
    // ab exists, so its failure comes from its length; cd is just as short but fails earlier, at
    // the opening.
    EXPECT_EQ(existing, ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(missing, ErrorNumber::FileNotFound);
    EXPECT_EQ(empty, ErrorNumber::BadFileName);
}

TEST(ReadPlaylist, FilesThatCannotBeReadFailWithTheirNumber) {
    const std::string dir = TempDir("unreadable");
    ASSERT_EQ(mkdir((dir + "/folder.m3u").c_str(), 0755), 0);
    // A plain file standing where a folder should be: a path through it must give PathNotFound,
    // just like one through a missing folder.
    WriteBytes(dir + "/plain", "x");
    // /proc/self/mem can be opened, but reading starts at address 0, where nothing is mapped, so
    // the read itself fails. This gives an I/O error without a faulty device.
    ASSERT_EQ(symlink("/proc/self/mem", (dir + "/mem.m3u").c_str()), 0);
    struct Case {
        std::string path;
        int number;
    };
    const Case cases[] = {
        {dir + "/missing.m3u", ErrorNumber::FileNotFound},
        {dir + "/gone/missing.m3u", ErrorNumber::PathNotFound},
        {dir + "/plain/missing.m3u", ErrorNumber::PathNotFound},
        {dir + "/folder.m3u", ErrorNumber::PathFileAccessError},
        {dir + "/mem.m3u", ErrorNumber::DeviceIoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string description;
        EXPECT_EQ(ReadFailure(c.path, &description), c.number);
        EXPECT_NE(description.find(c.path), std::string::npos) << description;
    }
    std::string description;
    ReadFailure(dir + "/missing.m3u", &description);
    EXPECT_NE(description.find("No such file or directory"), std::string::npos) << description;
}

TEST(ReadPlaylist, CutFailuresNameTheFile) {
    const std::string dir = TempDir("cut");
    const std::string asx = dir + "/short.asx";
    WriteBytes(asx, "<Asx Version = \"3\" >\r\n<Ref href = \"/a\"/>\r\n<ref\r\n</ASX>\r\n");
    std::string description;
    EXPECT_EQ(ReadFailure(asx, &description, PathStyle::Windows),
              ErrorNumber::InvalidProcedureCall);
    EXPECT_NE(description.find(asx), std::string::npos) << description;
    EXPECT_NE(description.find("line 3"), std::string::npos) << description;

    const std::string pls = dir + "/long.pls";
    // The equals sign stands at 5 + 40000 + 1 = 40006, past the limit of 32767.
    WriteBytes(pls, "File1" + std::string(40000, 'x') + "=/a\r\n");
    EXPECT_EQ(ReadFailure(pls, nullptr, PathStyle::Windows), ErrorNumber::Overflow);
}

TEST(ReadPlaylist, ReadsAFullSizedPlaylist) {
    const std::string dir = TempDir("full");
    std::vector<std::string> entries;
    for (int i = 0; i < EntryList::kMaxEntries; ++i) {
        // The running number makes each entry different, so a lost or swapped one shows in the
        // comparison.
        entries.push_back("/music/artist " + std::to_string(i % 97) + "/track " +
                          std::to_string(i) + ".mp3");
    }
    for (const PlaylistFormat* format : {&kM3u, &kPls, &kAsx}) {
        // ReadPlaylist picks the format by the ending, so the file must carry one that belongs to
        // the format it is rendered in.
        const std::string path = dir + "/big." + std::string(format->Endings().front());
        WriteBytes(path, RenderPlaylist(entries, *format));
        const auto parsed = ReadPlaylist(path, PathStyle::Posix);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->entries, entries);
        EXPECT_EQ(parsed->refused, 0);
    }
}

TEST(ReadPlaylist, ReadsAFileWhoseSizeIsNotKnownBeforehand) {
    // The files of /proc are regular files of size 0 whatever they hold: the reader grows its
    // buffer until the end of the data.
    const std::string dir = TempDir("proc");
    const std::string path = dir + "/maps.m3u";
    // The link gives the data a name ending in .m3u, without which ReadPlaylist would return
    // nullopt.
    ASSERT_EQ(symlink("/proc/self/maps", path.c_str()), 0);
    const auto parsed = ReadPlaylist(path, PathStyle::Posix);
    ASSERT_TRUE(parsed.has_value());
    // The number of mappings can differ from run to run, so only a lower bound is checked. The
    // lines begin with an address, not a slash, and pass as relative paths in POSIX style.
    EXPECT_GE(parsed->entries.size(), 1u); // the mappings were read, one entry a line
}
