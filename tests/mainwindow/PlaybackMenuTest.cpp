// The Playback menu, the toolbar's transport buttons and their keys, driven as a user would.
#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace listora;
using namespace listora::test;

namespace {

// Adds a known starting point for the transport, the first entry playing in Loop, and a short way
// to the menu items by index.
class PlaybackMenuTest : public MainWindowTest {
protected:
    // Fills the list, plays its first entry in Loop and lets the window catch up.
    void PlayFirstOf(std::initializer_list<const char*> entries) {
        Fill(entries);
        window->LoopSongs();
        // PlayFile takes its index by reference and may write to it, so it needs a variable and
        // not a plain 0.
        int16_t first = 0;
        window->Editor().PlayFile(first);
        Settle();
    }
    static void Settle() { QApplication::processEvents(); }
    QAction* Item(int index) const { return window->mnuPlaybackComponents[index]; }
};

TEST_F(PlaybackMenuTest, ItemsAndTransportButtonsAreEnabledAsFarAsTheyCanAct) {
    struct Expect {
        int item;
        int position; // the toolbar button that does the same, 0 for none
    };
    const Expect items[] = {
        {PlaybackItem::PlayPause, ToolPosition::PlayPause},
        {PlaybackItem::Stop, ToolPosition::Stop},
        {PlaybackItem::Previous, ToolPosition::Previous},
        {PlaybackItem::Next, ToolPosition::Next},
        {PlaybackItem::SeekBack, 0},
        {PlaybackItem::SeekForward, 0},
    };
    // Gives the state of the menu item and on the way checks that its toolbar button agrees. The
    // two seek items have position 0 and skip that check, having no button.
    const auto enabled = [&](int item) {
        for (const Expect& e : items) {
            if (e.item == item && e.position > 0) {
                EXPECT_EQ(window->ToolAction(e.position)->isEnabled(), Item(item)->isEnabled())
                    << item;
            }
        }
        return Item(item)->isEnabled();
    };
    for (const Expect& e : items) {
        EXPECT_FALSE(enabled(e.item)) << e.item; // an empty list, nothing loaded
    }

    // From here on the test is one sequence: each block changes the state the block before it
    // left, so the blocks can't be reordered.
    PlayFirstOf({"C:\\a.mp3", "C:\\b.mp3"});
    EXPECT_TRUE(enabled(PlaybackItem::PlayPause));
    EXPECT_TRUE(enabled(PlaybackItem::Stop));
    EXPECT_TRUE(enabled(PlaybackItem::Previous)); // Loop goes round
    EXPECT_TRUE(enabled(PlaybackItem::Next));
    EXPECT_FALSE(enabled(PlaybackItem::SeekForward));

    // Setting the field tells the window nothing by itself; the signal is what makes it look at
    // the player again. Before this the file was playing but not seekable, so the seek items were
    // off.
    player->seekable = true;
    emit player->PlaybackChanged();
    Settle();
    EXPECT_TRUE(enabled(PlaybackItem::SeekBack));
    EXPECT_TRUE(enabled(PlaybackItem::SeekForward));

    window->SingleSongs(); // at the first entry, Single has nothing before it
    Settle();
    EXPECT_FALSE(enabled(PlaybackItem::Previous));

    // Checked without Settle: the item must be off as soon as the trigger returns.
    Item(PlaybackItem::Stop)->trigger();
    EXPECT_FALSE(enabled(PlaybackItem::Stop));
    EXPECT_EQ(player->state, MediaPlayer::State::Stopped);

    // The player was stopped with its file still loaded. Clearing the list must switch off
    // Play/Pause and Next too, as there is no entry left to start.
    window->mnuEditComponents[EditItem::Clear]->trigger();
    Settle();
    EXPECT_FALSE(enabled(PlaybackItem::PlayPause));
    EXPECT_FALSE(enabled(PlaybackItem::Next));
}

TEST_F(PlaybackMenuTest, ItemsRunTheTransportAndMuteShowsItsMark) {
    PlayFirstOf({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
    player->seekable = true;
    player->duration = 60000;
    // A position of 15 seconds in a file of 60 leaves room for a full seek step in both
    // directions, so neither end of the file cuts the step short.
    player->position = 15000;
    emit player->PlaybackChanged();
    Settle();

    Item(PlaybackItem::PlayPause)->trigger();
    EXPECT_EQ(player->state, MediaPlayer::State::Paused);
    // Each step is 10000 ms and the second starts where the first ended: 15000 - 10000 = 5000,
    // then 5000 + 10000 = 15000. Two seeks reckoned from the old position would record 5000 and
    // 25000.
    Item(PlaybackItem::SeekBack)->trigger();
    Item(PlaybackItem::SeekForward)->trigger();
    EXPECT_EQ(player->seeks, (std::vector<int64_t>{5000, 15000}));
    Item(PlaybackItem::VolumeDown)->trigger();
    EXPECT_DOUBLE_EQ(player->volume, 0.9);
    // At 0.9 there is room above, so Volume Up must be on.
    EXPECT_TRUE(Item(PlaybackItem::VolumeUp)->isEnabled());

    Item(PlaybackItem::Mute)->trigger();
    EXPECT_TRUE(player->muted);
    EXPECT_TRUE(Item(PlaybackItem::Mute)->isChecked());
    // The same item takes the mute back, and its mark has to follow in both directions.
    Item(PlaybackItem::Mute)->trigger();
    EXPECT_FALSE(Item(PlaybackItem::Mute)->isChecked());

    Item(PlaybackItem::Next)->trigger();
    EXPECT_EQ(player->FileName(), "C:\\b.mp3");
    EXPECT_EQ(window->windowTitle(), "Listora [b.mp3]");
    // The first Previous goes from b back to a; the second has nothing before a and so goes round
    // to c, index 2.
    Item(PlaybackItem::Previous)->trigger();
    Item(PlaybackItem::Previous)->trigger();
    EXPECT_EQ(player->FileName(), "C:\\c.mp3"); // Loop wraps to the last
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{2});
}

TEST_F(PlaybackMenuTest, TransportButtonsFollowTheirItems) {
    PlayFirstOf({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
    struct Case {
        int position;
        const char* playing;
        MediaPlayer::State state;
    };
    // The rows run in order on one window and each starts from the state the row before left: Next
    // starts b, Play/Pause pauses it and then resumes it, Stop keeps b as the file, and Previous
    // starts a even from the stopped state.
    const Case cases[] = {
        {ToolPosition::Next, "C:\\b.mp3", MediaPlayer::State::Playing},
        {ToolPosition::PlayPause, "C:\\b.mp3", MediaPlayer::State::Paused},
        {ToolPosition::PlayPause, "C:\\b.mp3", MediaPlayer::State::Playing},
        {ToolPosition::Stop, "C:\\b.mp3", MediaPlayer::State::Stopped},
        {ToolPosition::Previous, "C:\\a.mp3", MediaPlayer::State::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Clicks the real button and not its action, so the link between the two is tested as
        // well.
        window->ToolButton(c.position)->click();
        Settle();
        EXPECT_EQ(player->FileName(), c.playing);
        EXPECT_EQ(player->state, c.state);
        // The play button says in words what its next click does.
        EXPECT_EQ(window->ToolButton(ToolPosition::PlayPause)->toolTip(),
                  c.state == MediaPlayer::State::Playing ? "Pause" : "Play");
    }
}

TEST_F(PlaybackMenuTest, KeysReachTheTransportWhereverTheFocusIs) {
    PlayFirstOf({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
    // Keyboard focus and menu shortcuts need a window that is really on the screen, hence the wait
    // before the first key.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The box needs some text: in an empty box Ctrl+Shift+Right could select nothing, and the
    // check for selected text further down would pass whatever the key did.
    window->txtFileName->setText("C:\\list.m3u");
    struct Case {
        const char* name;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* playing;
        MediaPlayer::State state;
    };
    QWidget* box = window->txtFileName;
    QWidget* list = window->lstPlayListView;
    // These rows also build on each other. After the pause the media key resumes a, and after Stop
    // the media key Next starts b from the stopped state. The focus changes between the box and
    // the list to show that it makes no difference.
    const Case cases[] = {
        {"Next from the file-name box", box, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier,
         "C:\\b.mp3", MediaPlayer::State::Playing},
        {"Previous from the list", list, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier,
         "C:\\a.mp3", MediaPlayer::State::Playing},
        {"Play/Pause from the list", list, Qt::Key_P, Qt::ControlModifier, "C:\\a.mp3",
         MediaPlayer::State::Paused},
        {"the media key plays", box, Qt::Key_MediaPlay, Qt::NoModifier, "C:\\a.mp3",
         MediaPlayer::State::Playing},
        {"Stop", box, Qt::Key_Period, Qt::ControlModifier, "C:\\a.mp3",
         MediaPlayer::State::Stopped},
        {"the media key Next", list, Qt::Key_MediaNext, Qt::NoModifier, "C:\\b.mp3",
         MediaPlayer::State::Playing},
        {"the media key Previous", list, Qt::Key_MediaPrevious, Qt::NoModifier, "C:\\a.mp3",
         MediaPlayer::State::Playing},
        {"the media key Stop", list, Qt::Key_MediaStop, Qt::NoModifier, "C:\\a.mp3",
         MediaPlayer::State::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus moves before the key is sent, because a shortcut must win over the widget that
        // holds the focus.
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        Settle();
        EXPECT_EQ(player->FileName(), c.playing);
        EXPECT_EQ(player->state, c.state);
    }
    // The key went to the menu item, not to the box's own word selection.
    EXPECT_FALSE(window->txtFileName->hasSelectedText());

    // The last row left the player stopped, so the volume and mute keys are shown to work while
    // nothing plays.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(player->volume, 0.9);
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(player->muted);
}

TEST_F(PlaybackMenuTest, TheSongsCheckMarksShowThePlayModeWhoeverSetIt) {
    // Reads the check marks in the order Loop, Shuffle, Single.
    const auto marks = [this] {
        return std::vector<bool>{window->mnuSongsComponents[SongsItem::Loop]->isChecked(),
                                 window->mnuSongsComponents[SongsItem::Shuffle]->isChecked(),
                                 window->mnuSongsComponents[SongsItem::Single]->isChecked()};
    };
    window->Editor().SetPlayMode({.shuffle = true}); // as the desktop's controls do
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    // The third drop-down item is Single. Choosing it must also take away the Shuffle mark set
    // before, as the modes replace each other here.
    window->DropDownItem(3)->trigger();
    EXPECT_EQ(window->Editor().PlayMode().Marks(), PlayModeMarks{.single = true});
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    window->mnuSongsComponents[SongsItem::Loop]->trigger();
    EXPECT_EQ(window->Editor().PlayMode().Marks(), PlayModeMarks{.loop = true});
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    // No mode at all is a valid state too, and it has to clear the last mark.
    window->Editor().SetPlayMode({});
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
}

} // namespace
