// A save killed at any moment loses nothing: the converter writes a large hard-linked playlist
// (which must be written in place) and is killed with SIGKILL at several moments of its run.
// Each time the playlist holds its old or its new bytes in full, or the backup the save left
// holds the old bytes in full, and the folder holds nothing else of the save but the killed
// run's temporaries, which the next save removes.

#include "FileIo.h"
#include "FormatsTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace listora;
using namespace listora::test;

namespace {

// A playlist of 20,000 entries of about 500 bytes: long enough that its write takes a while.
std::string LargeM3u(char fill) {
    std::string text;
    text.reserve(20000 * 512);
    for (int i = 0; i < 20000; ++i) {
        text += "/music/" + std::to_string(i) + "/" + std::string(480, fill) + ".mp3\n";
    }
    return text;
}

// Runs the converter from in to out, asking killNow every 100 microseconds whether to kill it
// with SIGKILL; true when it was killed, false when it ended first. `ran` gets its process id.
bool Convert(const std::string& in, const std::string& out, const std::function<bool()>& killNow,
             pid_t* ran = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(LISTORA_CONVERT_EXE, LISTORA_CONVERT_EXE, in.c_str(), out.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (ran) {
        *ran = child;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (killNow() || std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return WIFSIGNALED(status);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

bool Never() {
    return false;
}

// Kills once the save's backup has been there for `after`: the moments around the write in place.
std::function<bool()> AfterTheBackupAppears(const std::string& backup,
                                            std::chrono::microseconds after) {
    auto seen = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [=] {
        if (!*seen && access(backup.c_str(), F_OK) == 0) {
            *seen = std::chrono::steady_clock::now();
        }
        return *seen && std::chrono::steady_clock::now() - **seen >= after;
    };
}

// A temporary name as a save of process `pid` gives it.
std::string TemporaryOf(pid_t pid, const char* tag) {
    return ".listora-" + std::to_string(pid) + "-" + tag + ".tmp";
}

std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : NamesIn(folder)) {
        if (name.starts_with(".listora-")) {
            found.push_back(name);
        }
    }
    return found;
}

TEST(KilledSaveTest, AKilledInPlaceSaveLeavesTheOldOrTheNewBytesWholeAndTheNextSaveCleansUp) {
    const std::string dir = TempDir("killed-save");
    const std::string in = dir + "/in.m3u";
    const std::string out = dir + "/out.m3u";
    const std::string other = dir + "/other-name.m3u";
    const std::string oldBytes = LargeM3u('o');
    WriteBytes(in, LargeM3u('n'));
    // The new bytes, as an unhindered run writes them.
    ASSERT_FALSE(Convert(in, dir + "/expected.m3u", Never));
    const std::string newBytes = ReadBytes(dir + "/expected.m3u");
    ASSERT_NE(newBytes, oldBytes);
    WriteBytes(out, oldBytes);
    ASSERT_EQ(link(out.c_str(), other.c_str()), 0);
    const std::string backupName = dir + "/.out.m3u.listora-backup";

    // Killed at its start, then at moments from the backup's appearance through the write.
    std::vector<std::pair<std::string, std::function<bool()>>> moments{
        {"at once", [] { return true; }}};
    for (const int us : {0, 200, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000}) {
        moments.emplace_back(std::to_string(us) + " us after the backup",
                             AfterTheBackupAppears(backupName, std::chrono::microseconds(us)));
    }
    int killedWithBackup = 0;
    pid_t lastRun = 0;
    for (const auto& [name, killNow] : moments) {
        SCOPED_TRACE(name);
        WriteBytes(out, oldBytes); // in place: the hard link stays
        Convert(in, out, killNow, &lastRun);

        // The folder holds the playlists, at most the backup, and only the killed run's own
        // temporaries.
        const std::string own = ".listora-" + std::to_string(lastRun) + "-";
        for (const std::string& left : NamesIn(dir)) {
            const bool expected = left == "in.m3u" || left == "out.m3u" ||
                                  left == "other-name.m3u" || left == "expected.m3u" ||
                                  left == ".out.m3u.listora-backup" ||
                                  (left.starts_with(own) && left.ends_with(".tmp"));
            EXPECT_TRUE(expected) << "left in the folder: " << left;
        }

        struct stat a {};
        struct stat b {};
        ASSERT_EQ(stat(out.c_str(), &a), 0);
        ASSERT_EQ(stat(other.c_str(), &b), 0);
        EXPECT_EQ(a.st_ino, b.st_ino) << "the hard link was broken";
        const std::string now = ReadBytes(out);
        if (const std::optional<std::string> backup = SaveBackupOf(out)) {
            ++killedWithBackup;
            EXPECT_EQ(*backup, backupName);
            EXPECT_EQ(ReadBytes(*backup), oldBytes) << "the backup is not the old file";
            RestoreSaveBackup(out);
            EXPECT_EQ(ReadBytes(out), oldBytes);
            EXPECT_FALSE(SaveBackupOf(out));
        } else {
            EXPECT_TRUE(now == oldBytes || now == newBytes) << "a mixed file without a backup";
        }
    }
    EXPECT_GT(killedWithBackup, 0) << "no kill fell between the backup and its removal";
    // The temporaries of runs that are gone go with the next save into the folder; those of a
    // process still running (this one) stay. A killed run's own are planted in case no kill fell
    // while one existed.
    WriteBytes(dir + "/" + TemporaryOf(lastRun, "000000000001"), "partial");
    const std::string live = TemporaryOf(getpid(), "000000000002");
    WriteBytes(dir + "/" + live, "in use");
    ASSERT_FALSE(Convert(in, out, Never));
    EXPECT_EQ(ReadBytes(out), newBytes);
    EXPECT_EQ(ReadBytes(other), newBytes);
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{live});
}

TEST(KilledSaveTest, ABackupLeftBehindIsNeverOverwrittenByTheNextSave) {
    const std::string dir = TempDir("pending-backup");
    const std::string out = dir + "/list.m3u";
    WriteBytes(dir + "/in.m3u", "/music/new.mp3\n");
    WriteBytes(out, "/music/mixed.mp3\n");
    ASSERT_EQ(link(out.c_str(), (dir + "/twin.m3u").c_str()), 0);
    const std::string backup = dir + "/.list.m3u.listora-backup";
    WriteBytes(backup, "/music/old.mp3\n");
    ASSERT_EQ(SaveBackupOf(out), backup);

    EXPECT_FALSE(Convert(dir + "/in.m3u", out, Never));
    EXPECT_EQ(ReadBytes(out), "/music/mixed.mp3\n") << "the save went over a pending backup";
    EXPECT_EQ(ReadBytes(backup), "/music/old.mp3\n");

    DiscardSaveBackup(out);
    EXPECT_FALSE(SaveBackupOf(out));
    EXPECT_EQ(ReadBytes(out), "/music/mixed.mp3\n");
}

} // namespace
