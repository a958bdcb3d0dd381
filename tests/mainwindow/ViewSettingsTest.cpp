/*
 * Checks the window's layout, its always-on-top state, the tips of the list and the stored
 * settings. The layout, placement and number tests call plain functions with exact figures; the
 * others drive a window made by the fixture. In the settings tests, stored values are in place
 * before Load applies them to the window, and close writes the window's state back, so another
 * start can show what survived. The last two tests set realSettings and work on an INI file
 * instead of the fixture's map of values. Sizes are in twips, 15 to a pixel.
 */
#include "EditorTestAccess.h"
#include "FileModesApply.h"
#include "Layout.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "RuntimeError.h"
#include "StoredNumber.h"
#include "TestEnv.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolTip>
#include <QWindow>

using namespace listora;
using namespace listora::test;

// ResizeControls starts here from the default sizes of a new ControlsTwips and shares out the free
// space, the inner width less the player's left edge, its width and 70. At 8691 that is 101: the
// player takes 50, and the other 51 goes to the list and moves the player's left edge from 4545 to
// 4596. The two shares have to add up to the whole, or the gap of 70 at the right would drift from
// one resize to the next.
TEST(Layout, WithThePlayerShownAWidthChangeIsSplitBetweenPlayerAndList) {
    struct Case {
        double innerWidth;
        float playerWidth, playerLeft, listWidth;
    };
    // Settled at 8590 (player 4545 + 3975 + 70): the free space is 0.
    const Case cases[] = {
        {8590, 3975, 4545, 4335},
        {8691, 4025, 4596, 4386}, // +101: player +50, list +51
        {8489, 3924, 4495, 4285}, // -101: player -51, list -50
        {8592, 3976, 4546, 4336}, // +2: halves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.innerWidth);
        ControlsTwips controls;
        ResizeControls(controls, c.innerWidth, 4000, true);
        EXPECT_EQ(controls.playerWidth, c.playerWidth);
        EXPECT_EQ(controls.playerLeft, c.playerLeft);
        EXPECT_EQ(controls.listWidth, c.listWidth);
        EXPECT_EQ(controls.fileNameWidth, c.listWidth);
        EXPECT_EQ(c.innerWidth - (controls.playerLeft + controls.playerWidth), 70);
        // The heights follow from the inner height alone: 4000 gives the player 3480 and the list
        // 2700.
        EXPECT_EQ(controls.playerHeight, 4000 - 450 - 70);
        EXPECT_EQ(controls.listHeight, 4000 - 1230 - 70);
        EXPECT_EQ(controls.listLeft, 90); // untouched while the player is shown
    }
}

// The list has 70 on both sides here: 5000 - 70 - 70 = 4860. The second call works on the same
// controls and shows that bringing the player back does not restore the left edge of 90 that a new
// ControlsTwips has.
TEST(Layout, WithoutThePlayerTheListTakesTheWidthAndKeepsItsLeftEdgeOf70) {
    ControlsTwips controls;
    ResizeControls(controls, 5000, 3000, false);
    EXPECT_EQ(controls.listLeft, 70);
    EXPECT_EQ(controls.listWidth, 4860);
    EXPECT_EQ(controls.playerWidth, 3975); // the player is not touched
    EXPECT_EQ(controls.playerLeft, 4545);
    ResizeControls(controls, 8590, 3000, true);
    EXPECT_EQ(controls.listLeft, 70);
}

// An inner height of 100 would leave the player 100 - 450 - 70 = -420, so the call throws and
// playerHeight keeps its default of 3705. Nothing is rolled back: after the error a caller holds
// controls that are laid out in part.
TEST(Layout, StopsAtTheFirstNegativeSize) {
    ControlsTwips controls;
    EXPECT_THROW(ResizeControls(controls, 8590, 100, true), RuntimeError);
    EXPECT_EQ(controls.playerWidth, 3975); // the steps before the failure are done
    EXPECT_EQ(controls.playerHeight, 3705);
    EXPECT_EQ(MinimumOuterWidth(true), 8700);
    EXPECT_EQ(MinimumOuterWidth(false), 4500);
}

namespace {

// Waits until the window's outer size is the given one, to the nearest pixel (15 twips).
class ResizingTest : public MainWindowTest {
protected:
    // qWaitFor runs the event loop while it asks again, because a resize may arrive as a later
    // event, and it returns false when its time is up. 7.5 twips is half a pixel, so the
    // neighbouring pixel size does not pass for the wanted one.
    bool SettlesAt(double width, double height) {
        return QTest::qWaitFor([&] {
            return std::abs(window->OuterWidthTwips() - width) < 7.5 &&
                   std::abs(window->OuterHeightTwips() - height) < 7.5;
        });
    }
};

} // namespace

