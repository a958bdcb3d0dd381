/*
 * Runs the real player on small files made for each test and judges it by its end and error
 * events, its ready state and its controls. Most tests follow one path: write a file, name it with
 * SetFileName, start it, then wait in the event loop for an event or for a quiet spell that shows
 * none came. The table of bad files is run through two tests, one for the error itself and one for
 * the good file named next.
 */
#include "PlayerFixture.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <ostream>

namespace listora::test {
namespace {

using QtMediaPlayerTest = PlayerFixture;

TEST_F(QtMediaPlayerTest, ReadableFileIsReadyAtOnceButStartsOnlyThroughPlay) {
    player_.SetAutoStart(false);
    const std::string file = Wav("a.wav");

    player_.SetFileName(file);
    EXPECT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);
    EXPECT_EQ(player_.FileName(), file);
    // The sample lasts 300 ms and the wait 700 ms, so a file that had started on being loaded
    // would have reached its end by now.
    EXPECT_FALSE(ends_.wait(kQuietMs));

    player_.Play();
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(ends_.count(), 1);
    EXPECT_EQ(ends_.at(0).at(0).toInt(), 0);
    EXPECT_EQ(errors_.count(), 0);
}

TEST_F(QtMediaPlayerTest, AutoStartPlaysWhatItLoads) {
    player_.SetAutoStart(true);
    player_.SetFileName(Wav("a.wav"));

    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(errors_.count(), 0);
}

TEST_F(QtMediaPlayerTest, AFileWhoseNameIsNotUtf8PlaysByItsBytes) {
    const std::string utf8 = Wav("a.wav");
    // These three bytes are æøå in Latin-1 and are not valid UTF-8. The name is put together and
    // renamed as plain bytes, because a trip through QString could change them.
    const std::string latin1 = utf8.substr(0, utf8.rfind('/') + 1) + "\xE6\xF8\xE5.wav";
    ASSERT_EQ(std::rename(utf8.c_str(), latin1.c_str()), 0);

    player_.SetFileName(latin1);
    EXPECT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);
    // There is no call to Play here: the test relies on a new player starting what it loads.
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(errors_.count(), 0);
}

TEST_F(QtMediaPlayerTest, WritingEmptyNameUnloadsAndStops) {
    player_.SetAutoStart(false);
    player_.SetFileName(Wav("a.wav"));
    player_.Play();
    // The file must really be playing before it is unloaded, or the quiet wait below would prove
    // nothing.
    ASSERT_TRUE(WaitUntilPlaying());

    player_.SetFileName("");
    EXPECT_EQ(player_.FileName(), "");
    EXPECT_NE(player_.ReadyState(), MediaPlayer::kReadyComplete);
    EXPECT_FALSE(ends_.wait(kQuietMs));
    EXPECT_EQ(errors_.count(), 0);
}

TEST_F(QtMediaPlayerTest, SecondFileWhilePlayingStopsTheFirst) {
    player_.SetAutoStart(false);
    // Lasts 1000 ms, so it is still playing when the 300 ms file replaces it.
    player_.SetFileName(Wav("long.wav", kShortMs + kQuietMs));
    player_.Play();
    ASSERT_TRUE(WaitUntilPlaying());

    player_.SetFileName(Wav("short.wav"));
    player_.Play();
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    // The first file, had it gone on, ends within this wait.
    EXPECT_FALSE(ends_.wait(kQuietMs + kShortMs));
    EXPECT_EQ(ends_.count(), 1);
    EXPECT_EQ(errors_.count(), 0);
}

