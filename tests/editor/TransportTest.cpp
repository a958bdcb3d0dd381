// The transport through the editor, with no window: Next and Previous by the play mode, play,
// pause, stop, seeking and the volume, on a player that records what it was asked.
#include "EditorOnFakes.h"
#include "EditorTestAccess.h"
#include "EntryText.h"
#include "PlaylistEditor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <optional>

using namespace listora;
using namespace listora::test;

namespace {

// Drives an editor that stands on fakes through its transport commands and compares the outcome
// with what the fake player recorded. Fill makes the list and PlayEntry hands one entry to the
// player; after that a test calls the commands and reads the player's records, the document's play
// index, the playing row and the message boxes. Abilities is asked beside the commands, since what
// it offers has to agree with what the command then does. The tables run all their cases on one
// editor, so each case must first reset the state it depends on.
constexpr PlayModeMarks kNoMode{};

class TransportTest : public ::testing::Test, protected EditorOnFakes {
protected:
    // Appends to the list as it stands and counts from 0 again, so row i holds Entry(i) only when
    // the list was empty before.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            ListOf(editor).AddItem(Entry(i));
        }
    }
    static std::string Entry(int i) { return "/music/" + std::to_string(i) + ".mp3"; }
    // Loads the entry through the editor, so the play counts for the play index and for the way
    // back in shuffle. The index is narrowed to 16 bits.
    void PlayEntry(int index) {
        int16_t i = static_cast<int16_t>(index);
        editor.PlayFile(i);
    }
};

