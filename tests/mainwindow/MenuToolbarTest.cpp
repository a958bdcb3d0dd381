/*
 * Checks the main window's menus, toolbar, design texts, shortcuts and play-mode marks against
 * tables of expected values. Each test gets its own window from the fixture, then reads the Qt
 * actions and widgets directly or triggers them as a click would. Menu items are looked up by
 * indexes that go up in tens, toolbar positions and drop-down items by numbers that start at 1.
 * Several tests run their steps in order on one window, so a later step relies on the state an
 * earlier one left.
 */
#include "AppFontSize.h"
#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace listora;
using namespace listora::test;

namespace {

// One row for a menu item. For a separator only the array, the index and the "-" are compared; its
// shortcut and checkable values are fillers.
struct ExpectedItem {
    const MenuArray* array;
    int index;
    const char* caption; // "-" for a separator
    const char* shortcut;
    bool checkable;
};

} // namespace

// The table must list every item of the arrays it names: the counts taken on the way are compared
// with the real sizes at the end, so an item added to a menu needs a row here.
TEST_F(MainWindowTest, MenusHoldTheirItemsAtTheirIndexesWithCaptionsAndShortcuts) {
    const frmMain& w = *window;
    const ExpectedItem expected[] = {
        {&w.mnuFileComponents, 0, "&New", "Ctrl+N", false},
        {&w.mnuFileComponents, 10, "&Open...", "Ctrl+O", false},
        {&w.mnuFileComponents, 20, "&Save", "Ctrl+S", false},
        {&w.mnuFileComponents, 30, "Save &As...", "", false},
        {&w.mnuFileComponents, 40, "-", "", false},
        {&w.mnuFileComponents, 50, "&Close", "Ctrl+X", false},
        {&w.mnuEditComponents, 0, "&Up", "Ctrl+U", false},
        {&w.mnuEditComponents, 10, "&Down", "Ctrl+D", false},
        {&w.mnuEditComponents, 20, "-", "", false},
        {&w.mnuEditComponents, 30, "&Add", "Ctrl+A", false},
        {&w.mnuEditComponents, 40, "&Remove", "Ctrl+R", false},
        {&w.mnuEditComponents, 50, "-", "", false},
        {&w.mnuEditComponents, 60, "&Search...", "Ctrl+F", false},
        {&w.mnuEditComponents, 70, "&Clear", "Ctrl+C", false},
        {&w.mnuEditComponents, 80, "-", "", false},
        {&w.mnuEditComponents, 90, "&Undo", "Ctrl+Z", false},
        {&w.mnuEditComponents, 100, "Re&do", "Ctrl+Y", false},
        {&w.mnuEditComponents, 110, "-", "", false},
        {&w.mnuEditComponents, 120, "Find in &List", "Ctrl+J", false},
        {&w.mnuEditComponents, 130, "Remove Dupl&icates", "Ctrl+Shift+D", false},
        {&w.mnuEditComponents, 140, "Remove &Missing Files", "", false},
        {&w.mnuViewComponents, 0, "Show &Player", "Ctrl+V", true},
        {&w.mnuViewComponents, 10, "&Always On Top", "", true},
        {&w.mnuViewComponents, 20, "Show &Details", "", true},
        {&w.mnuSongsComponents, 0, "&Sort", "", false},
        {&w.mnuSongsComponents, 10, "&Randomize", "", false},
        {&w.mnuSongsComponents, 20, "-", "", false},
        {&w.mnuSongsComponents, 30, "&Loop", "", true},
        {&w.mnuSongsComponents, 40, "S&huffle", "", true},
        {&w.mnuSongsComponents, 50, "S&ingle", "", true},
        {&w.mnuSongsComponents, 60, "-", "", false},
        {&w.mnuSongsComponents, 70, "Sort &By", "", false},
        {&w.mnuSortComponents, 0, "&Ascending", "", false},
        {&w.mnuSortComponents, 10, "&Descending", "", false},
        {&w.mnuSortByComponents, 0, "&Title", "", false},
        {&w.mnuSortByComponents, 10, "&Artist", "", false},
        {&w.mnuSortByComponents, 20, "Al&bum", "", false},
        {&w.mnuSortByComponents, 30, "&Length", "", false},
        {&w.mnuSortByComponents, 40, "&File Name", "", false},
        {&w.mnuSortByComponents, 50, "&Path", "", false},
        {&w.mnuSortByComponents, 60, "-", "", false},
        {&w.mnuSortByComponents, 70, "&Reverse", "", false},
        {&w.mnuPlaybackComponents, 0, "&Play/Pause", "Ctrl+P", false},
        {&w.mnuPlaybackComponents, 10, "&Stop", "Ctrl+.", false},
        {&w.mnuPlaybackComponents, 20, "-", "", false},
        {&w.mnuPlaybackComponents, 30, "Pre&vious", "Ctrl+Shift+Left", false},
        {&w.mnuPlaybackComponents, 40, "&Next", "Ctrl+Shift+Right", false},
        {&w.mnuPlaybackComponents, 50, "-", "", false},
        {&w.mnuPlaybackComponents, 60, "Seek &Back", "Alt+Left", false},
        {&w.mnuPlaybackComponents, 70, "Seek &Forward", "Alt+Right", false},
        {&w.mnuPlaybackComponents, 80, "-", "", false},
        {&w.mnuPlaybackComponents, 90, "Volume &Up", "Alt+Up", false},
        {&w.mnuPlaybackComponents, 100, "Volume &Down", "Alt+Down", false},
        {&w.mnuPlaybackComponents, 110, "&Mute", "Ctrl+M", true},
        {&w.mnuHelpComponents, 0, "&About...", "", false},
        {&w.mnuPopUpComponents, 0, "Move &Up", "", false},
        {&w.mnuPopUpComponents, 10, "Move &Down", "", false},
        {&w.mnuPopUpComponents, 20, "&Remove", "", false},
        {&w.mnuPopUpComponents, 30, "&Add", "", false},
    };
    // Rows seen for each array, separators included; File, for example, comes to 6.
    std::map<const MenuArray*, size_t> counts;
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.caption) + " at " + std::to_string(e.index));
        ++counts[e.array];
        QAction* action = (*e.array)[e.index];
        // Compared as a std::string, since == on two const char* would compare addresses, not
        // letters.
        if (std::string(e.caption) == "-") {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_EQ(action->text().toStdString(), e.caption);
        EXPECT_EQ(action->shortcut().toString().toStdString(), e.shortcut);
        EXPECT_EQ(action->isCheckable(), e.checkable);
        // No mark is set in a new window: no play mode is chosen, the player is hidden and the
        // sound is not muted.
        EXPECT_FALSE(action->isChecked());
        // Undo and Redo wait for something to undo or redo; with no entry and the volume at
        // its top, only Volume Down and Mute can act.
        const bool waits =
            (e.array == &w.mnuEditComponents && e.index >= 90 && e.index <= EditItem::Redo) ||
            (e.array == &w.mnuPlaybackComponents && e.index != 100 && e.index != 110);
        // The Playback condition above also holds for the separators at 20, 50 and 80, but those
        // have left the loop before this check.
        EXPECT_EQ(action->isEnabled(), !waits);
        // Items stand in the menu in index order.
        EXPECT_EQ(e.array->menu->actions().indexOf(action), e.index / 10);
    }
    // The array and the Qt menu are counted separately, so an item that is in one and not in the
    // other fails, as does one without a row in the table.
    for (const auto& [array, count] : counts) {
        EXPECT_EQ(array->items.size(), count);
        EXPECT_EQ(array->menu->actions().size(), qsizetype(count));
    }

    QStringList bar;
    for (QAction* a : window->menuBar()->actions()) {
        bar << a->text();
    }
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&View", "&Songs", "&Playback", "&Help"}));
    // Two of the Songs items open submenus: Sort at 0 and Sort By at 70. The popup menu stands
    // apart and must not show in the bar.
    EXPECT_EQ(w.mnuSongsComponents[0]->menu(), w.mnuSortComponents.menu);
    EXPECT_EQ(w.mnuSongsComponents[70]->menu(), w.mnuSortByComponents.menu);
    EXPECT_FALSE(window->menuBar()->actions().contains(w.mnuPopUp->menuAction()));
}

