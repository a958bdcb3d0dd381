// WritePlaylist on real files: the bytes, the atomic replacement, the refusals and failures.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using namespace listora::test;

namespace {

const std::vector<std::string> kTwo = {"C:\\a.mp3", "D:\\b c.wma"};

// Turns both outcomes of WritePlaylist into one int: the Number() of the RuntimeError it throws,
// or 0 when it returns normally. The description is set on failure alone, so a caller's string
// stays as it was after a successful write. An exception of another type is not caught here and
// fails the test that made the call.
int WriteFailure(const std::string& path, const EntryList& list,
                 std::string* description = nullptr) {
    try {
        WritePlaylist(path, list);
    } catch (const RuntimeError& error) {
        if (description) {
            *description = error.Description();
        }
        return error.Number();
    }
    return 0;
}

// The mask 07777 keeps the permission, set-id and sticky bits and drops the file type, so a
// regular file with mode 0640 gives exactly 0640. If stat fails, the expectation is recorded and
// the zeroed struct makes the result 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(WritePlaylist, WritesTheBytesOfTheFormatOfTheEnding) {
    const std::string dir = TempDir("write");
    EntryList list;
    Fill(list, kTwo);
    WritePlaylist(dir + "/two.pls", list);
    // The expected bytes are spelled out instead of rendered, so the CRLF line ends, the blanks
    // around the count and the spelling CashedInfo all take part in the comparison.
    EXPECT_EQ(ReadBytes(dir + "/two.pls"), "[playlist]\r\nFile1=C:\\a.mp3\r\nFile2=D:\\b c.wma\r\n"
                                           "NumberOfEntries= 2 \r\nCashedInfo=1\r\nVersion=2\r\n");
    WritePlaylist(dir + "/two.m3u", list);
    EXPECT_EQ(ReadBytes(dir + "/two.m3u"), "C:\\a.mp3\r\nD:\\b c.wma\r\n");
    WritePlaylist(dir + "/two.asx", list);
    // Here the expected text comes from RenderPlaylist itself. This proves that the ending picks
    // kAsx and that the file holds the rendered text unchanged, not what an ASX should contain.
    EXPECT_EQ(ReadBytes(dir + "/two.asx"), RenderPlaylist(list, kAsx));
    WritePlaylist(dir + "/twoasx", list); // no dot needed
    EXPECT_EQ(ReadBytes(dir + "/twoasx"), RenderPlaylist(list, kAsx));

    EntryList empty;
    WritePlaylist(dir + "/empty.m3u", empty);
    EXPECT_EQ(ReadBytes(dir + "/empty.m3u"), ""); // an empty M3U has 0 bytes
    // Comparing the whole listing also catches a temporary file left beside the finished ones.
    EXPECT_EQ(NamesIn(dir),
              (std::set<std::string>{"two.pls", "two.m3u", "two.asx", "twoasx", "empty.m3u"}));
}

TEST(WritePlaylist, ReplacesAnExistingFileKeepingItsPermissionsAndOwner) {
    const std::string dir = TempDir("replace");
    const std::string path = dir + "/list.m3u";
    WriteBytes(path, std::string(10000, 'x')); // longer than what replaces it
    // chmod ignores the umask, so the file has exactly 0640 before the write, whatever mode it was
    // created with.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // Another user's file, where this process may give it back its owner (root).
    const bool mayChangeOwner = geteuid() == 0;
    if (mayChangeOwner) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    EntryList list;
    Fill(list, {"/a.mp3"});
    WritePlaylist(path, list);
    EXPECT_EQ(ReadBytes(path), "/a.mp3\r\n");
    EXPECT_EQ(ModeOf(path), 0640u);
    if (mayChangeOwner) {
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"list.m3u"});
}

TEST(WritePlaylist, WritesThroughASymbolicLinkAndKeepsTheLink) {
    const std::string dir = TempDir("link");
    ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
    WriteBytes(dir + "/real/list.m3u", "old\r\n");
    // The link's target is relative, so it counts from the folder of the link and not from the
    // working directory of the test.
    ASSERT_EQ(symlink("real/list.m3u", (dir + "/link.m3u").c_str()), 0);
    EntryList list;
    Fill(list, {"/new.mp3"});
    WritePlaylist(dir + "/link.m3u", list);
    struct stat st {};
    // lstat looks at the link itself. stat would follow it and see a regular file even where the
    // link was intact.
    ASSERT_EQ(lstat((dir + "/link.m3u").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(dir + "/real/list.m3u"), "/new.mp3\r\n");
    // Both folders are listed, since a temporary file could be left beside the link or beside its
    // target.
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"real", "link.m3u"}));
    EXPECT_EQ(NamesIn(dir + "/real"), std::set<std::string>{"list.m3u"});
}

