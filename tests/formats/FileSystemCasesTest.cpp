// Opening and saving playlists on a real file system, as an ordinary user: protected files,
// links, pipes, devices, huge files and a full disk. Each case runs in a child process that has
// given up root's rights, so that permissions count as they do for a user; a hang ends the child
// and fails the case.

#include "FormatsTestUtil.h"
#include "PlaylistFormat.h"
#include "PlaylistSize.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace listora;
using namespace listora::test;

namespace {

// The account that owns nothing on a Debian machine ("nobody", "nogroup").
constexpr uid_t kUserId = 65534;
constexpr gid_t kGroupId = 65534;

const std::string kOld = "/old/list.mp3\r\n";
const std::string kNewM3u = "/new/a.mp3\r\n/new/b.mp3\r\n";

struct Outcome {
    bool finished = false; // the child ended by itself, within its time
    int number = 0;        // the RuntimeError's number, 0 for success
    std::string description;
};

// Runs action in a child process as the ordinary user, with the process's file-size limit set
// to sizeLimit when it is not 0.
Outcome AsOrdinaryUser(const std::function<void()>& action, rlim_t sizeLimit = 0) {
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(20); // a hang ends here
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kGroupId) != 0 || setuid(kUserId) != 0)) {
            _exit(3);
        }
        if (sizeLimit != 0) {
            const rlimit limit{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::string report = "0\n";
        try {
            action();
        } catch (const RuntimeError& error) {
            report = std::to_string(error.Number()) + "\n" + error.Description();
        }
        (void)!write(channel[1], report.data(), report.size());
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, size_t(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const size_t newline = report.find('\n');
    if (newline != std::string::npos) {
        outcome.number = std::stoi(report.substr(0, newline));
        outcome.description = report.substr(newline + 1);
    }
    return outcome;
}

// Gives a file made for a case to the ordinary user (it is theirs already when the tests do not
// run as root).
void Own(const std::string& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(path.c_str(), kUserId, kGroupId), 0) << path;
    }
}

void Save(const std::string& path) {
    EntryList list;
    Fill(list, {"/new/a.mp3", "/new/b.mp3"});
    WritePlaylist(path, list);
}

void Open(const std::string& path) {
    ReadPlaylist(path, PathStyle::Posix);
}

// Names of temporary files left anywhere below folder.
std::vector<std::string> LeftTemporaries(const std::string& folder) {
    std::vector<std::string> left;
    for (const std::string& name : NamesIn(folder)) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            for (const std::string& inner : LeftTemporaries(path)) {
                left.push_back(inner);
            }
        } else if (name.rfind(".listora-", 0) == 0) {
            left.push_back(path);
        }
    }
    return left;
}

struct Case {
    const char* name;
    // Makes the files in dir (a folder the user owns) and gives the path to act on.
    std::function<std::string(const std::string& dir)> setUp;
    void (*action)(const std::string& path);
    int number;       // the expected error, 0 for success
    const char* text; // a part of the error's description
    // What must hold afterwards, besides the absence of temporary files.
    std::function<void(const std::string& dir)> check;
};

std::string MakeFile(const std::string& path, mode_t mode, const std::string& bytes = kOld) {
    WriteBytes(path, bytes);
    chmod(path.c_str(), mode);
    Own(path);
    return path;
}

