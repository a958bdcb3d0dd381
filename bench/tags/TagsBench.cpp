// Reading the tags of 10,000 media files: the program's threaded reader, timed from the request
// to its last batch, beside a bare loop of TagLib's FileRef over the same files. The two run in
// turns (reader, loop, reader, loop, ...) after one untimed run of each, so both read from a
// warm cache and a change in the machine's load touches both alike.
//
//   tags_bench [--pairs=N] [--benchmark_filter=REGEX] [--benchmark_out=FILE]
//
// Prints every run, the files per second and the ratio of the medians. With --benchmark_out the
// medians are written in the benchmark library's JSON form as BM_TagLibReader and BM_FileRefLoop
// (scripts/bench prints their ratio); other --benchmark_* options are taken and ignored.

#include "BenchFiles.h"
#include "TagLibReader.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace listora;

namespace {

constexpr int kFiles = 10000;

struct Times {
    double real = 0; // seconds
    double cpu = 0;  // seconds of the whole process, the worker thread included
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Times `run`, which returns how many files gave tags.
template <typename Run> Times Timed(Run run, size_t files) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const size_t readable = run();
    const Times times{
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
        CpuSeconds() - cpuStart};
    if (readable != files) {
        throw std::runtime_error("only " + std::to_string(readable) + " of " +
                                 std::to_string(files) + " files gave tags");
    }
    return times;
}

Times RunReader(const std::vector<std::string>& paths) {
    std::vector<TagRequest> requests;
    for (const std::string& path : paths) {
        requests.push_back({path, {}});
    }
    TagLibReader reader;
    QEventLoop loop;
    size_t answered = 0;
    size_t readable = 0;
    QObject::connect(&reader, &TagReader::TagsRead, &loop, [&](const auto& batch) {
        for (const TagResult& result : *batch) {
            readable += result.readable ? 1 : 0;
        }
        answered += batch->size();
        if (answered == paths.size()) {
            loop.quit();
        }
    });
    return Timed(
        [&] {
            reader.Read(std::move(requests));
            loop.exec();
            return readable;
        },
        paths.size());
}

// What a program without a reader of its own would do: open each file with FileRef and take
// the same fields.
Times RunFileRefLoop(const std::vector<std::string>& paths) {
    return Timed(
        [&] {
            size_t readable = 0;
            for (const std::string& path : paths) {
                const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
                if (file.isNull() || !file.tag() || !file.audioProperties()) {
                    continue;
                }
                MediaTags tags;
                tags.title = file.tag()->title().to8Bit(true);
                tags.artist = file.tag()->artist().to8Bit(true);
                tags.album = file.tag()->album().to8Bit(true);
                tags.track = static_cast<int>(file.tag()->track());
                tags.lengthMs = file.audioProperties()->lengthInMilliseconds();
                ++readable;
            }
            return readable;
        },
        paths.size());
}

Times Median(std::vector<Times> runs) {
    const auto middle = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    std::vector<double> real;
    std::vector<double> cpu;
    for (const Times& run : runs) {
        real.push_back(run.real);
        cpu.push_back(run.cpu);
    }
    return {middle(real), middle(cpu)};
}

void WriteJson(const std::string& path, int pairs, size_t files, const Times& reader,
               const Times& loop) {
    std::ofstream out(path);
    out << "{\n \"benchmarks\": [\n";
    const std::pair<const char*, Times> rows[] = {{"BM_TagLibReader", reader},
                                                  {"BM_FileRefLoop", loop}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& [name, times] = rows[i];
        out << "  {\"name\": \"" << name << "\", \"run_name\": \"" << name
            << "\", \"run_type\": \"iteration\", \"iterations\": " << pairs
            << ", \"real_time\": " << times.real * 1e3 << ", \"cpu_time\": " << times.cpu * 1e3
            << ", \"time_unit\": \"ms\", \"items_per_second\": " << double(files) / times.real
            << "}" << (i + 1 < std::size(rows) ? ",\n" : "\n");
    }
    out << " ]\n}\n";
}

std::string OptionValue(const std::string& arg, const std::string& name) {
    return arg.rfind(name + "=", 0) == 0 ? arg.substr(name.size() + 1) : std::string();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int pairs = 5;
    std::string filter;
    std::string jsonPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string pairsValue = OptionValue(arg, "--pairs");
        const std::string filterValue = OptionValue(arg, "--benchmark_filter");
        const std::string outValue = OptionValue(arg, "--benchmark_out");
        if (!pairsValue.empty()) {
            pairs = std::max(1, std::atoi(pairsValue.c_str()));
        } else if (!filterValue.empty()) {
            filter = filterValue;
        } else if (!outValue.empty()) {
            jsonPath = outValue;
        } else if (arg.rfind("--benchmark_", 0) != 0) {
            std::fprintf(stderr,
                         "usage: %s [--pairs=N] [--benchmark_filter=REGEX] "
                         "[--benchmark_out=FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!filter.empty() && !std::regex_search("BM_TagLibReader", std::regex(filter)) &&
        !std::regex_search("BM_FileRefLoop", std::regex(filter))) {
        return 0;
    }

    try {
        const std::vector<std::string> paths = bench::TaggedMediaFiles(LISTORA_TAG_FILES, kFiles);
        std::printf("Tags of %zu files (MP3, Ogg Vorbis, FLAC), %d pairs after a warm-up\n",
                    paths.size(), pairs);
        RunReader(paths);
        RunFileRefLoop(paths);
        std::vector<Times> readerRuns;
        std::vector<Times> loopRuns;
        for (int pair = 1; pair <= pairs; ++pair) {
            readerRuns.push_back(RunReader(paths));
            loopRuns.push_back(RunFileRefLoop(paths));
            std::printf("  pair %d: TagLibReader %7.1f ms (cpu %7.1f)   FileRef loop %7.1f ms "
                        "(cpu %7.1f)\n",
                        pair, readerRuns.back().real * 1e3, readerRuns.back().cpu * 1e3,
                        loopRuns.back().real * 1e3, loopRuns.back().cpu * 1e3);
        }
        const Times reader = Median(readerRuns);
        const Times loop = Median(loopRuns);
        const double files = double(paths.size());
        std::printf("median: TagLibReader %.0f files/s, FileRef loop %.0f files/s; ratio %.3f "
                    "(cpu %.3f), goal <= 1.2\n",
                    files / reader.real, files / loop.real, reader.real / loop.real,
                    reader.cpu / loop.cpu);
        if (!jsonPath.empty()) {
            WriteJson(jsonPath, pairs, paths.size(), reader, loop);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tags_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