TEST_F(ResizingTest, ResizingKeepsTheMinimumSizeOfThePlayerView) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct Case {
        bool player;
        double width, height, expectWidth, expectHeight;
    };
    const Case cases[] = {
        {false, 4485, 4935, 4500, 4950}, // one pixel (15 twips) below: raised
        {false, 4500, 4950, 4500, 4950}, // equal: stays
        {true, 8685, 6000, 8700, 6000},
        {true, 8700, 6000, 8700, 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The window is carried from case to case, so the view is toggled just when it is in the
        // wrong state. A toggle without this test would hide the player again for the last case.
        if (window->mnuViewComponents[0]->isChecked() != c.player) {
            window->TogglePlayerView();
        }
        window->SetOuterSizeTwips(c.width, c.height);
        EXPECT_TRUE(SettlesAt(c.expectWidth, c.expectHeight));
    }
}

TEST_F(ResizingTest, TogglePlayerViewMovesCheckButtonWidthAndVisibilityTogether) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SetOuterSizeTwips(9000, 5000);
    ASSERT_TRUE(SettlesAt(9000, 5000));
    window->mnuViewComponents[0]->trigger();
    EXPECT_TRUE(window->mnuViewComponents[0]->isChecked());
    EXPECT_TRUE(window->ToolAction(11)->isChecked());
    EXPECT_TRUE(window->mpPlayerArea->isVisible());
    // 13045 twips is no whole number of pixels. A window of 870 pixels has 13050, which is 5 off
    // and passes; one of 869 has 13035, which is 10 off and does not.
    EXPECT_TRUE(SettlesAt(9000 + 3975 + 70, 5000));

    // Hiding narrows by the player's width of the moment (the layout widened it).
    const double narrowed = window->OuterWidthTwips() - (window->Controls().playerWidth + 70);
    window->ToolAction(11)->trigger(); // toolbar button 11 takes the same path
    EXPECT_FALSE(window->mnuViewComponents[0]->isChecked());
    EXPECT_FALSE(window->ToolAction(11)->isChecked());
    EXPECT_FALSE(window->mpPlayerArea->isVisible());
    EXPECT_TRUE(SettlesAt(narrowed, 5000));
    EXPECT_EQ(window->Controls().listLeft, 70.0f);
}