TEST_F(MainWindowTest, ToolbarHasItsSixteenPositionsThenTheTransportWithKeysTooltipsAndPictures) {
    struct Expected {
        // Counted from 1, whereas Qt's action list counts from 0: Exit at position 16 is action
        // 15.
        int position;
        const char* key;
        const char* tooltip; // nullptr: separator
    };
    const Expected expected[] = {
        {1, "New", "New"},
        {2, "Open", "Open "},
        {3, "Save", "Save"},
        {4, "", nullptr},
        {5, "Add", "Add Files"},
        {6, "Remove", "Remove Files"},
        {7, "Up", "Move Up"},
        {8, "Down", "Move Down"},
        {9, "Clear", "Clear"},
        {10, "", nullptr},
        {11, "ToggleView", "Toggle Player View"},
        {12, "LoopMode", "Play mode: None"}, // in words, the mode in force
        {13, "", nullptr},
        {14, "Search", "Search For Files"},
        {15, "", nullptr},
        {16, "Exit", "Exit"},
        {17, "", nullptr},
        {18, "Previous", "Previous"},
        {19, "PlayPause", "Play"}, // what a click does
        {20, "Stop", "Stop"},
        {21, "Next", "Next"},
    };
    EXPECT_EQ(window->tbrToolBar->actions().size(), 21);
    int pictures = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.position);
        QAction* action = window->ToolAction(e.position);
        // Separators are checked for their place too, before the loop leaves them.
        EXPECT_EQ(window->tbrToolBar->actions().indexOf(action), e.position - 1);
        if (!e.tooltip) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_EQ(action->objectName().toStdString(), e.key);
        EXPECT_EQ(window->ToolButton(e.position)->toolTip().toStdString(), e.tooltip);
        // Every button, the play-mode drop-down included, shows a picture and no caption.
        const QToolButton* button = window->ToolButton(e.position);
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_TRUE(button->text().isEmpty());
        ++pictures;
    }
    // The 21 positions less the separators at 4, 10, 13, 15 and 17 leave 16 buttons.
    EXPECT_EQ(pictures, 16);

    QToolButton* dropDown = window->ToolButton(12);
    ASSERT_NE(dropDown->menu(), nullptr);
    QStringList captions;
    for (QAction* a : dropDown->menu()->actions()) {
        // Caption and object name are joined, so that one comparison covers both and their order.
        captions << a->text() + "/" + a->objectName();
        EXPECT_FALSE(a->isCheckable());
    }
    EXPECT_EQ(captions, QStringList({"&Loop/Loop", "&Shuffle/Shuffle", "S&ingle/Single"}));
    // The player toggle starts unchecked, in step with Show Player in the View menu.
    EXPECT_TRUE(window->ToolAction(11)->isCheckable());
    EXPECT_FALSE(window->ToolAction(11)->isChecked());
}

