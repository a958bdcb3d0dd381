// Reading and writing full playlists (32,767 entries of about 80 bytes) in each format, beside a
// baseline that only reads the file's bytes and splits them into lines.

#include "EntryList.h"
#include "PlaylistFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace listora;

namespace {

// Passes an ending string to each benchmark function, which uses it to pick a file or a rendering
// from one shared set of playlists. The set is built at the first Playlists::Get, called ahead of
// the timed loops, so its cost stays out of the figures. Writes go to names of their own, so the
// files being read stay as they were made. SetBytes then turns the iterations into a byte rate.
constexpr const char* kEndings[] = {"m3u", "pls", "asx"};

// The playlists on disk, made once, removed at exit.
class Playlists {
public:
    static Playlists& Get() {
        // Built by the first call and destroyed at normal program exit, which is when the folder
        // goes. If the constructor throws, the next call tries again.
        static Playlists instance;
        return instance;
    }

    const std::vector<std::string>& Entries() const { return entries_; }
    const EntryList& List() const { return list_; }
    std::string Path(const char* ending) const { return folder_ + "/read." + ending; }
    std::string WritePath(const char* ending) const { return folder_ + "/write." + ending; }
    const std::string& Bytes(const char* ending) const { return bytes_.at(ending); }

private:
    Playlists() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/listora-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        folder_ = pattern;
        char line[160];
        for (int i = 0; i < EntryList::kMaxEntries; ++i) {
            // The moduli make folders repeat while the full number keeps the paths distinct: entry
            // 1000 gives Artist 0003, Album Title 0096, track 01 and No 01000. Every path is 81
            // characters long, well inside the buffer.
            std::snprintf(line, sizeof line,
                          "/home/listener/Music/Artist %04d/Album Title %04d/%02d - A Song Called "
                          "No %05d.mp3",
                          i % 997, i % 113, i % 20 + 1, i);
            entries_.emplace_back(line);
            list_.AddItem(line);
        }
        for (const char* ending : kEndings) {
            bytes_[ending] = RenderPlaylist(list_, FormatByEnding(ending));
            WritePlaylist(Path(ending), list_);
        }
    }
    ~Playlists() {
        for (const char* ending : kEndings) {
            std::remove(Path(ending).c_str());
            std::remove(WritePath(ending).c_str());
        }
        // rmdir takes only an empty folder, so the files go first. Where a write file was never
        // made, its removal just fails, which does no harm.
        rmdir(folder_.c_str());
    }

    std::string folder_;
    std::vector<std::string> entries_;
    EntryList list_;
    std::map<std::string, std::string> bytes_;
};

// The baseline: the file's bytes read at once, then split at CR, LF or CR LF as the readers
// split them, nothing else.
size_t ReadAndSplit(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    struct stat st {};
    fstat(fd, &st);
    std::string bytes;
    // The spare byte leaves room after the first read, so the next one can report the end without
    // the buffer growing: a 100-byte file gets 101, reads 100, then 0.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n <= 0) {
            break;
        }
        filled += static_cast<size_t>(n);
        // A full buffer must grow before the next read, because a read of zero bytes returns 0 and
        // would pass for the end of the file.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
    }
    close(fd);
    bytes.resize(filled);

    size_t lines = 0;
    size_t lengths = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The next CR and the next LF, each found with memchr and looked for again only once passed.
    const auto next = [end](const char* from, char c) {
        const char* found = static_cast<const char*>(std::memchr(from, c, size_t(end - from)));
        // A missing character yields end, which is never before p, so a file without CR is
        // searched for it just once.
        return found ? found : end;
    };
    const char* cr = next(p, '\r');
    const char* lf = next(p, '\n');
    while (p != end) {
        // The kept position holds until p passes it. Searching afresh at every line would scan the
        // whole rest of the file for a character that is absent.
        if (cr < p) {
            cr = next(p, '\r');
        }
        if (lf < p) {
            lf = next(p, '\n');
        }
        const char* lineEnd = std::min(cr, lf);
        ++lines;
        lengths += size_t(lineEnd - p);
        // Text after the last line break counts as a line, but a closing break adds none. The
        // bytes a, CR, LF, b give two lines: the first ends at index 1, p skips to 3, and the
        // second runs to end.
        if (lineEnd == end) {
            break;
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p != end && *p == '\n') {
            ++p;
        }
    }
    benchmark::DoNotOptimize(lengths);
    return lines;
}

void SetBytes(benchmark::State& state, const char* format) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Playlists::Get().Bytes(format).size()));
}

void BM_ReadBaseline(benchmark::State& state, const char* format) {
    const std::string path = Playlists::Get().Path(format);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAndSplit(path));
    }
    SetBytes(state, format);
}

void BM_Read(benchmark::State& state, const char* format) {
    const std::string path = Playlists::Get().Path(format);
    for (auto _ : state) {
        auto parsed = ReadPlaylist(path, PathStyle::Posix);
        // A reader that lost entries would look faster than it is, so a wrong count marks the run
        // as an error.
        if (!parsed || parsed->entries.size() != size_t(EntryList::kMaxEntries)) {
            state.SkipWithError("wrong entry count");
        }
        benchmark::DoNotOptimize(parsed);
    }
    SetBytes(state, format);
}

// Starts from bytes already in memory, so the gap to BM_Read shows what the file access costs.
void BM_Parse(benchmark::State& state, const char* format) {
    const std::string& bytes = Playlists::Get().Bytes(format);
    for (auto _ : state) {
        auto parsed = ParsePlaylist(bytes, FormatByEnding(format), PathStyle::Posix);
        benchmark::DoNotOptimize(parsed);
    }
    SetBytes(state, format);
}

void BM_Render(benchmark::State& state, const char* format) {
    const EntryList& list = Playlists::Get().List();
    for (auto _ : state) {
        auto bytes = RenderPlaylist(list, FormatByEnding(format));
        benchmark::DoNotOptimize(bytes);
    }
    SetBytes(state, format);
}

// The whole save: render, temporary file, write, fsync, rename.
void BM_Write(benchmark::State& state, const char* format) {
    const EntryList& list = Playlists::Get().List();
    const std::string path = Playlists::Get().WritePath(format);
    for (auto _ : state) {
        WritePlaylist(path, list);
    }
    SetBytes(state, format);
}

} // namespace

// Each reader runs right after its baseline, so that the two sides of a ratio meet the machine
// in the same state.
BENCHMARK_CAPTURE(BM_ReadBaseline, m3u, "m3u")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, m3u, "m3u")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBaseline, pls, "pls")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, pls, "pls")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBaseline, asx, "asx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, asx, "asx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, m3u, "m3u")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, pls, "pls")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, asx, "asx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Render, m3u, "m3u")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Render, pls, "pls")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Render, asx, "asx")->Unit(benchmark::kMicrosecond);
// Waiting for the disk uses no processor time, so the writes go by the wall clock; the default CPU
// time would leave the fsync wait out.
BENCHMARK_CAPTURE(BM_Write, m3u, "m3u")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Write, pls, "pls")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Write, asx, "asx")->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