// A bad file of each kind: how to make it, and what can be known the moment it is named.
struct BadFile {
    const char* name;
    std::function<std::string(const QString& dir)> make;
    // A missing file or a folder can be told at once and reads 0; a readable file reads complete
    // until the decoder fails.
    int readyRightAfter;
    const char* described; // how the description begins
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

// A free function, because the table below is built before any fixture exists; each case gets the
// test's folder only when it is made.
std::string AsEntry(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

const BadFile kBadFiles[] = {
    {"Missing", [](const QString& dir) { return AsEntry(dir + "/missing.wav"); }, 0,
     "File not found"},
    {"Folder",
     [](const QString& dir) {
         // When the same folder is prepared twice in one test, the second mkdir fails and the
         // existing folder serves.
         QDir(dir).mkdir(QStringLiteral("folder.wav"));
         return AsEntry(dir + "/folder.wav");
     },
     0, "Not a file"},
    // Readable, so it reads ready at once; only the decoder finds out later.
    {"TextNamedMp3",
     [](const QString& dir) {
         WriteText(dir + "/text.mp3", "this is not audio\n");
         return AsEntry(dir + "/text.mp3");
     },
     MediaPlayer::kReadyComplete, "Cannot decode this file: "},
};

class BadFileTest : public PlayerFixture, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, RaisesErrorAfterTheCallersStep) {
    player_.SetAutoStart(false);
    const std::string file = GetParam().make(dir_);

    player_.SetFileName(file);
    EXPECT_EQ(player_.ReadyState(), GetParam().readyRightAfter);
    // The error must not be raised inside SetFileName; it comes through the event loop, after the
    // caller has finished its own step.
    EXPECT_EQ(errors_.count(), 0);

    ASSERT_TRUE(errors_.wait(kGenerousMs));
    EXPECT_NE(player_.ReadyState(), MediaPlayer::kReadyComplete);
    EXPECT_EQ(player_.FileName(), file);
    // The description says what failed; the Play Error box names the file itself.
    const std::string description = player_.ErrorDescription();
    // A search backwards from position 0 can match only at the start, so this checks how the
    // description begins.
    EXPECT_EQ(description.rfind(GetParam().described, 0), 0U) << description;
    const std::string name = file.substr(file.rfind('/') + 1);
    EXPECT_EQ(description.find(name), std::string::npos) << description;
}

// The next good file plays to its end without a stray error, whether it is named before the
// bad file's error has arrived or after.
TEST_P(BadFileTest, NeverMarksTheNextFileBad) {
    for (const bool waitForError : {false, true}) {
        SCOPED_TRACE(waitForError ? "after the error" : "before the error");
        errors_.clear();
        ends_.clear();
        player_.SetAutoStart(false);
        player_.SetFileName(GetParam().make(dir_));
        if (waitForError) {
            ASSERT_TRUE(errors_.wait(kGenerousMs));
        }

        player_.SetFileName(Wav("good.wav"));
        ASSERT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);
        player_.Play();
        ASSERT_TRUE(ends_.wait(kGenerousMs));
        // When the good file is named before the error has arrived, that error must be dropped, so
        // none is counted. In the second pass the one error is the bad file's own, received before
        // the good file was named.
        EXPECT_EQ(errors_.count(), waitForError ? 1 : 0);
    }
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(QtMediaPlayerTest, AreaControlsFollowTheFreshPlayer) {
    player_.SetAutoStart(false);
    player_.SetFileName(Wav("first.wav"));
    // The lengths differ so that the label tells the files apart: 1300 ms shows as 0:01, while the
    // first file's 300 ms would show as 0:00.
    player_.SetFileName(Wav("second.wav", 1000 + kShortMs));

    auto* seek = Control<QSlider>("seekSlider");
    QSignalSpy lengths(seek, &QSlider::rangeChanged);
    // The length becomes known some time after loading; until then the bar's maximum is 0.
    while (seek->maximum() == 0) {
        ASSERT_TRUE(lengths.wait(kGenerousMs));
    }
    EXPECT_EQ(Control<QLabel>("totalLabel")->text().toStdString(), "0:01");

    Control<QToolButton>("playPauseButton")->click();
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(errors_.count(), 0);
}

TEST_F(QtMediaPlayerTest, StopButtonStopsPlayback) {
    player_.SetAutoStart(false);
    player_.SetFileName(Wav("a.wav"));
    player_.Play();
    ASSERT_TRUE(WaitUntilPlaying());

    Control<QToolButton>("stopButton")->click();
    // Stopping is not reaching the end, so no end event may follow, or a listener would take the
    // file as played through. The file stays loaded and ready.
    EXPECT_FALSE(ends_.wait(kQuietMs));
    EXPECT_EQ(Control<QSlider>("seekSlider")->value(), 0);
    EXPECT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);
}

} // namespace
} // namespace listora::test