// The play-mode button names the mode in force, however it was chosen.
TEST_F(MainWindowTest, ThePlayModeButtonsTooltipNamesTheModeInWords) {
    // Fetched once: the window has to update this same button, not put another in its place.
    QToolButton* button = window->ToolButton(12);
    // The steps choose a mode from the drop-down, from the menu and through the editor, then clear
    // it. Clearing comes last because a new window already says None, so the tooltip would be
    // right without any update.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { window->DropDownItem(2)->trigger(); }, "Play mode: Shuffle"},
        {[&] { window->mnuSongsComponents[50]->trigger(); }, "Play mode: Single"},
        {[&] { window->Editor().SetPlayMode(kLoopMode); }, "Play mode: Loop"},
        {[&] { window->Editor().SetPlayMode(PlayModeMarks{}); }, "Play mode: None"},
    };
    for (const auto& [step, tooltip] : steps) {
        step();
        EXPECT_EQ(button->toolTip().toStdString(), tooltip);
    }
}

// At the narrowest window, player hidden, the sixteen positions show, also where the window
// manager's frame takes a few pixels of the width; the transport buttons wait behind the
// overflow arrow. At the narrowest window with the player, every position shows.
TEST_F(MainWindowTest, ToolbarShowsItsPositionsAtTheNarrowestWindows) {
    // Geometry and visibility mean something only once the window is really on screen.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QToolBar* bar = window->tbrToolBar;
    // A position counts as shown if its widget is visible and ends inside the bar. right() is the
    // last pixel the widget covers, so in a bar 300 pixels wide it may be 299 at most.
    const auto shown = [&](int position) {
        const QWidget* widget = bar->widgetForAction(window->ToolAction(position));
        return widget && widget->isVisible() && widget->geometry().right() <= bar->width() - 1;
    };
    // Qt makes the overflow arrow itself and gives no accessor for it, so it is found by the
    // object name Qt sets.
    const auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));

    // At 15 twips a pixel this is 300 by 330 pixels.
    window->SetOuterSizeTwips(4500, 4950);
    // Lets the new size reach the toolbar's layout before anything is measured.
    QApplication::processEvents();
    // A bar wider than the window would let buttons pass as shown while they are cut off at the
    // window's edge.
    ASSERT_LE(bar->width(), window->width());
    // Separators have to show here too, unlike in the wider window below.
    for (int position = 1; position <= 16; ++position) {
        EXPECT_TRUE(shown(position)) << position;
    }
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->isVisible());
    // A window frame's width to spare beside the arrow.
    const QWidget* exit = bar->widgetForAction(window->ToolAction(ToolPosition::Exit));
    // In a bar 300 pixels wide with an arrow of 12, Exit may end at pixel 271 at most: 271 + 12 +
    // 16 = 299.
    EXPECT_LE(exit->geometry().right() + overflow->width() + 16, bar->width() - 1);

    window->mnuViewComponents[ViewItem::ShowPlayer]->trigger();
    // 580 pixels wide at 15 twips a pixel, set after the player is shown so that this is the width
    // measured.
    window->SetOuterSizeTwips(8700, 4950);
    QApplication::processEvents();
    // A separator may be missing here, as no command is lost with it; every button has to show.
    for (int position = 1; position <= ToolPosition::Next; ++position) {
        EXPECT_TRUE(shown(position) || window->ToolAction(position)->isSeparator()) << position;
    }
    EXPECT_FALSE(overflow->isVisible());
    // The bar's full natural width must also leave 16 pixels free: in a bar of 580 it may be 564
    // at most.
    EXPECT_LE(bar->sizeHint().width() + 16, bar->width());
}

