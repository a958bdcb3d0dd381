// The threaded reader: answers on the window's thread in batches, only for files whose stamp
// changed, dropping what a Clear or its end leaves unread.

#include "TagLibReader.h"
#include "FileTags.h"
#include "FormatsTestUtil.h"
#include "TaggedFiles.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

// qWaitFor returns as soon as its condition holds, so this long limit costs time only in a run
// that is going to fail.
constexpr int kGenerousMs = 60000;

// Every batch a reader delivers, and whether one came on another thread than the window's.
struct Answers {
    std::vector<TagResult> results;
    std::vector<size_t> batchSizes;
    bool offWindowThread = false;

    // The lambda keeps this, so an Answers has to stay where it was built for as long as its
    // reader can still deliver.
    explicit Answers(TagReader& reader) {
        QObject::connect(&reader, &TagReader::TagsRead, &reader, [this](auto batch) {
            offWindowThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            batchSizes.push_back(batch->size());
            results.insert(results.end(), batch->begin(), batch->end());
        });
    }
};

// Lets the worker read everything asked so far and delivers its batches.
void Settle(TagLibReader& reader) {
    reader.WaitUntilRead();
    // Queued signal calls wait as MetaCall events, and sending them here runs the slot without an
    // event loop. The wait has to come first, or batches posted afterwards would be missed.
    QCoreApplication::sendPostedEvents(&reader, QEvent::MetaCall);
}

std::vector<TagRequest> Requests(const std::vector<std::string>& paths) {
    std::vector<TagRequest> requests;
    for (const std::string& path : paths) {
        // The default stamp stands for a file not seen before. It has to differ even from the
        // stamp of a missing file, since the first Read below expects an answer for every path.
        requests.push_back({path, {}});
    }
    return requests;
}

// Hands earlier answers back as requests with their stamps, so that reading them again should
// answer only for files that changed since.
std::vector<TagRequest> Known(const std::vector<TagResult>& results) {
    std::vector<TagRequest> requests;
    for (const TagResult& result : results) {
        requests.push_back({result.path, result.stamp});
    }
    return requests;
}

TEST(TagLibReader, AnswersEveryFileOnTheWindowsThreadInBatches) {
    ASSERT_FALSE(TaggedFolder().empty());
    // The FIFO is here because a plain blocking open of one for reading waits for a writer, which
    // would hang the worker.
    const std::vector<std::string> kinds = {Tagged("song.mp3"), Tagged("song.ogg"),
                                            Tagged("text.mp3"), Tagged("fifo.mp3"),
                                            Tagged("missing.mp3")};
    std::vector<std::string> paths;
    for (int i = 0; i < 120; ++i) {
        paths.insert(paths.end(), kinds.begin(), kinds.end());
    }
    TagLibReader reader;
    Answers answers(reader);
    reader.Read(Requests(paths));
    // The batches come through the event loop as the worker sends them.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return answers.results.size() >= paths.size(); }, kGenerousMs));

    EXPECT_FALSE(answers.offWindowThread);
    ASSERT_EQ(answers.results.size(), paths.size());
    // 5 kinds times 120 make 600 answers, and at 250 to a batch that takes at least three, such as
    // 250, 250 and 100.
    EXPECT_GE(answers.batchSizes.size(), 3u);
    for (size_t size : answers.batchSizes) {
        EXPECT_LE(size, 250u);
    }
    for (size_t i = 0; i < paths.size(); i += kinds.size()) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            // Answers must keep the order of the requests, repeats included: with i = 5 and k = 2,
            // result 7 has to match text.mp3. The expected values come from a direct call on this
            // thread.
            const TagResult expected = ReadTagsOfFile(kinds[k]);
            const TagResult& answer = answers.results[i + k];
            SCOPED_TRACE(answer.path);
            EXPECT_EQ(answer.path, expected.path);
            EXPECT_EQ(answer.stamp, expected.stamp);
            EXPECT_EQ(answer.readable, expected.readable);
            EXPECT_EQ(answer.tags, expected.tags);
        }
    }
}

TEST(TagLibReader, KnownFilesAreReadAgainOnlyOnceTouched) {
    ASSERT_FALSE(TaggedFolder().empty());
    const std::string dir = TempDir("touched");
    const std::string song = dir + "/song.mp3";
    // A private copy, because this test changes the file's modification time and the tagged folder
    // is shared with other tests.
    WriteBytes(song, ReadBytes(Tagged("song.mp3")));
    const std::vector<std::string> paths = {song, Tagged("song.flac"), Tagged("text.mp3"),
                                            dir + "/missing.mp3"};
    TagLibReader reader;
    Answers answers(reader);
    reader.Read(Requests(paths));
    Settle(reader);
    ASSERT_EQ(answers.results.size(), paths.size());
    const std::vector<TagResult> first = answers.results;
    // A missing file is answered too. Its stamp goes back in the next Read, where a file that is
    // still missing counts as unchanged.
    EXPECT_EQ(first[3].stamp, kNoFileStamp);

    answers.results.clear();
    reader.Read(Known(first));
    Settle(reader);
    EXPECT_TRUE(answers.results.empty());

    // A new modification time, as a tag editor's save gives.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 5}};
    ASSERT_EQ(utimensat(AT_FDCWD, song.c_str(), times, 0), 0);
    // These are still the stamps of the first pass, so only the song differs from its own.
    reader.Read(Known(first));
    Settle(reader);
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].path, song);
    // 1'700'000'000 seconds times 10^9, plus 5 nanoseconds: the last digit shows that the stamp is
    // not rounded to a coarser unit.
    EXPECT_EQ(answers.results[0].stamp.modifiedNs, 1'700'000'000'000'000'005LL);
    EXPECT_TRUE(answers.results[0].readable);
    EXPECT_EQ(answers.results[0].tags.title, "Mp3 S\xc3\xb6ng");
}

TEST(TagLibReader, ClearForgetsTheRequestsBeforeIt) {
    ASSERT_FALSE(TaggedFolder().empty());
    TagLibReader reader;
    Answers answers(reader);
    // Read, with its batch on the way to the window but not taken yet.
    reader.Read(Requests({Tagged("song.mp3")}));
    reader.WaitUntilRead();
    // Queued behind a long read.
    reader.Read(Requests(std::vector<std::string>(2000, Tagged("song.flac"))));
    reader.Read(Requests({Tagged("plain.mp3")}));
    // Clear has to drop the finished batch still posted to this thread, what is left of the 2000
    // reads, and plain.mp3 queued after them. Only the request made after it may be answered.
    reader.Clear();
    reader.Read(Requests({Tagged("song.ogg")}));
    Settle(reader);
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].path, Tagged("song.ogg"));
    EXPECT_TRUE(answers.results[0].readable);
}

TEST(TagLibReader, DestroyedMidReadItStopsAndDeliversNothingMore) {
    ASSERT_FALSE(TaggedFolder().empty());
    auto reader = std::make_unique<TagLibReader>();
    // The slot's context is a separate object that outlives the reader. Events posted to the
    // reader would vanish with it, while a batch queued for this one would still arrive and be
    // counted.
    QObject window;
    size_t batches = 0;
    QObject::connect(reader.get(), &TagReader::TagsRead, &window, [&](auto) { ++batches; });
    // Enough files that reading should still be going on when the first batch arrives.
    reader->Read(Requests(std::vector<std::string>(20000, Tagged("song.ogg"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches > 0; }, kGenerousMs));
    reader.reset();
    const size_t before = batches;
    // Flushes whatever is still posted to this thread, so a late batch would raise the count
    // before it is compared.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(batches, before);
}

} // namespace
} // namespace listora::test