TEST_F(TransportTest, NextAndPreviousFollowThePlayModeAtTheListsEnds) {
    enum class Step { Next, Previous };
    struct Case {
        const char* name;
        PlayModeMarks mode;
        int count;
        int playIndex; // the entry handed to the player last; -1 or past the end: none there
        bool playing;  // whether it was played, or only named by the play index
        Step step;
        std::optional<int> expect; // the entry played; nullopt: nothing happens
    };
    const Case cases[] = {
        {"loop moves on", kLoopMode, 3, 1, true, Step::Next, 2},
        {"loop wraps to the first", kLoopMode, 3, 2, true, Step::Next, 0},
        {"loop goes back", kLoopMode, 3, 2, true, Step::Previous, 1},
        {"loop wraps to the last", kLoopMode, 3, 0, true, Step::Previous, 2},
        {"single moves on", kSingleMode, 3, 0, true, Step::Next, 1},
        {"single stops at the last", kSingleMode, 3, 2, true, Step::Next, std::nullopt},
        {"single stops at the first", kSingleMode, 3, 0, true, Step::Previous, std::nullopt},
        {"single goes back", kSingleMode, 3, 1, true, Step::Previous, 0},
        {"no mode moves on", kNoMode, 3, 1, true, Step::Next, 2},
        {"no mode stops at the first", kNoMode, 3, 0, true, Step::Previous, std::nullopt},
        {"nothing played: next from the play index", kLoopMode, 3, 0, false, Step::Next, 1},
        {"nothing played on an empty list's caret", kSingleMode, 3, -1, false, Step::Next, 0},
        {"loop on a shrunk list starts again", kLoopMode, 3, 5, false, Step::Next, 0},
        {"single on a shrunk list has no next", kSingleMode, 3, 5, false, Step::Next, std::nullopt},
        {"a shrunk list's previous is its last", kSingleMode, 3, 5, false, Step::Previous, 2},
        {"loop on an empty list", kLoopMode, 0, 0, false, Step::Next, std::nullopt},
        {"shuffle on an empty list", kShuffleMode, 0, 0, false, Step::Next, std::nullopt},
        {"shuffle with nothing played has no previous", kShuffleMode, 3, 1, true, Step::Previous,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor outlives the case: without a new document Fill would append to the former
        // list, and entries played earlier could still offer a way back.
        editor.FileNew();
        Fill(c.count);
        editor.SetPlayMode(c.mode);
        if (c.playing) {
            PlayEntry(c.playIndex);
        } else {
            // Written straight into the document, so nothing is handed to the player in this case.
            // An index of 5 with three entries thus stands for a list that shrank after the play.
            DocOf(editor).intPlayIndex = static_cast<int16_t>(c.playIndex);
        }
        // PlayEntry has itself recorded a load, which would stand before the one the step is
        // expected to make.
        player.written.clear();

        // Read before the step, because the step moves the play index: going back from 1 to 0 in
        // single mode was possible, yet from 0 it no longer is.
        const TransportAbilities can = editor.Abilities();
        EXPECT_EQ(c.step == Step::Next ? can.canGoNext : can.canGoPrevious, c.expect.has_value());
        c.step == Step::Next ? editor.Next() : editor.Previous();
        if (c.expect) {
            EXPECT_EQ(player.written, std::vector<std::string>{Entry(*c.expect)});
            EXPECT_EQ(editor.Document().intPlayIndex, *c.expect);
            // The index in the document and the row shown as playing are separate answers and must
            // both have followed the step.
            EXPECT_EQ(editor.PlayingRow(), *c.expect);
            EXPECT_EQ(view.title, "Listora [" + std::to_string(*c.expect) + ".mp3]");
        } else {
            EXPECT_TRUE(player.written.empty());
        }
    }
    // Steps that lead nowhere, even on an empty list, pass without a message.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TransportTest, ShuffleNextDrawsAndPreviousGoesBackAlongTheEntriesPlayed) {
    Fill(6);
    editor.SetPlayMode(kShuffleMode);
    // Makes entry 0 the first stop, the one at which the way back must end.
    PlayEntry(0);
    std::vector<std::string> played{Entry(0)};
    for (int i = 0; i < 8; ++i) {
        editor.Next();
        // A draw of the entry playing is no new stop on the way back.
        if (player.FileName() != played.back()) {
            played.push_back(player.FileName());
        }
    }
    EXPECT_EQ(ticks, 8U); // the clock reseeded every draw
    // Draws can repeat the playing entry, so eight of them need not give eight stops. At least two
    // moves are required for the walk back to prove its order.
    ASSERT_GT(played.size(), 2U);

    // The last element is the entry playing, so it is dropped first and the new last one is
    // expected. With 0, 4, 2 played, Previous gives 4 and then 0, and the loop ends with one stop
    // left. Going back must add no stops of its own, or the walk would not end there.
    while (played.size() > 1) {
        played.pop_back();
        ASSERT_TRUE(editor.Abilities().canGoPrevious);
        editor.Previous();
        EXPECT_EQ(player.FileName(), played.back());
        EXPECT_EQ(editor.PlayingRow(), editor.Document().intPlayIndex);
    }
    EXPECT_FALSE(editor.Abilities().canGoPrevious);
    player.written.clear();
    editor.Previous();
    EXPECT_TRUE(player.written.empty());
}

TEST_F(TransportTest, PreviousInShufflePassesOverEntriesGoneAndFindsEntriesMoved) {
    Fill(4); // 0 1 2 3
    editor.SetPlayMode(kShuffleMode);
    // The order of these plays is the way back that the rest of the test walks: 3, then 1, then 2.
    for (int index : {3, 1, 2}) {
        PlayEntry(index);
    }
    // 1 leaves the list; 2 plays on, now at position 1.
    editor.Selection().Selected(2, false);
    editor.Selection().Selected(1, true);
    editor.RemoveSelected();
    ASSERT_EQ(EntriesText(editor.PlayList()), "/music/0.mp3 [/music/2.mp3] /music/3.mp3");
    // Entry 2 was at row 2; with one row above it gone it plays on at row 1.
    ASSERT_EQ(editor.PlayingRow(), 1);
    // A sort moves 3 to the top and plays it; it had played before, so it is one stop.
    editor.SortSongs_Descending();
    ASSERT_EQ(EntriesText(editor.PlayList()), "[/music/3.mp3] /music/2.mp3 /music/0.mp3");

    // The plays so far were 3, 1, 2 and, through the sort, 3 again. One step back is therefore 2,
    // which the sort left at row 1.
    editor.Previous();
    EXPECT_EQ(player.FileName(), Entry(2));
    EXPECT_EQ(editor.PlayingRow(), 1);
    editor.Previous(); // 1 is gone: back to 3, found where the sort put it
    EXPECT_EQ(player.FileName(), Entry(3));
    EXPECT_EQ(editor.PlayingRow(), 0);
    // The step just made reached the first play of all, so nothing lies before it.
    EXPECT_FALSE(editor.Abilities().canGoPrevious);
}

TEST_F(TransportTest, ANewDocumentForgetsTheEntriesPlayed) {
    Fill(3);
    editor.SetPlayMode(kShuffleMode);
    PlayEntry(0);
    PlayEntry(1);
    ASSERT_TRUE(editor.Abilities().canGoPrevious);
    // The same three paths are filled in again afterwards. Entries 0 and 1 would be found in the
    // new list if they were still remembered, so only a forgotten history leaves no previous.
    editor.FileNew();
    Fill(3);
    PlayEntry(2);
    EXPECT_FALSE(editor.Abilities().canGoPrevious);
}

TEST_F(TransportTest, PlayPauseAndStopActOnTheLoadedFile) {
    Fill(2);
    TransportAbilities can = editor.Abilities();
    EXPECT_TRUE(can.canPlay); // nothing loaded, but an entry to load
    EXPECT_FALSE(can.canPause);
    EXPECT_FALSE(can.canStop);

    PlayEntry(1);
    ASSERT_EQ(player.state, MediaPlayer::State::Playing);
    editor.PlayPause();
    EXPECT_EQ(player.state, MediaPlayer::State::Paused);
    EXPECT_TRUE(editor.Abilities().canStop);
    editor.PlayPause();
    EXPECT_EQ(player.state, MediaPlayer::State::Playing);
    // Stop keeps the file loaded, which lets the Play below start it again without a second load.
    editor.Stop();
    EXPECT_EQ(player.state, MediaPlayer::State::Stopped);
    EXPECT_FALSE(editor.Abilities().canStop);
    editor.Play();
    EXPECT_EQ(player.state, MediaPlayer::State::Playing);
    // The loaded file went on; nothing was loaded again.
    EXPECT_EQ(player.written, std::vector<std::string>{Entry(1)});
    // The three starts are the first play, the return from the pause and the play after the stop.
    EXPECT_EQ(player.started.size(), 3U);
    editor.Pause();
    // A second Pause must leave the player paused; it does not toggle as PlayPause does.
    editor.Pause();
    EXPECT_EQ(player.state, MediaPlayer::State::Paused);
}

TEST_F(TransportTest, PlayWithoutALoadedFileTriesTheEntryHandedLast) {
    // The list is still empty here, so there is neither a loaded file nor an entry to fall back
    // on, and Play does nothing.
    editor.Play();
    EXPECT_FALSE(editor.Abilities().canPlay);
    EXPECT_TRUE(player.written.empty());

    Fill(3);
    PlayEntry(2);
    // After the failure there is no file to go on with, so Play has to load the entry at the play
    // index anew.
    player.Fail("Could not determine type of stream.");
    player.written.clear();
    editor.Play();
    EXPECT_EQ(player.written, std::vector<std::string>{Entry(2)});
    EXPECT_EQ(player.state, MediaPlayer::State::Playing);

    editor.ClearList();
    // A path not used before, so the file name proves that this entry was loaded although the play
    // index names none.
    ListOf(editor).AddItem(Entry(7));
    DocOf(editor).intPlayIndex = -1; // as after Enter on the empty list
    editor.Play();
    EXPECT_EQ(player.FileName(), Entry(7));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TransportTest, AFailedEntryIsNoLongerPlayingAndItsErrorIsShown) {
    Fill(2);
    PlayEntry(0);
    ASSERT_EQ(editor.PlayingRow(), 0);
    // Taken before the failure; the test asks only for a higher count, not for a certain number of
    // checks.
    const int checks = view.playingChecks;

    player.Fail("Could not determine type of stream.");
    // Called here by the test itself, after the failure. The text it shows joins the player's
    // message and the entry's path with a line break.
    editor.ReportPlayError();
    EXPECT_EQ(editor.PlayingRow(), -1);
    EXPECT_GT(view.playingChecks, checks);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text, "Could not determine type of stream.\r\n/music/0.mp3");
    EXPECT_EQ(boxes.shown[0].title, "Play Error");
    const TransportAbilities can = editor.Abilities();
    EXPECT_FALSE(can.canPause);
    EXPECT_FALSE(can.canStop);
    // A failed entry does not end the way through the list: entry 1 can still be reached.
    EXPECT_TRUE(can.canGoNext);
}