TEST_F(MainWindowTest, AlwaysOnTopTogglesTheWindowsAboveStateAndResetsViewOnTop) {
    // A start value other than 10, so that the check below proves the command wrote the field.
    window->View_OnTop = 3;
    window->mnuViewComponents[10]->trigger();
    EXPECT_EQ(window->View_OnTop, 10);
    EXPECT_TRUE(window->mnuViewComponents[10]->isChecked());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->ToggleAlwaysOnTop();
    EXPECT_FALSE(window->mnuViewComponents[10]->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Recreating the native window would leave the player's video dark for the rest of the run.
TEST_F(MainWindowTest, AlwaysOnTopKeepsTheShownWindowsNativeWindow) {
    // The window is shown first so that there is a native window to compare. In Qt, setWindowFlags
    // hides a visible widget and may recreate its native window; the handle, the id and the
    // visibility checked after each toggle would reveal either.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QWindow* native = window->windowHandle();
    const WId id = window->winId();
    for (const bool onTop : {true, false, true}) {
        window->mnuViewComponents[10]->trigger();
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // The widget and its QWindow each report their own flags, so both are checked: the widget
        // could claim a state that the native window was never given.
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(window->windowHandle(), native);
        EXPECT_EQ(window->winId(), id);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(MainWindowTest, ListTooltipNamesTheEntryUnderThePointer) {
    PlaylistView* view = window->lstPlayListView;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseMove(view->viewport(), QPoint(5, 5));
    EXPECT_EQ(view->toolTip(), ""); // an empty list
    Fill({"C:\\Music\\a.mp3", "C:\\Music\\b.mp3"});
    // The point is taken from the entry's own rectangle, so the test does not depend on the row
    // height of the font or style in use.
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    view->ShowListItemTip(second);
    EXPECT_EQ(view->toolTip(), "C:\\Music\\b.mp3");
    view->ShowListItemTip(QPoint(5, view->viewport()->height() - 2)); // below the last entry
    EXPECT_EQ(view->toolTip(), "");
}

TEST_F(MainWindowTest, ATipShowingGoesWhenTheEntriesUnderItGo) {
    PlaylistView* view = window->lstPlayListView;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Fill({"/music/a.mp3", "/music/b.mp3"});
    const QPoint first = view->visualRect(view->model()->index(0, 0)).center();
    // Both events go straight to the viewport and are handled before sendEvent returns, so neither
    // the real pointer nor Qt's delay before a tip matters. The move comes first, as it would with
    // a real pointer, and both use the same point.
    QMouseEvent move(QEvent::MouseMove, first, view->viewport()->mapToGlobal(first), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QHelpEvent tip(QEvent::ToolTip, first, view->viewport()->mapToGlobal(first));
    QCoreApplication::sendEvent(view->viewport(), &tip);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), "/music/a.mp3");

    window->Editor().ClearList();
    // Qt lets a hidden tip fade out; left alone it would stay for seconds.
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) {
        // The wait runs the event loop, which the fade needs. After 100 waits of 20 ms, about two
        // seconds, the loop gives up, so a tip that stays fails the check below instead of hanging
        // the test.
        QTest::qWait(20);
    }
    EXPECT_FALSE(QToolTip::isVisible());
}

namespace {

// The set-up is empty, so each test chooses the stored values before its window loads them. The
// order in Start matters: Make first, then the values, then Load, which reads them; values stored
// after Load would not be restored.
class SettingsTest : public MainWindowTest {
protected:
    void SetUp() override {}
    void Start(std::map<std::string, std::string> stored) {
        Make(PathStyle::Posix);
        settings->values = std::move(stored);
        window->Load("");
    }
};

} // namespace

TEST_F(SettingsTest, FirstRunWritesAllEightKeysWithTheirDefaults) {
    Start({});
    // The first run hides the player, which takes 3975 + 70 off the width of 8580 and leaves 4535.
    // That is no whole number of pixels, so the stored text is compared with the width the window
    // really has.
    const double narrowed = window->OuterWidthTwips();
    // Counted before the lookups, because operator[] on a map inserts a key that is missing. The
    // two settings of the list are not among these eight; they are written at close.
    EXPECT_EQ(settings->values.size(), 8U);
    EXPECT_EQ(settings->values["Visible"], "False");
    EXPECT_EQ(settings->values["Width"], std::to_string(int(narrowed)));
    EXPECT_NEAR(narrowed, 8580 - (3975 + 70), 15); // to the nearest pixel
    EXPECT_EQ(settings->values["Height"], "4950");
    EXPECT_EQ(settings->values["Top"], "0");
    EXPECT_EQ(settings->values["Left"], "0");
    EXPECT_EQ(settings->values["DefaultPath"], QDir::homePath().toStdString() + "/");
    EXPECT_EQ(settings->values["LoopMode"], "0");
    // The stored word is the opposite of the check mark: "False" belongs to a window that is on
    // top.
    EXPECT_EQ(settings->values["AlwaysOnTop"], "False");
    // The loop modes 0, 10 and 20 go with the song menu entries 30, 40 and 50, in that order.
    EXPECT_TRUE(window->mnuSongsComponents[30]->isChecked());
    EXPECT_TRUE(window->mnuViewComponents[10]->isChecked());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The folder written is the one in use, and the close keeps it.
    EXPECT_EQ(window->Editor().Document().strDefaultDir, QDir::homePath().toStdString() + "/");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settings->values["DefaultPath"], QDir::homePath().toStdString() + "/");
}

// An empty folder, as an earlier run may have stored, would start the dialogs and the search
// in whatever folder the program runs in: the home folder stands in for it.
TEST_F(SettingsTest, AnEmptyStoredDefaultFolderIsTheHomeFolder) {
    Start({{"DefaultPath", ""}});
    EXPECT_EQ(window->Editor().Document().strDefaultDir, QDir::homePath().toStdString() + "/");
}

TEST_F(SettingsTest, StoredValuesAreRestored) {
    Start({{"Visible", "True"},
           {"Width", "9000"},
           {"Height", "6000"},
           {"Top", "1500"},
           {"Left", "1500"}, // the window and its frame fit the 800-pixel offscreen screen
           {"DefaultPath", "/music/"},
           {"LoopMode", "20"},
           {"AlwaysOnTop", "True"}});
    EXPECT_TRUE(window->mnuViewComponents[0]->isChecked());
    EXPECT_TRUE(window->ToolAction(11)->isChecked());
    // Exact comparison works because the stored values are multiples of 15: 9000 is 600 pixels,
    // 6000 is 400, and 1500 is the 100 of the position.
    EXPECT_EQ(window->OuterWidthTwips(), 9000);
    EXPECT_EQ(window->OuterHeightTwips(), 6000);
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "/music/");
    EXPECT_TRUE(window->mnuSongsComponents[50]->isChecked());
    EXPECT_FALSE(window->mnuSongsComponents[30]->isChecked());
    EXPECT_FALSE(window->mnuViewComponents[10]->isChecked()); // "True" means not on top
    EXPECT_TRUE(boxes->shown.empty());
}

