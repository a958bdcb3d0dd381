// The folder walk over a tree of about 100,000 files in about 5,000 folders, searching for
// "*.mp3", beside GNU find doing the same search (find DIR -iname '*.mp3', output to /dev/null).

#include "FolderWalk.h"
#include "Wildcard.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Times the same search done in this process by WalkFolders and in a child process by find, on one
// tree that Tree::Get builds at its first call, ahead of either loop. BM_Walk gathers the paths
// through the Collect hooks and reports how many files exist and how many were found. BM_Find
// starts find anew in each iteration and waits for it to end, so its time includes starting the
// program.
extern char** environ;

using namespace listora;

namespace {

// Folders per level below the root: 20 + 20*15 + 20*15*16 = 5,120 folders, 20 files in each
// and in the root, a third of them not matching.
constexpr int kBranching[] = {20, 15, 16};
// With the root, 5,121 folders hold 102,420 files, and 68,280 of them end in mp3 in some mix of
// cases.
constexpr int kFilesPerFolder = 20;
const char* const kEndings[] = {".mp3", ".MP3", ".Mp3", ".mp3", ".jpg", ".txt"};

// The tree on disk, made once per run and removed at exit.
class Tree {
public:
    static Tree& Get() {
        static Tree instance;
        return instance;
    }

    const std::string& Root() const { return root_; }
    int Files() const { return files_; }

private:
    Tree() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/listora-walk-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        // Fill joins folder and name without a separator, so a folder passed to it must end in a
        // slash.
        root_ = pattern + "/";
        Fill(root_, 0);
    }
    ~Tree() { std::filesystem::remove_all(root_); }

    void Fill(const std::string& folder, size_t level) {
        char name[64];
        for (int i = 0; i < kFilesPerFolder; ++i) {
            // files_ runs on across folders, so numbers never repeat and the endings shift: the
            // second folder starts at file 20, and 20 % 6 = 2 picks .Mp3.
            std::snprintf(name, sizeof name, "%02d - Track Number %d%s", i + 1, files_,
                          kEndings[files_ % 6]);
            const int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) {
                throw std::runtime_error("cannot make a file");
            }
            close(fd);
            ++files_;
        }
        if (level == std::size(kBranching)) {
            return;
        }
        for (int i = 0; i < kBranching[level]; ++i) {
            std::snprintf(name, sizeof name, "Folder %02d/", i);
            const std::string sub = folder + name;
            if (mkdir(sub.c_str(), 0755) != 0) {
                throw std::runtime_error("cannot make a folder");
            }
            Fill(sub, level + 1);
        }
    }

    std::string root_;
    int files_ = 0;
};

class Collect final : public FolderWalkHooks {
public:
    void CurrentFolder(const std::string&) override {}
    void FileFound(const std::string& path) override { found.push_back(path); }
    bool LetEventsRun() override { return false; }
    void FolderSkipped(const std::string&) override {}

    std::vector<std::string> found;
};

void BM_Walk(benchmark::State& state) {
    const Tree& tree = Tree::Get();
    const WildcardPattern pattern("*.mp3");
    size_t found = 0;
    for (auto _ : state) {
        // A new Collect for each walk keeps the count to that walk; growing and freeing its vector
        // is part of the time.
        Collect collect;
        WalkFolders(tree.Root(), pattern, true, '/', collect);
        found = collect.found.size();
        benchmark::DoNotOptimize(collect.found.data());
    }
    state.counters["files"] = tree.Files();
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Find(benchmark::State& state) {
    const Tree& tree = Tree::Get();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Takes effect in the child alone, so this program's own output still carries the results.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string root = tree.Root();
    char find[] = "find";
    char iname[] = "-iname";
    char mp3[] = "*.mp3";
    char* argv[] = {find, root.data(), iname, mp3, nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot run find");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // find exits with a status other than 0 when it met an error, so an incomplete search is
        // not taken for a valid time.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("find failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
// The child's processor time is not counted as this process's, so the wall clock is what makes the
// two comparable.
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