TEST_F(TransportTest, SeeksStayInsideTheLoadedFile) {
    Fill(1);
    PlayEntry(0);
    player.position = 5000;
    editor.SeekBy(10000);
    EXPECT_TRUE(player.seeks.empty()); // not seekable
    EXPECT_FALSE(editor.Abilities().canSeek);

    player.seekable = true;
    player.duration = 60000;
    ASSERT_TRUE(editor.Abilities().canSeek);
    struct Case {
        int64_t position;
        bool relative;
        int64_t amount;
        std::optional<int64_t> expect;
    };
    // SeekBy is held at the ends of the file: 5000 - 10000 gives 0, and 55000 + 10000 gives 60000.
    // SeekTo refuses a target outside instead, so 60001 and -1 cause no seek, while 60000, the
    // very end, is allowed.
    const Case cases[] = {
        {5000, true, 10000, 15000},   {5000, true, -10000, 0},  {55000, true, 10000, 60000},
        {0, false, 30000, 30000},     {0, false, 60000, 60000}, {0, false, 60001, std::nullopt},
        {0, false, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.relative ? " by " : " to ") +
                     std::to_string(c.amount));
        player.position = c.position;
        player.seeks.clear();
        c.relative ? editor.SeekBy(c.amount) : editor.SeekTo(c.amount);
        // The whole record is compared, so a refused seek must leave it empty and an accepted one
        // must be made once.
        EXPECT_EQ(player.seeks,
                  c.expect ? std::vector<int64_t>{*c.expect} : std::vector<int64_t>{});
    }
}