TEST_F(MainWindowTest, ControlsCarryTheirDesignTexts) {
    // In the design's 8 points the controls stand at the design's places.
    const AppFontSize designSize(8);
    // The window from SetUp was built before the 8 point size was set, so a new one is made under
    // it.
    Make(PathStyle::Windows);
    EXPECT_EQ(window->lblFileName->text(), "File Name:");
    EXPECT_EQ(window->Label1->text(), "&Media Files Included :");
    EXPECT_EQ(window->txtFileName->text(), "Untitled");
    EXPECT_EQ(window->txtFileName->toolTip(), "Open FileName");
    EXPECT_EQ(window->lstPlayListView->toolTip(), "Files Inside PlayList");
    EXPECT_EQ(window->lstPlayListView->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Geometry is relative to the parent, so the player area's place below is counted from the
    // central widget's corner.
    EXPECT_EQ(window->mpPlayerArea->parentWidget(), window->centralWidget());
    // Design places at 96 dpi: 1440 / 96 = 15 twips a pixel.
    EXPECT_EQ(window->lstPlayListView->geometry(), QRect(6, 82, 289, 195));
    // The list ends at 6 + 289 = 295, which leaves 8 pixels before the player area at 303. Both
    // end at the same height: 82 + 195 = 277 and 30 + 247 = 277.
    EXPECT_EQ(window->mpPlayerArea->geometry(), QRect(303, 30, 265, 247));
}

// The list and the text box have their own use for keys such as Ctrl+A, Ctrl+C and Ctrl+V; the
// menu command must get them instead.
TEST_F(MainWindowTest, ShortcutsWinOverTheFocusedWidgetsOwnKeys) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct Case {
        QWidget* focus;
        QKeyCombination key;
        QAction* action;
    };
    // The order matters: Undo is disabled until an earlier row has done something to undo, and
    // Redo until Undo has run. A disabled action would not trigger, and its row would fail.
    const Case cases[] = {
        {window->lstPlayListView, Qt::CTRL | Qt::Key_A, window->mnuEditComponents[30]},
        {window->txtFileName, Qt::CTRL | Qt::Key_C, window->mnuEditComponents[70]},
        {window->txtFileName, Qt::CTRL | Qt::Key_V, window->mnuViewComponents[0]},
        {window->lstPlayListView, Qt::CTRL | Qt::Key_U, window->mnuEditComponents[0]},
        // The Add just done is undone and redone, in the file-name box as in the list.
        {window->txtFileName, Qt::CTRL | Qt::Key_Z, window->mnuEditComponents[90]},
        {window->lstPlayListView, Qt::CTRL | Qt::Key_Y, window->mnuEditComponents[100]},
        // Last: File > Close ends the program.
        {window->txtFileName, Qt::CTRL | Qt::Key_X, window->mnuFileComponents[50]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        c.focus->setFocus();
        QApplication::processEvents();
        // Made anew for each row, so it counts this key press alone; exactly 1 also rules out a
        // command that runs twice.
        QSignalSpy spy(c.action, &QAction::triggered);
        QTest::keyClick(c.focus, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(spy.count(), 1);
    }
    EXPECT_EQ(window->Editor().PlayList().SelCount(), 0); // Ctrl+A did not select all entries
    // Had the box taken the keys itself, a paste or a cut could have changed its text.
    EXPECT_EQ(window->txtFileName->text(), "Untitled");
}

TEST_F(MainWindowTest, PlayModeCommandsKeepExactlyOneMarkFromMenuAndDropDown) {
    QAction* loop = window->mnuSongsComponents[30];
    QAction* shuffle = window->mnuSongsComponents[40];
    QAction* single = window->mnuSongsComponents[50];
    // Reads the marks in menu order: Loop, Shuffle, Single.
    const auto marks = [&] {
        return std::vector<bool>{loop->isChecked(), shuffle->isChecked(), single->isChecked()};
    };
    shuffle->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    // On its own a checkable action flips its mark at each trigger, so without the window's care
    // this second click would leave no mode marked.
    shuffle->trigger(); // clicking the checked item keeps it checked
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    // Drop-down items carry no marks, so their effect is read from the Songs menu: 1 is Loop, 2
    // Shuffle, 3 Single.
    window->DropDownItem(1)->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    window->DropDownItem(3)->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    window->DropDownItem(2)->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    // Back to the menu after the drop-down: the mark must move from Shuffle whichever of the two
    // set it.
    single->trigger();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
}