class FileSystemCases : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/listora-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
        Own(root_);
        // The copy of a file written in place goes to the temporary folder when its own folder
        // may not be written: one the cases can look into.
        spare_ = CaseDir("spare");
        const char* tmpdir = getenv("TMPDIR");
        savedTmpdir_ = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
        setenv("TMPDIR", spare_.c_str(), 1);
    }
    void TearDown() override {
        if (savedTmpdir_) {
            setenv("TMPDIR", savedTmpdir_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        if (!mounted_.empty()) {
            umount(mounted_.c_str());
        }
        const std::string command = "chmod -R u+w '" + root_ + "' && rm -rf '" + root_ + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }
    // A folder of its own for each case.
    std::string CaseDir(const std::string& name) {
        const std::string dir = root_ + "/" + name;
        EXPECT_EQ(mkdir(dir.c_str(), 0755), 0);
        Own(dir);
        return dir;
    }
    // A folder on a file system with room for a few kilobytes only, or "" where none can be
    // made (the caller then uses a file-size limit).
    std::string SmallFileSystem() {
        const std::string dir = CaseDir("small");
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
            return "";
        }
        mounted_ = dir;
        Own(dir);
        return dir;
    }

    std::string root_;
    std::string spare_;
    std::optional<std::string> savedTmpdir_;
    std::string mounted_;
};

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

std::string MakePipe(const std::string& dir) {
    EXPECT_EQ(mkfifo((dir + "/x.m3u").c_str(), 0666), 0);
    return dir + "/x.m3u";
}

void StillAPipe(const std::string& dir) {
    EXPECT_TRUE(S_ISFIFO(StatOf(dir + "/x.m3u").st_mode));
}

std::string LinkToZero(const std::string& dir) {
    EXPECT_EQ(symlink("/dev/zero", (dir + "/zero.m3u").c_str()), 0);
    return dir + "/zero.m3u";
}