TEST_F(TransportTest, VolumeStepsByTenthsBetweenSilenceAndFull) {
    struct Case {
        double from;
        bool up;
        double to;
    };
    // A step goes to the next tenth rather than adding 0.1: 0.55 becomes 0.6 or 0.5, not 0.65 or
    // 0.45. A value a hair off a tenth counts as that tenth, so 0.30000004 goes down to 0.2; a
    // step to 0.3 would hardly change anything.
    const Case cases[] = {
        {0.5, true, 0.6},   {0.5, false, 0.4}, {0.55, true, 0.6},
        {0.55, false, 0.5}, {0.95, true, 1.0}, {1.0, true, 1.0},
        {0.0, false, 0.0},  {0.3, true, 0.4},  {0.30000004, false, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        player.volume = c.from;
        editor.StepVolume(c.up);
        EXPECT_DOUBLE_EQ(player.volume, c.to);
    }
    player.volume = 1.0;
    EXPECT_FALSE(editor.Abilities().canVolumeUp);
    EXPECT_TRUE(editor.Abilities().canVolumeDown);
    player.volume = 0.0;
    EXPECT_FALSE(editor.Abilities().canVolumeDown);

    editor.ToggleMute();
    EXPECT_TRUE(player.muted);
    editor.ToggleMute();
    EXPECT_FALSE(player.muted);
}

TEST_F(TransportTest, ThePlayModeTellsOnlyOfRealChanges) {
    // The spy must be in place before the first change, as it records only signals sent after its
    // making.
    QSignalSpy changes(&editor.PlayMode(), &PlayModeState::Changed);
    editor.SetPlayMode(kLoopMode);
    editor.SetPlayMode(kLoopMode);
    editor.SetPlayMode(kSingleMode);
    // Three calls give two signals, since the second one sets the mode already in force. Index 1
    // below is thus the change to single.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).value<PlayModeMarks>(), kSingleMode);
    EXPECT_EQ(editor.PlayMode().Marks(), kSingleMode);
}

} // namespace