// The words are compared letter by letter, so "true" does not count as "True" and the window stays
// as on a first run, with the player hidden and the window on top. 5 is a number but none of the
// loop modes, so none of the three entries is checked, not even the one for the default 0.
TEST_F(SettingsTest, TextThatDiffersInLetterCaseChangesNothing) {
    Start({{"Visible", "true"}, {"AlwaysOnTop", "true"}, {"LoopMode", "5"}});
    EXPECT_FALSE(window->mnuViewComponents[0]->isChecked());
    EXPECT_TRUE(window->mnuViewComponents[10]->isChecked()); // kept on top
    for (int index : {30, 40, 50}) {
        EXPECT_FALSE(window->mnuSongsComponents[index]->isChecked());
    }
    window->close();
    EXPECT_EQ(settings->values["LoopMode"], "5"); // no mode checked: left as stored
}

// 32768 is one more than a signed 16-bit number can hold. The settings are read in sequence and
// the first failure ends the read. DefaultPath, LoopMode and AlwaysOnTop come after Left, so the
// folder stays empty, mode 10 is not checked and the window is not put on top, which a missing
// AlwaysOnTop would otherwise cause. Text that is no number gives 13 instead of 6.
TEST_F(SettingsTest, ANumberOutOfRangeShowsTheErrorBoxAndSkipsTheRest) {
    Start({{"Left", "32768"}, {"DefaultPath", "/music/"}, {"LoopMode", "10"}});
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "");
    EXPECT_FALSE(window->mnuSongsComponents[40]->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    Start({{"Width", "wide"}});
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 13\r\n"));
}

// Both starts use the same values. After the first nothing is changed, so the close has to leave
// all eight texts alone, also those the read did not reach: writing the window's state would
// replace "/music/" with an empty folder. After the second the folder, the loop mode and the size
// are changed and therefore written, while Visible and AlwaysOnTop keep their text.
TEST_F(SettingsTest, AnUnreadableSettingKeepsItsTextAndTheOthersTheirsUnlessTheUserChangesThem) {
    const std::map<std::string, std::string> stored{{"Visible", "True"}, {"Width", "abc"},
                                                    {"Height", "6000"},  {"Top", "1500"},
                                                    {"Left", "1500"},    {"DefaultPath", "/music/"},
                                                    {"LoopMode", "20"},  {"AlwaysOnTop", "True"}};
    Start(stored);
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(window->close());
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(settings->values[key], value) << key << ": the read stopped at Width";
    }
    // The list's settings are read on their own, so their defaults are written.
    EXPECT_EQ(settings->values["ShowDetails"], "False");
    EXPECT_EQ(settings->values.size(), stored.size() + 2);

    Start(stored);
    DocOf(window->Editor()).strDefaultDir = "/lists/";
    window->ShuffleSongs();
    window->SetOuterSizeTwips(7000, 5000);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settings->values["DefaultPath"], "/lists/");
    EXPECT_EQ(settings->values["LoopMode"], "10");
    EXPECT_NE(settings->values["Width"], "abc");
    EXPECT_EQ(settings->values["Visible"], "True");
    EXPECT_EQ(settings->values["AlwaysOnTop"], "True");
}

