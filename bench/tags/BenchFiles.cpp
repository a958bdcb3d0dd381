/*
 * Builds the media files a benchmark reads, in two stages under one folder. A small set of
 * distinct sources is encoded with ffmpeg, then copied under as many names as the caller wants.
 * Each stage ends by writing its own marker file, and a later call that finds the marker skips
 * that stage's work. The marker alone decides, so after changing what is encoded or how copies are
 * named, the old folder has to be deleted.
 */
#include "BenchFiles.h"

#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace listora::bench {

namespace {

namespace fs = std::filesystem;

// A multiple of three, so copy i, taken from source i % 36, still has the ending kEndings[i % 3].
constexpr int kDistinct = 36;
const char* const kEndings[] = {"mp3", "ogg", "flac"};

// One of the distinct files: a short tone carrying a title, an artist, an album and a track.
void Encode(const fs::path& path, int index) {
    const QString name = QString::number(index);
    // "-y" lets ffmpeg replace files left by an interrupted run. Index 35, for example, gives a
    // 920 Hz tone of 3 seconds, artist 0, album 0, track 12.
    QStringList arguments = {"-loglevel",
                             "error",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2")
                                 .arg(220 + 20 * index)
                                 .arg(1 + index % 3),
                             "-ac",
                             "1",
                             "-metadata",
                             "title=A Song Called Number " + name,
                             "-metadata",
                             QStringLiteral("artist=The Artist %1").arg(index % 7),
                             "-metadata",
                             QStringLiteral("album=An Album Of Songs %1").arg(index % 5),
                             "-metadata",
                             QStringLiteral("track=%1").arg(index % 12 + 1)};
    // Ogg can hold several codecs, so Vorbis is asked for by name.
    if (path.extension() == ".ogg") {
        arguments << "-c:a"
                  << "libvorbis";
    }
    arguments << QString::fromStdString(path.string());
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // The wait is at most two minutes, and it also fails when ffmpeg cannot be started.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        throw std::runtime_error("ffmpeg could not make " + path.string() + ": " +
                                 ffmpeg.readAllStandardError().toStdString());
    }
}

// A marker written last, so that a run stopped half-way makes its files again.
bool Done(const fs::path& marker) {
    return fs::exists(marker);
}

void MarkDone(const fs::path& marker) {
    std::ofstream(marker) << "done\n";
}

} // namespace

std::vector<std::string> TaggedMediaFiles(const std::string& folder, int count) {
    const fs::path sources = fs::path(folder) / "sources";
    // The count is part of the name, so each library size has its own marker while all share the
    // sources.
    const fs::path library = fs::path(folder) / ("library-" + std::to_string(count));
    std::vector<fs::path> distinct;
    for (int i = 0; i < kDistinct; ++i) {
        distinct.push_back(sources / ("song" + std::to_string(i) + "." + kEndings[i % 3]));
    }
    if (!Done(sources / "done")) {
        fs::create_directories(sources);
        std::fprintf(stderr, "making %d tagged files with ffmpeg in %s\n", kDistinct,
                     sources.c_str());
        for (int i = 0; i < kDistinct; ++i) {
            Encode(distinct[i], i);
        }
        // Not reached when Encode throws, so the next call encodes all the sources again.
        MarkDone(sources / "done");
    }
    std::vector<std::string> paths;
    const bool made = Done(library / "done");
    if (!made) {
        std::fprintf(stderr, "copying them to %d names in %s\n", count, library.c_str());
    }
    // Folders of 100 files, as an album-by-album music folder has them.
    for (int i = 0; i < count; ++i) {
        const fs::path& source = distinct[i % kDistinct];
        char name[64];
        // For i = 1234 the source is number 10, and the name is "012/01234 Song.ogg".
        std::snprintf(name, sizeof name, "%03d/%05d Song%s", i / 100, i,
                      source.extension().c_str());
        const fs::path path = library / name;
        if (!made) {
            fs::create_directories(path.parent_path());
            // Without overwriting, a copy left by an interrupted run would make copy_file throw.
            fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        }
        // Listed whether or not it was copied now, so each call returns the same paths in the same
        // order.
        paths.push_back(path.string());
    }
    if (!made) {
        MarkDone(library / "done");
    }
    return paths;
}

} // namespace listora::bench