TEST(WritePlaylist, AnUnrecognisedEndingIsRefusedAndNothingIsWritten) {
    const std::string dir = TempDir("refuse");
    WriteBytes(dir + "/keep.txt", "previous\r\n");
    EntryList list;
    Fill(list, kTwo);
    // keep.txt exists already and new.txt does not. The endings in other cases show that matching
    // is case-sensitive, and "ab" is shorter than the three letters of an ending.
    for (const std::string name :
         {"keep.txt", "new.txt", "list.M3U", "list.Pls", "list.ASX", "list", "ab"}) {
        SCOPED_TRACE(name);
        std::string description;
        EXPECT_EQ(WriteFailure(dir + "/" + name, list, &description), ErrorNumber::BadFileName);
        for (const char* ending : {".m3u", ".pls", ".asx"}) {
            EXPECT_NE(description.find(ending), std::string::npos) << description;
        }
    }
    // In the loop the folder stands in front of each name. Here the whole path has fewer than
    // three characters, so a comparison of its last three must cope with a path that is too short.
    EXPECT_EQ(WriteFailure("", list), ErrorNumber::BadFileName);
    EXPECT_EQ(WriteFailure("ab", list), ErrorNumber::BadFileName);
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(ReadBytes(dir + "/keep.txt"), "previous\r\n");
}

TEST(WritePlaylist, FailedWritesLeaveNothingBehind) {
    const std::string dir = TempDir("fail");
    ASSERT_EQ(mkdir((dir + "/folder.m3u").c_str(), 0755), 0);
    // The file inside keeps the folder from being empty. It is looked for again at the end, so a
    // write that removed or replaced the folder would show.
    WriteBytes(dir + "/folder.m3u/inside", "x");
    WriteBytes(dir + "/plain", "x");
    EntryList list;
    Fill(list, kTwo);
    struct Case {
        std::string path;
        int number;
    };
    const Case cases[] = {
        {dir + "/vanished/list.m3u", ErrorNumber::PathNotFound},     // a folder that is gone
        {dir + "/plain/list.m3u", ErrorNumber::PathNotFound},        // a file for a folder
        {dir + "/folder.m3u", ErrorNumber::PathFileAccessError},     // the target is a folder
        {"/sys/listora-test.pls", ErrorNumber::PathFileAccessError}, // refused even to root
        {"/proc/self/listora-test.asx", ErrorNumber::PathNotFound},  // no files made there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string description;
        EXPECT_EQ(WriteFailure(c.path, list, &description), c.number);
        // The message has to name the path as the caller gave it, not the name of some temporary
        // file.
        EXPECT_NE(description.find(c.path), std::string::npos) << description;
    }
    EXPECT_FALSE(Exists("/sys/listora-test.pls"));
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"folder.m3u", "plain"}));
    EXPECT_EQ(NamesIn(dir + "/folder.m3u"), std::set<std::string>{"inside"});
    EXPECT_EQ(ReadBytes(dir + "/plain"), "x");
}

TEST(WritePlaylist, AWriteThatRunsOutOfRoomLeavesThePreviousFileAsItWas) {
    // A file-size limit makes write() fail with EFBIG even for root: the file system refuses
    // the bytes in the middle of the write, as a full disk does.
    const std::string dir = TempDir("full");
    const std::string path = dir + "/list.pls";
    const std::string previous = "[playlist]\r\nFile1=/old.mp3\r\n";
    WriteBytes(path, previous);
    EntryList list;
    // Each name has at least 12 characters, so the names alone come to over 12,000 bytes, well
    // past the limit of 4096 set below.
    for (int i = 0; i < 1000; ++i) {
        list.AddItem("/music/" + std::to_string(i) + ".mp3");
    }

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, write() returns the
    // error instead.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again without being root.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string description;
    // The result is kept and checked after the limit and the handler are restored, because the
    // limit holds for the whole process and would also hit test output sent to a file.
    const int number = WriteFailure(path, list, &description);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(number, ErrorNumber::DiskFull) << description;
    EXPECT_NE(description.find(path), std::string::npos) << description;
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"list.pls"});
}