TEST_F(FileSystemCases, EachCaseKeepsThePlaylistAndSaysWhatHappened) {
    const Case cases[] = {
        {"read-only file", [](const std::string& dir) { return MakeFile(dir + "/ro.m3u", 0444); },
         Save, ErrorNumber::PathFileAccessError, "Permission denied",
         [](const std::string& dir) {
             EXPECT_EQ(ReadBytes(dir + "/ro.m3u"), kOld);
             EXPECT_EQ(StatOf(dir + "/ro.m3u").st_mode & 07777, 0444u);
         }},
        {"writable file in a read-only folder",
         [](const std::string& dir) {
             MakeFile(dir + "/list.m3u", 0640);
             chmod(dir.c_str(), 0555);
             return dir + "/list.m3u";
         },
         Save, 0, "",
         [](const std::string& dir) {
             EXPECT_EQ(ReadBytes(dir + "/list.m3u"), kNewM3u);
             EXPECT_EQ(StatOf(dir + "/list.m3u").st_mode & 07777, 0640u);
         }},
        {"symbolic link",
         [](const std::string& dir) {
             MakeFile(dir + "/real.m3u", 0600);
             EXPECT_EQ(symlink("real.m3u", (dir + "/link.m3u").c_str()), 0);
             Own(dir + "/link.m3u");
             return dir + "/link.m3u";
         },
         Save, 0, "",
         [](const std::string& dir) {
             EXPECT_TRUE(S_ISLNK(StatOf(dir + "/link.m3u").st_mode));
             EXPECT_EQ(ReadBytes(dir + "/real.m3u"), kNewM3u);
             EXPECT_EQ(StatOf(dir + "/real.m3u").st_mode & 07777, 0600u);
         }},
        {"dangling symbolic link",
         [](const std::string& dir) {
             EXPECT_EQ(symlink("made.m3u", (dir + "/dangling.m3u").c_str()), 0);
             Own(dir + "/dangling.m3u");
             return dir + "/dangling.m3u";
         },
         Save, 0, "",
         [](const std::string& dir) {
             EXPECT_TRUE(S_ISLNK(StatOf(dir + "/dangling.m3u").st_mode));
             EXPECT_EQ(ReadBytes(dir + "/made.m3u"), kNewM3u);
         }},
        {"hard link",
         [](const std::string& dir) {
             MakeFile(dir + "/one.m3u", 0644);
             EXPECT_EQ(link((dir + "/one.m3u").c_str(), (dir + "/two.m3u").c_str()), 0);
             return dir + "/one.m3u";
         },
         Save, 0, "",
         [](const std::string& dir) {
             EXPECT_EQ(ReadBytes(dir + "/two.m3u"), kNewM3u);
             EXPECT_EQ(StatOf(dir + "/one.m3u").st_ino, StatOf(dir + "/two.m3u").st_ino);
             EXPECT_EQ(StatOf(dir + "/one.m3u").st_nlink, 2u);
         }},
        {"pipe opened", MakePipe, Open, ErrorNumber::PathFileAccessError, "pipe", StillAPipe},
        {"pipe saved to", MakePipe, Save, ErrorNumber::PathFileAccessError, "pipe", StillAPipe},
        {"link to /dev/zero opened", LinkToZero, Open, ErrorNumber::PathFileAccessError, "device",
         nullptr},
        {"link to /dev/zero saved to", LinkToZero, Save, ErrorNumber::PathFileAccessError, "device",
         nullptr},
        {"file over the size limit",
         [](const std::string& dir) {
             const std::string path = MakeFile(dir + "/huge.m3u", 0644);
             EXPECT_EQ(truncate(path.c_str(), off_t(kMaxPlaylistBytes + 1)), 0); // sparse
             return path;
         },
         Open, ErrorNumber::Overflow, "it is not read",
         [](const std::string& dir) {
             EXPECT_EQ(StatOf(dir + "/huge.m3u").st_size, off_t(kMaxPlaylistBytes + 1));
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = CaseDir("case" + std::to_string(++number));
        const std::string path = c.setUp(dir);
        const Outcome outcome = AsOrdinaryUser([&] { c.action(path); });
        ASSERT_TRUE(outcome.finished) << "the case hung or crashed";
        EXPECT_EQ(outcome.number, c.number) << outcome.description;
        EXPECT_NE(outcome.description.find(c.text), std::string::npos) << outcome.description;
        if (c.number != 0) {
            EXPECT_NE(outcome.description.find(path), std::string::npos) << outcome.description;
        }
        if (c.check) {
            c.check(dir);
        }
        EXPECT_EQ(LeftTemporaries(dir), std::vector<std::string>{});
        EXPECT_EQ(LeftTemporaries(spare_), std::vector<std::string>{});
    }
}

TEST_F(FileSystemCases, AFullDiskKeepsThePreviousBytesWhetherReplacedOrWrittenInPlace) {
    // A small file system runs out of room; a file-size limit fails the write half way, after
    // the room was reserved, so that the old bytes must be put back.
    struct Way {
        std::string dir;
        rlim_t sizeLimit;
    };
    std::vector<Way> ways = {{CaseDir("limited"), 8192}};
    const std::string small = SmallFileSystem();
    if (small.empty()) {
        std::puts("no file system can be mounted here: only the file-size limit is tried");
    } else {
        ways.push_back({small, 0});
    }
    for (const Way& way : ways) {
        const std::string& dir = way.dir;
        const std::string alone = MakeFile(dir + "/alone.m3u", 0644);
        const std::string linked = MakeFile(dir + "/linked.m3u", 0644);
        ASSERT_EQ(link(linked.c_str(), (dir + "/other.m3u").c_str()), 0);
        for (const std::string& path : {alone, linked}) {
            SCOPED_TRACE(path);
            const Outcome outcome = AsOrdinaryUser(
                [&] {
                    EntryList list;
                    for (int i = 0; i < 2000; ++i) {
                        list.AddItem("/music/" + std::to_string(i) + ".mp3");
                    }
                    WritePlaylist(path, list);
                },
                way.sizeLimit);
            ASSERT_TRUE(outcome.finished) << "the case hung or crashed";
            EXPECT_EQ(outcome.number, ErrorNumber::DiskFull) << outcome.description;
            EXPECT_NE(outcome.description.find(path), std::string::npos) << outcome.description;
            EXPECT_EQ(ReadBytes(path), kOld);
        }
        EXPECT_EQ(ReadBytes(dir + "/other.m3u"), kOld);
        EXPECT_EQ(LeftTemporaries(dir), std::vector<std::string>{});
    }
}

} // namespace
