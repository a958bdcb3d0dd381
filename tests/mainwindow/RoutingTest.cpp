/*
 * Checks that clicks end up at the right command. A table of effects gives each command a set-up
 * and a test of its visible result, and a second table pairs each menu item, toolbar button and
 * drop-down item with the name of a command. The routing test joins them: for each row it makes a
 * new window, runs the set-up, clicks, and asks whether the effect happened. Around it stand a
 * test of the list's pop-up menu and one of the order in which closing the window frees its parts.
 */
#include "EditHistory.h"
#include "EditorTestAccess.h"
#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "TestEnv.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace listora;
using namespace listora::test;

TEST_F(MainWindowTest, RightPressShowsThePopUpWithSelectionItemsEnabledBySelection) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PlaylistView* view = window->lstPlayListView;
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    const auto enabled = [&] {
        std::vector<bool> out;
        // In the pop-up these are Up, Down, Remove and Add, as the routing table below shows.
        for (int index : {0, 10, 20, 30}) {
            out.push_back(window->mnuPopUpComponents[index]->isEnabled());
        }
        return out;
    };

    QTest::mousePress(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_TRUE(window->mnuPopUp->isVisible());
    // Up, Down and Remove need a selection, Add doesn't.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(window->Editor().PlayList().SelCount(), 0); // the press selects nothing
    window->mnuPopUp->hide();

    // The press lands on the second entry while the first is selected; the selection must stay
    // where it was.
    window->Editor().Selection().Selected(0, true);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{0});
    window->mnuPopUp->hide();

    window->mnuPopUp->hide();
    // The middle button must not open the menu. It was hidden just before, so a visible menu could
    // come from this press alone.
    QTest::mousePress(view->viewport(), Qt::MiddleButton, {}, second);
    EXPECT_FALSE(window->mnuPopUp->isVisible());
}

namespace {

// What each command visibly does, set up and checked on a fresh window: the routing test below
// clicks every item and button and checks that exactly its command ran.
struct Effect {
    // Runs on the new window before the click and brings it to a state in which the command can
    // leave a trace.
    std::function<void(MainWindowTest&)> setUp;
    // Looks at the window and the fakes after the click and tells whether the command ran.
    std::function<bool(MainWindowTest&)> happened;
};

std::string TempPlaylist() {
    // Static, so the folder is made once and the set-up and the check of Save use the same path.
    static const std::string path = MakeTempDir("routing").toStdString() + "/saved.m3u";
    return path;
}

// The title of the modal window a command opened, closed again as soon as it was up.
QString gModalTitle;

void CloseModalWhenUp() {
    // A title left over from an earlier row would let a command pass that opened nothing.
    gModalTitle.clear();
    // A modal window holds up the click until it is closed, so the closing has to be arranged
    // beforehand. The timer is started before the click and fires in the event loop of the modal
    // window. If no window is up when it fires, the title stays empty and the check fails.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            gModalTitle = modal->windowTitle();
            modal->close();
        }
    });
}