TEST_F(SettingsTest, ClosingWritesTheStateAndAMinimizedWindowKeepsItsStoredGeometry) {
    Start({{"Width", "9000"}, {"Height", "6000"}, {"Top", "1500"}, {"Left", "3000"}});
    DocOf(window->Editor()).strDefaultDir = "/lists/";
    window->ShuffleSongs();
    window->ToggleAlwaysOnTop(); // first run put it on top; now off
    // Minimized first, then resized: the 7000 by 5000 set in this state must not replace the
    // stored 9000 by 6000. The rest is still written, so the shuffle arrives as loop mode 10.
    window->showMinimized();
    window->SetOuterSizeTwips(7000, 5000);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settings->values["Width"], "9000");
    EXPECT_EQ(settings->values["Height"], "6000");
    EXPECT_EQ(settings->values["Top"], "1500");
    EXPECT_EQ(settings->values["DefaultPath"], "/lists/");
    EXPECT_EQ(settings->values["LoopMode"], "10");
    EXPECT_EQ(settings->values["Visible"], "False");
    EXPECT_EQ(settings->values["AlwaysOnTop"], "True");
}

TEST_F(SettingsTest, AnyStoredPlaceAndSizeBringsTheWholeWindowBackOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The sizes go up to the largest 32-bit number and the places to both ends of the 16-bit
    // range. They are therefore read without an error box, and it is left to the fitting to bring
    // the window back.
    const std::map<std::string, std::string> stored[] = {
        {{"Width", "2147483647"}, {"Height", "2147483647"}, {"Top", "32000"}, {"Left", "32000"}},
        {{"Width", "9000"}, {"Height", "6000"}, {"Top", "-32768"}, {"Left", "-32768"}},
        {{"Width", "-5"}, {"Height", "0"}, {"Top", "32767"}, {"Left", "0"}},
    };
    for (const auto& values : stored) {
        SCOPED_TRACE(values.at("Width") + " " + values.at("Top"));
        Start(values);
        EXPECT_TRUE(boxes->shown.empty());
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y();
        // What the window really had is what comes back next time.
        const QRect had = window->geometry();
        window->close();
        // Start takes its map by value, so what the close has just written is copied before Make
        // runs. Equal geometry means that fitting a window that already fits changes nothing;
        // otherwise it would creep a little with each start.
        Start(settings->values);
        EXPECT_EQ(window->geometry(), had);
    }
}

// The size must leave room for the frame: 1000 - 10 = 990 and 700 - 40 = 660. For a frame of 410
// by 400 the furthest place is 1000 - 410 = 590 across and 30 + 700 - 400 = 330 down, and the
// nearest is the area's corner (0, 30). When the frame is larger than the area the furthest place
// lies before the nearest, and the nearest has to win.
TEST(WindowPlacement, SizeAndPlaceFitTheAvailableArea) {
    const QRect area(0, 30, 1000, 700); // a panel above
    EXPECT_EQ(FittedWindowSize({5000, 5000}, {10, 40}, area), QSize(990, 660));
    EXPECT_EQ(FittedWindowSize({400, 300}, {10, 40}, area), QSize(400, 300));
    struct Case {
        QPoint wanted;
        QPoint fitted;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}}, {{32000, 32000}, {590, 330}}, {{-500, -500}, {0, 30}},
        {{900, 0}, {590, 30}},    {{0, 600}, {0, 330}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedWindowPlace(c.wanted, {410, 400}, area), c.fitted);
    }
    // A frame larger than the area keeps its title bar in the area's top-left corner.
    EXPECT_EQ(FittedWindowPlace({50, 50}, {2000, 2000}, area), QPoint(0, 30));
}

// The second argument is the number of bits, so 16 allows -32768 to 32767 and 40000 needs 32. The
// range is checked after rounding: 32767.5 lies halfway, goes to the even 32768 and is refused.
// Empty text and a number with something behind it are errors, not 0 or 12.
TEST(StoredNumber, RoundsHalvesToEvenAndChecksTheRange) {
    EXPECT_EQ(ParseStoredNumber("3360", 16), 3360);
    EXPECT_EQ(ParseStoredNumber("2.5", 16), 2);
    EXPECT_EQ(ParseStoredNumber("3.5", 16), 4);
    EXPECT_EQ(ParseStoredNumber("-32768", 16), -32768);
    EXPECT_EQ(ParseStoredNumber("40000", 32), 40000);
    EXPECT_THROW(ParseStoredNumber("32767.5", 16), RuntimeError);
    EXPECT_THROW(ParseStoredNumber("", 16), RuntimeError);
    EXPECT_THROW(ParseStoredNumber("12px", 32), RuntimeError);
    EXPECT_EQ(FormatStoredNumber(3360.0f), "3360");
}

