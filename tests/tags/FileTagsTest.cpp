// What one synchronous read gives for each kind of file a playlist may name.

#include "FileTags.h"
#include "FormatsTestUtil.h"
#include "TaggedFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

// What the process writes on stdout and stderr while `run` runs.
template <typename Run> std::string OutputOf(Run run) {
    const std::string file = TempDir("output") + "/captured";
    // Text still buffered from before would otherwise be written into the captured file. Swapping
    // the descriptors, not the C++ streams, also catches what libraries print by themselves.
    std::fflush(nullptr);
    const int saved[2] = {dup(1), dup(2)};
    const int into = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(into, 1);
    dup2(into, 2);
    run();
    // What run left in the buffers must go out before the old descriptors return, or it would miss
    // the file.
    std::fflush(nullptr);
    std::cerr.flush();
    dup2(saved[0], 1);
    dup2(saved[1], 2);
    for (int fd : {saved[0], saved[1], into}) {
        close(fd);
    }
    return ReadBytes(file);
}

// Works the stamp out separately from the reader: the size, and the modification time in
// nanoseconds, so 2 s and 5 ns give 2000000005.
FileStamp StatStamp(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return kNoFileStamp;
    }
    return {info.st_size, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

struct Case {
    const char* name;
    bool readable;
    MediaTags tags; // lengthMs within 100 ms
};

const MediaTags kMp3{"Mp3 S\xc3\xb6ng", "Mp3 Artist", "Mp3 Album", 3, 2000};

// The byte \xe9 alone is not valid UTF-8, so that path has to get through as raw bytes.
// missing.mp3 must stay last, because the test looks at the last result for the stamp of a file
// that is not there.
const Case kCases[] = {
    {"song.mp3", true, kMp3},
    {"song.ogg", true, {"Ogg Song", "Ogg Artist", "Ogg Album", 4, 3000}},
    {"song.flac", true, {"Flac Song", "Flac Artist", "Side\tA", 5, 1000}},
    {"plain.mp3", true, {"", "", "", 0, 2000}},
    {"caf\xe9.mp3", true, kMp3},
    {"cut.flac", false, {}},
    {"text.mp3", false, {}},
    {"folder.mp3", false, {}},
    {"missing.mp3", false, {}},
};

TEST(ReadTagsOfFile, TagsAndLengthOfEachKindOfFileSilently) {
    ASSERT_FALSE(TaggedFolder().empty());
    std::vector<TagResult> results;
    // Only the reads run inside the capture. Checks made in there would print their failures into
    // the file.
    const std::string output = OutputOf([&] {
        for (const Case& c : kCases) {
            results.push_back(ReadTagsOfFile(Tagged(c.name)));
        }
    });
    EXPECT_EQ(output, "");
    // The loop indexes kCases by result, so a differing count has to stop the test here.
    ASSERT_EQ(results.size(), std::size(kCases));
    for (size_t i = 0; i < results.size(); ++i) {
        const Case& c = kCases[i];
        const TagResult& result = results[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result.path, Tagged(c.name));
        EXPECT_EQ(result.stamp, StatStamp(Tagged(c.name)));
        EXPECT_EQ(result.readable, c.readable);
        EXPECT_EQ(result.tags.title, c.tags.title);
        EXPECT_EQ(result.tags.artist, c.tags.artist);
        EXPECT_EQ(result.tags.album, c.tags.album);
        EXPECT_EQ(result.tags.track, c.tags.track);
        if (c.readable) {
            EXPECT_NEAR(result.tags.lengthMs, c.tags.lengthMs, 100);
        } else {
            EXPECT_EQ(result.tags.lengthMs, -1);
        }
    }
    EXPECT_EQ(results.back().stamp, kNoFileStamp);
    // A missing file's stamp must also differ from a default one, so that the two cannot be
    // confused.
    EXPECT_NE(results.back().stamp, FileStamp{});
}

TEST(ReadTagsOfFile, NeverOpensAFifo) {
    ASSERT_FALSE(TaggedFolder().empty());
    const std::string fifo = Tagged("fifo.mp3");
    // A writer waiting for a reader: were the FIFO opened, the writer would go through and close
    // it, so a faulty read would end at once instead of hanging the test.
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
        }
    });
    // A FIFO's open raises its event only once it completes, so the writer still waiting does not
    // count. Without blocking, the read below gives -1 when there was no event.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);

    const TagResult result = ReadTagsOfFile(fifo);
    char events[4096];
    const ssize_t opened = read(watch, events, sizeof events);

    // This open lets the waiting writer through, and comes after the events are read because it
    // would raise one itself. O_NONBLOCK keeps it from waiting for a writer that has not arrived
    // yet. It is closed only after the join, since a late writer would otherwise find no reader
    // and wait forever.
    const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    close(release);
    close(watch);
    EXPECT_EQ(opened, -1) << "the FIFO was opened";
    EXPECT_FALSE(result.readable);
    EXPECT_EQ(result.stamp, StatStamp(fifo));
}

} // namespace
} // namespace listora::test