const std::map<std::string, Effect>& Effects() {
    using T = MainWindowTest;
    // Built on the first call and shared by all rows. The functions get the test as an argument
    // and capture nothing, so none of them holds on to a window that has since been replaced.
    static const std::map<std::string, Effect> effects = {
        {"New",
         {[](T& t) { t.window->txtFileName->setText("x"); },
          [](T& t) { return t.window->txtFileName->text() == "Untitled"; }}},
        {"Open",
         {[](T&) {},
          [](T& t) {
              // Open and Add each show one dialog; the flags tell which of the two asked for it.
              return t.dialog->shown.size() == 1 && !t.dialog->shown[0].save &&
                     t.dialog->shown[0].flags == 0x1000;
          }}},
        {"Save",
         {[](T& t) {
              ListOf(t.window->Editor()).AddItem("/a.mp3");
              DocOf(t.window->Editor()).boolEmpty = false;
              // Save uses the stored name without asking when the document is not new, so the
              // check also wants the dialog unused.
              DocOf(t.window->Editor()).boolNew = false;
              DocOf(t.window->Editor()).fileNameText = TempPlaylist();
              // Save is reached from both the File menu and button 3. Without this the file from
              // the first row would make the second pass even if nothing was saved.
              QFile::remove(QString::fromStdString(TempPlaylist()));
          },
          [](T& t) {
              return t.dialog->shown.empty() &&
                     QFile::exists(QString::fromStdString(TempPlaylist()));
          }}},
        {"SaveAs",
         {[](T& t) { DocOf(t.window->Editor()).boolEmpty = false; },
          [](T& t) { return t.dialog->shown.size() == 1 && t.dialog->shown[0].save; }}},
        {"Close", {[](T&) {}, [](T& t) { return t.programEnds == 1; }}},
        {"Up",
         {[](T& t) {
              t.Fill({"/a", "/b"});
              // The last entry is selected, so that moving it down in error could not bring /b to
              // the top.
              t.window->Editor().Selection().Selected(1, true);
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/b" &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"Down",
         {[](T& t) {
              t.Fill({"/a", "/b"});
              // The mirror of Up: with the first entry selected, moving it up in error would leave
              // /a on top.
              t.window->Editor().Selection().Selected(0, true);
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/b" &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"Add",
         {[](T&) {},
          [](T& t) {
              return t.dialog->shown.size() == 1 && t.dialog->shown[0].flags == 0x280208;
          }}},
        {"Remove",
         {[](T& t) {
              t.Fill({"/a", "/b"});
              t.window->Editor().Selection().Selected(0, true);
          },
          [](T& t) {
              return t.window->Editor().PlayList().ListCount() == 1 &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"Search",
         {[](T&) { CloseModalWhenUp(); },
          [](T&) { return gModalTitle == "Choose Options for Searching"; }}},
        {"Clear",
         {[](T& t) { t.Fill({"/a"}); },
          [](T& t) {
              // An empty list alone is not enough: the document has to count as empty and as
              // changed too, since the entry that was there is gone.
              return t.window->Editor().PlayList().ListCount() == 0 &&
                     t.window->Editor().Document().boolEmpty &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"PlayerView",
         {[](T&) {}, [](T& t) { return t.window->mnuViewComponents[0]->isChecked(); }}},
        {"OnTop", {[](T&) {}, [](T& t) { return t.window->mnuViewComponents[10]->isChecked(); }}},
        {"Randomize",
         {[](T& t) {
              // A single entry makes the outcome certain; with more, the entry on top after the
              // shuffle would depend on chance.
              t.Fill({"/a"});
              DocOf(t.window->Editor()).boolEmpty = false;
          },
          // A shuffle of one entry changes nothing, yet plays the top.
          [](T& t) {
              return !t.window->Editor().Document().boolChanged && t.player->FileName() == "/a";
          }}},
        {"Loop", {[](T&) {}, [](T& t) { return t.window->mnuSongsComponents[30]->isChecked(); }}},
        {"Shuffle",
         {[](T&) {}, [](T& t) { return t.window->mnuSongsComponents[40]->isChecked(); }}},
        {"Single", {[](T&) {}, [](T& t) { return t.window->mnuSongsComponents[50]->isChecked(); }}},
        {"Ascending",
         {[](T& t) {
              // Starts in the wrong order, because a list already sorted would look the same
              // whether the sort ran or not.
              t.Fill({"/b", "/A"});
              DocOf(t.window->Editor()).boolEmpty = false;
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/A" &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"Descending",
         {[](T& t) {
              t.Fill({"/A", "/b"});
              DocOf(t.window->Editor()).boolEmpty = false;
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/b" &&
                     t.window->Editor().Document().boolChanged;
          }}},
        {"About",
         {[](T&) { CloseModalWhenUp(); }, [](T&) { return gModalTitle == "About Listora 1.4"; }}},
        {"Undo",
         {[](T& t) {
              t.Fill({"/a", "/b"});
              t.window->Editor().Selection().Selected(1, true);
              // Makes the change by calling the editor directly, so that the click under test is
              // the one that undoes it. The move gives /b, /a and the undo brings /a back to the
              // top.
              t.window->Editor().MoveSelectedUp();
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/a" && t.window->Editor().CanRedo();
          }}},
        {"Redo",
         {[](T& t) {
              t.Fill({"/a", "/b"});
              t.window->Editor().Selection().Selected(1, true);
              t.window->Editor().MoveSelectedUp();
              // Leaves the list as /a, /b with one change to redo, so /b on top shows that Redo
              // ran.
              t.window->Editor().UndoChange();
          },
          [](T& t) {
              return t.window->Editor().PlayList().List(0) == "/b" && t.window->Editor().CanUndo();
          }}},
        {"Nothing",
         {[](T& t) { t.Fill({"/a"}); },
          [](T& t) {
              // For the positions that run no command: the list, the changed flag, the dialog, the
              // message boxes and the running program must all be as before.
              return t.window->Editor().PlayList().ListCount() == 1 &&
                     !t.window->Editor().Document().boolChanged && t.dialog->shown.empty() &&
                     t.boxes->shown.empty() && t.programEnds == 0;
          }}},
    };
    return effects;
}

} // namespace

TEST_F(MainWindowTest, EveryMenuItemButtonAndDropDownItemReachesItsCommand) {
    struct Row {
        std::string source;
        std::function<void(frmMain&)> click;
        // The key of the expected effect in the table above.
        std::string command;
    };
    // Keeps the menu as a pointer to member and looks it up when the row is clicked. The rows are
    // built before the loop makes a window for each of them, so a pointer to an action taken now
    // would be out of date.
    const auto menu = [](MenuArray frmMain::*array, int index) {
        return [array, index](frmMain& w) { (w.*array)[index]->trigger(); };
    };
    const auto button = [](int position) {
        return [position](frmMain& w) { w.ToolAction(position)->trigger(); };
    };
    const auto dropDown = [](int position) {
        return [position](frmMain& w) { w.DropDownItem(position)->trigger(); };
    };
    // Several sources may lead to one command, such as Add from Edit 30, PopUp 30 and button 5.
    // Songs 0 calls the click handler directly instead of triggering an item.
    const Row rows[] = {
        {"File 0", menu(&frmMain::mnuFileComponents, 0), "New"},
        {"File 10", menu(&frmMain::mnuFileComponents, 10), "Open"},
        {"File 20", menu(&frmMain::mnuFileComponents, 20), "Save"},
        {"File 30", menu(&frmMain::mnuFileComponents, 30), "SaveAs"},
        {"File 40", menu(&frmMain::mnuFileComponents, 40), "Nothing"},
        {"File 50", menu(&frmMain::mnuFileComponents, 50), "Close"},
        {"Edit 0", menu(&frmMain::mnuEditComponents, 0), "Up"},
        {"Edit 10", menu(&frmMain::mnuEditComponents, 10), "Down"},
        {"Edit 20", menu(&frmMain::mnuEditComponents, 20), "Nothing"},
        {"Edit 30", menu(&frmMain::mnuEditComponents, 30), "Add"},
        {"Edit 40", menu(&frmMain::mnuEditComponents, 40), "Remove"},
        {"Edit 50", menu(&frmMain::mnuEditComponents, 50), "Nothing"},
        {"Edit 60", menu(&frmMain::mnuEditComponents, 60), "Search"},
        {"Edit 70", menu(&frmMain::mnuEditComponents, 70), "Clear"},
        {"Edit 80", menu(&frmMain::mnuEditComponents, 80), "Nothing"},
        {"Edit 90", menu(&frmMain::mnuEditComponents, 90), "Undo"},
        {"Edit 100", menu(&frmMain::mnuEditComponents, 100), "Redo"},
        {"View 0", menu(&frmMain::mnuViewComponents, 0), "PlayerView"},
        {"View 10", menu(&frmMain::mnuViewComponents, 10), "OnTop"},
        {"Songs 0", [](frmMain& w) { w.mnuSongsComponents_Click(0); }, "Nothing"},
        {"Songs 10", menu(&frmMain::mnuSongsComponents, 10), "Randomize"},
        {"Songs 20", menu(&frmMain::mnuSongsComponents, 20), "Nothing"},
        {"Songs 30", menu(&frmMain::mnuSongsComponents, 30), "Loop"},
        {"Songs 40", menu(&frmMain::mnuSongsComponents, 40), "Shuffle"},
        {"Songs 50", menu(&frmMain::mnuSongsComponents, 50), "Single"},
        {"Sort 0", menu(&frmMain::mnuSortComponents, 0), "Ascending"},
        {"Sort 10", menu(&frmMain::mnuSortComponents, 10), "Descending"},
        {"Help 0", menu(&frmMain::mnuHelpComponents, 0), "About"},
        {"PopUp 0", menu(&frmMain::mnuPopUpComponents, 0), "Up"},
        {"PopUp 10", menu(&frmMain::mnuPopUpComponents, 10), "Down"},
        {"PopUp 20", menu(&frmMain::mnuPopUpComponents, 20), "Remove"},
        {"PopUp 30", menu(&frmMain::mnuPopUpComponents, 30), "Add"},
        {"Button 1", button(1), "New"},
        {"Button 2", button(2), "Open"},
        {"Button 3", button(3), "Save"},
        {"Button 4", button(4), "Nothing"},
        {"Button 5", button(5), "Add"},
        {"Button 6", button(6), "Remove"},
        {"Button 7", button(7), "Up"},
        {"Button 8", button(8), "Down"},
        {"Button 9", button(9), "Clear"},
        {"Button 10", button(10), "Nothing"},
        {"Button 11", button(11), "PlayerView"},
        {"Button 12", button(12), "Nothing"},
        {"Button 13", button(13), "Nothing"},
        {"Button 14", button(14), "Search"},
        {"Button 15", button(15), "Nothing"},
        {"Button 16", button(16), "Close"},
        {"Drop-down 1", dropDown(1), "Loop"},
        {"Drop-down 2", dropDown(2), "Shuffle"},
        {"Drop-down 3", dropDown(3), "Single"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source + " -> " + row.command);
        // A new window per row, so that no list, flag or recorded dialog from an earlier command
        // can pass for the effect of this one.
        Make(PathStyle::Posix);
        dialog->CancelError = true; // as start-up sets it
        // A command name that is missing from the table throws here and fails the test instead of
        // passing unnoticed.
        const Effect& effect = Effects().at(row.command);
        effect.setUp(*this);
        // Boxes that came up during the set-up don't count against the click.
        boxes->shown.clear();
        // For Search and About this returns after the timer from the set-up has closed the modal
        // window, so its title is known by the next line.
        row.click(*window);
        // Does not stop the loop, so one run reports all the rows that are routed wrongly.
        EXPECT_TRUE(effect.happened(*this));
    }
}

// The list's model and the search window reach into the editor's lists: closing the window frees
// them first. Run under AddressSanitizer, a wrong order is a use after free here.
TEST_F(MainWindowTest, ClosingTheWindowFreesWhatReachesIntoTheListBeforeTheList) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A QPointer turns null when its widget is destroyed, so it can still be asked once the window
    // is gone. It must be taken before the reset, while the view exists.
    QPointer<QWidget> view = window->lstPlayListView;
    // Destroys the window here and not at the end of the test, so the check below can see the
    // result.
    window.reset();
    EXPECT_TRUE(view.isNull());
}
