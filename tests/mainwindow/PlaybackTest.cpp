/*
 * Follows a playlist entry from the call or key that plays it to the player, the window title, the
 * selection and the play index. Most tests fill the list, call PlayFile and then read what the
 * fake player recorded: the names started and the names written, where an empty name means
 * unloading. The later tests emit the player's own signals, end of stream and error, and check how
 * the window answers. The last ones drive the list with keys and the mouse.
 */
#include "EditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QTest>

using namespace listora;
using namespace listora::test;

TEST_F(MainWindowTest, PlayFileSelectsOnlyThePlayedEntryStartsItAndNamesItInTheTitle) {
    Fill({"C:\\Music\\a.mp3", "C:\\Music\\b.mp3", "C:\\Music\\c.mp3"});
    // Two entries are selected, neither of them the one to be played. With more than one selected,
    // PlayFile clears them all, unlike the case in the next test.
    window->Editor().Selection().Selected(0, true);
    window->Editor().Selection().Selected(2, true);
    int16_t index = 1;
    window->Editor().PlayFile(index);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});
    EXPECT_EQ(player->FileName(), "C:\\Music\\b.mp3");
    EXPECT_EQ(player->started, std::vector<std::string>{"C:\\Music\\b.mp3"});
    EXPECT_EQ(window->windowTitle(), "Listora [b.mp3]");
    EXPECT_EQ(window->PlayIndex(), 1);
}

TEST_F(MainWindowTest, PlayFileWithOneSelectedEntryClearsOnlyTheFocusedOne) {
    Fill({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
    // PlayFile clears the focused entry and not the selected one when just one is selected. The
    // focus is on 0, so 1 stays selected and playing 2 gives 1 and 2.
    window->Editor().Selection().MoveCaret(0); // focus on 0, selection on 1
    window->Editor().Selection().Selected(1, true);
    int16_t index = 2;
    window->Editor().PlayFile(index);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 2}));

    // Now the focus and the single selected entry are the same, so clearing the focused one leaves
    // just the newly played 0.
    window->Editor().Selection().MoveCaret(1); // one entry selected with the focus on it
    window->Editor().Selection().Selected(2, false);
    index = 0;
    window->Editor().PlayFile(index);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{0});
}

TEST_F(MainWindowTest, PlayFilePastTheEndPlaysEntryZeroAndResetsTheCallersIndex) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    // The index goes in by reference. 5 is past the end of two entries, so PlayFile plays entry 0
    // and writes 0 back for the caller to see.
    int16_t index = 5;
    window->Editor().PlayFile(index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(player->FileName(), "C:\\a.mp3");
    EXPECT_EQ(window->PlayIndex(), 0);
}

TEST_F(MainWindowTest, PlayFileOnAnEmptyListChangesNothing) {
    // A title no other step here would set, so that any change to it shows.
    window->setWindowTitle("Listora [x.mp3]");
    int16_t index = 0;
    window->Editor().PlayFile(index);
    EXPECT_TRUE(player->written.empty());
    EXPECT_EQ(window->windowTitle(), "Listora [x.mp3]");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(MainWindowTest, PlayFileWhenThePlayerIsNotReadySelectsButDoesNotStart) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    // In this state the player takes no start. The selection and the play index still move to
    // entry 1, but the title stays as it was, because it names a file that was started.
    player->readyState = 1;
    int16_t index = 1;
    window->Editor().PlayFile(index);
    EXPECT_TRUE(player->started.empty());
    EXPECT_EQ(window->windowTitle(), "Listora");
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});
    EXPECT_EQ(window->PlayIndex(), 1);
}

TEST_F(MainWindowTest, TitleUsesTheTextAfterTheLastSeparatorOfTheHostStyle) {
    struct Case {
        PathStyle style;
        const char* entry;
        const char* title;
    };
    // The style decides what separates folders. Windows style splits at the backslash alone, so
    // C:/Music/a.mp3 and a stream address appear whole; a path that ends in a separator has an
    // empty last part and gives empty brackets.
    const Case cases[] = {
        {PathStyle::Windows, "C:\\Music\\a.mp3", "Listora [a.mp3]"},
        {PathStyle::Windows, "a.mp3", "Listora [a.mp3]"},
        {PathStyle::Windows, "C:\\Music\\", "Listora []"},
        {PathStyle::Windows, "C:/Music/a.mp3", "Listora [C:/Music/a.mp3]"},
        {PathStyle::Posix, "/home/u/a b.mp3", "Listora [a b.mp3]"},
        {PathStyle::Posix, "/home/u/caf\xC3\xA9.mp3", "Listora [caf\xC3\xA9.mp3]"},
        // A stream is named by the last part of its address that is not empty.
        {PathStyle::Posix, "http://radio.example/live/radio.mp3", "Listora [radio.mp3]"},
        {PathStyle::Posix, "http://radio.example:8000/", "Listora [radio.example:8000]"},
        {PathStyle::Posix, "/home/u/folder/", "Listora []"},
        {PathStyle::Windows, "http://radio.example:8000/", "Listora [http://radio.example:8000/]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The path style is given when the window is made, so each row needs its own window.
        Make(c.style);
        Fill({c.entry});
        int16_t index = 0;
        window->Editor().PlayFile(index);
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
    }
}

TEST_F(MainWindowTest, PlayFileWithANegativeIndexShowsTheErrorBox) {
    Fill({"C:\\a.mp3"});
    // A negative index is not set to 0 like one past the end; it comes out as an error box
    // instead.
    int16_t index = -1;
    window->Editor().PlayFile(index);
    ASSERT_EQ(boxes->shown.size(), 1U);
    // Just the number and the layout are fixed here; the wording of the description is left open.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 381\r\nDescription : "));
    EXPECT_EQ(boxes->shown[0].title, "Listora 1.4");
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::None);
}