TEST_F(MainWindowTest, TheRealStoreKeepsSettingsInTheUsersIniFile) {
    const QString file =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Ombri/Listora.ini");
    // A file left by an earlier run would make this start something other than a first run.
    // realSettings is set before Make, so that the window is built with the real store.
    QFile::remove(file);
    realSettings = true;
    Make(PathStyle::Posix);
    window->Load("");
    window->close();
    ASSERT_TRUE(QFile::exists(file));
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Settings/AlwaysOnTop").toString(), "False"); // on top at close
    EXPECT_EQ(ini.value("Settings/LoopMode").toString(), "0");
    // The eight window settings, and how the list is shown.
    EXPECT_EQ(ini.allKeys().size(), 10);
    EXPECT_EQ(ini.value("Settings/ShowDetails").toString(), "False");

    // The next start reads them back: kept on top again.
    Make(PathStyle::Posix);
    window->Load("");
    EXPECT_TRUE(window->mnuViewComponents[10]->isChecked());
    EXPECT_TRUE(boxes->shown.empty());
    window->close();

    // A bad value is named with its key and file, and does not outlive one start.
    struct Case {
        const char* key;
        const char* text;
        const char* number;
    };
    // "abc" is no number and gives 13. 40000 does not fit the 16 bits of Left, and 1e99 is a
    // number but far beyond the 32 bits of Width, so both give 6.
    const Case cases[] = {
        {"LoopMode", "abc", "13"}, {"Left", "40000", "6"}, {"Width", "1e99", "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The temporary QSettings writes its change to the file when it is destroyed at the end of
        // the statement, so the window made next finds the bad value.
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("Settings/") + c.key, c.text);
        Make(PathStyle::Posix);
        window->Load("");
        ASSERT_EQ(boxes->shown.size(), 1U);
        const QString text = boxes->shown[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error Number: ") + c.number + "\r\n"))
            << text.toStdString();
        for (const QString& part : {QString(c.key), QString(c.text), file}) {
            EXPECT_TRUE(text.contains(part)) << text.toStdString();
        }
        // Nothing changed what the setting stands for: its text stays for the user to mend.
        window->close();
        EXPECT_EQ(QSettings(file, QSettings::IniFormat)
                      .value(QStringLiteral("Settings/") + c.key)
                      .toString(),
                  c.text);
        // Removed so that the next case has one bad value again; with two, the box could name the
        // wrong key.
        QSettings(file, QSettings::IniFormat).remove(QStringLiteral("Settings/") + c.key);
    }
}

// Each case starts the window twice. The first start and close make sure that the file exists, and
// its bytes are kept for comparison. The second makes a change, takes write permission away and
// closes. The close still succeeds, with one box, and the file must hold the same bytes as before.
TEST_F(MainWindowTest, ASettingsFileOrFolderThatCannotBeWrittenIsNamedInOneBoxAtClose) {
    const QString folder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Ombri");
    const QString file = QDir(folder).filePath("Listora.ini");
    realSettings = true;
    struct Case {
        const char* name;
        QFile::Permissions folder;
        QFile::Permissions file;
        QString reason;
    };
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner;
    // In the first case the file itself may be written and saving fails all the same, so the box
    // has to name the folder. In the second both are locked, and the file is given as the reason.
    for (const Case& c :
         {Case{"read-only folder", readable, all, "its folder \"" + folder + "\" is read-only"},
          Case{"read-only folder and file", readable, QFile::ReadOwner,
               QStringLiteral("the file is read-only")}}) {
        SCOPED_TRACE(c.name);
        Make(PathStyle::Posix);
        window->Load("");
        window->close(); // the file and its folder exist
        // A file that cannot be opened yields an empty array, which the ASSERT below turns into a
        // failure; without that, the comparison at the end would prove nothing.
        const QByteArray before = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }();
        ASSERT_FALSE(before.isEmpty());

        Make(PathStyle::Posix);
        window->Load("");
        window->ShuffleSongs(); // a change the close should keep
        ASSERT_TRUE(QFile::setPermissions(file, c.file));
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        {
            // The braces end the life of asAUser right after the close, before the permissions are
            // put back.
            const FileModesApply asAUser;
            EXPECT_TRUE(window->close());
        }
        // Put back before the checks on the box, because an ASSERT that fails leaves the test at
        // once and would leave the folder locked for the tests that follow.
        QFile::setPermissions(folder, all);
        QFile::setPermissions(file, all);
        ASSERT_EQ(boxes->shown.size(), 1U);
        const QString text = boxes->shown[0].text;
        EXPECT_TRUE(text.startsWith("Error Number: 75\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(file)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before);
    }
}