TEST_F(MainWindowTest, EndOfStreamFollowsTheCheckedMode) {
    struct Case {
        const char* name;
        // The command that sets the mode, or null to leave no mode checked.
        void (frmMain::*mode)();
        int16_t playing;
        int count;
        std::vector<std::string> expectWritten;
        int16_t expectIndex;
    };
    const Case cases[] = {
        {"loop moves on", &frmMain::LoopSongs, 0, 3, {"C:\\1"}, 1},
        {"loop wraps", &frmMain::LoopSongs, 2, 3, {"C:\\0"}, 0},
        {"loop on empty list unloads", &frmMain::LoopSongs, 0, 0, {""}, 0},
        {"single replays", &frmMain::SingleSongs, 1, 3, {"C:\\1"}, 1},
        {"single past a shrunk list plays 0", &frmMain::SingleSongs, 5, 3, {"C:\\0"}, 0},
        {"single on empty list does nothing", &frmMain::SingleSongs, 0, 0, {}, 0},
        {"shuffle on empty list unloads", &frmMain::ShuffleSongs, 0, 0, {""}, 0},
        {"no mode does nothing", nullptr, 1, 3, {}, 1},
    };
    // For example, "loop wraps" plays entry 2 of 3, so the end of the stream moves on to 0.
    // "Single past a shrunk list" has index 5 with 3 entries, and replaying it falls back to entry
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(PathStyle::Windows);
        for (int i = 0; i < c.count; ++i) {
            ListOf(window->Editor()).AddItem("C:\\" + std::to_string(i));
        }
        if (c.mode) {
            (window.get()->*c.mode)();
        }
        if (c.count > 0 && c.playing < c.count) {
            int16_t index = c.playing;
            window->Editor().PlayFile(index);
        } else {
            // An index beyond the list arises when entries were removed after playing.
            DocOf(window->Editor()).intPlayIndex = c.playing;
        }
        // PlayFile above has already written a name; dropping it leaves what the end of the stream
        // causes.
        player->written.clear();
        emit player->EndOfStream(0);
        // A list holding one empty name means the player was unloaded, an empty list that it was
        // not touched at all.
        EXPECT_EQ(player->written, c.expectWritten);
        EXPECT_EQ(window->PlayIndex(), c.expectIndex);
    }
}

TEST_F(MainWindowTest, ShuffleReseedsBeforeEachDrawAndPicksEveryEntry) {
    Fill({"C:\\0", "C:\\1", "C:\\2", "C:\\3"});
    window->ShuffleSongs();
    std::set<std::string> seen;
    // With uniform draws the chance that 200 of them miss one of the 4 entries is about 4 x
    // 0.75^200, far too small to matter.
    for (int i = 0; i < 200; ++i) {
        emit player->EndOfStream(0);
        seen.insert(player->FileName());
        // The play index and the player's file must name the same entry after each draw.
        EXPECT_EQ(window->Editor().PlayList().List(window->PlayIndex()), player->FileName());
    }
    EXPECT_EQ(clockTicks, 200U); // the clock was read once per draw
    EXPECT_EQ(seen.size(), 4U);
}

TEST_F(MainWindowTest, PlayerErrorShowsDescriptionAndFileName) {
    Fill({"C:\\bad.mp3"});
    int16_t index = 0;
    // The entry has to be loaded first, as the box names the player's file under the description.
    window->Editor().PlayFile(index);
    player->errorDescription = "Could not determine type of stream.";
    emit player->Error();
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_EQ(boxes->shown[0].text, "Could not determine type of stream.\r\nC:\\bad.mp3");
    EXPECT_EQ(boxes->shown[0].title, "Play Error");
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::Error);
    // An error does not move on to another entry.
    EXPECT_EQ(window->PlayIndex(), 0);
}

TEST_F(MainWindowTest, EnterSpaceAndDoubleClickPlayTheFocusedEntryUnlessAltIsHeld) {
    Fill({"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PlaylistView* view = window->lstPlayListView;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool plays;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},    {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true}, {Qt::Key_Return, Qt::ControlModifier, true},
        {Qt::Key_Space, Qt::ShiftModifier, true},  {Qt::Key_Return, Qt::AltModifier, false},
        {Qt::Key_Space, Qt::AltModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Puts the focus back on the last entry, so that a row doesn't depend on what the one
        // before did. Index 2 also differs from the default start of the list, which makes a key
        // that plays the wrong entry visible.
        window->Editor().Selection().MoveCaret(2);
        player->started.clear();
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(player->started.size(), c.plays ? 1U : 0U);
        if (c.plays) {
            EXPECT_EQ(player->started[0], "C:\\c.mp3");
            EXPECT_EQ(window->PlayIndex(), 2);
        }
    }

    // A click moves the focus in the model; a double-click plays that entry.
    player->started.clear();
    // The centre of the second row in viewport coordinates, which is why the mouse events below go
    // to the viewport and not to the view.
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(window->Editor().PlayList().ListIndex(), 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    // b appears once after the click and the double-click together, so the single click started
    // nothing.
    EXPECT_EQ(player->started, std::vector<std::string>{"C:\\b.mp3"});
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});
}

TEST_F(MainWindowTest, PlayingOnAnEmptyListSetsThePlayIndexToMinusOne) {
    // With no entry there is nothing to focus, yet Return still stores the index -1 as the play
    // index and leaves the player alone.
    QTest::keyClick(window->lstPlayListView, Qt::Key_Return);
    EXPECT_EQ(window->PlayIndex(), -1);
    EXPECT_TRUE(player->written.empty());
}
