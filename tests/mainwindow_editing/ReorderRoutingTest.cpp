/*
 * Drives the editing and sorting commands through the menus, the pop-up menu and the toolbar, and
 * checks the list, the play index and the changed flag they leave. A table pairs each click with
 * the list text before and after it, so several ways to one command are held to the same result.
 * The later tests look closer: the play index must stay on the playing entry through moves and a
 * removal, while sorting and shuffling must keep the entries, play the top one, and do nothing to
 * an empty list. Brackets in the texts mark selected entries.
 */
#include "EditorTestAccess.h"
#include "EntryText.h"
#include "MainWindowFixture.h"

#include <QAction>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace listora;
using namespace listora::test;

namespace {

// Puts the texts in a fixed order, so that two lists compare equal when they hold the same
// entries, each as many times, whatever their order.
std::vector<std::string> SortedTexts(const EntryList& list) {
    std::vector<std::string> out = Texts(list);
    std::sort(out.begin(), out.end());
    return out;
}

struct RouteCase {
    const char* name;
    std::function<void(frmMain&)> click;
    const char* before;
    const char* after;
};

void Edit(frmMain& w, int index) {
    w.mnuEditComponents[index]->trigger();
}
void PopUp(frmMain& w, int index) {
    w.mnuPopUpComponents[index]->trigger();
}

// Add plays the new entry; with one entry selected, playing clears only the focused entry (A),
// so B stays selected beside it.
const char* const kAdded = "A [B] C [C:\\z.mp3]";

// Sorting ignores case: "b [C] a" ascending comes out as a, b, C, where plain byte order would put
// C first. The mark moves from C to the top entry because that one starts playing.
const RouteCase kRoutes[] = {
    {"Edit Up", [](frmMain& w) { Edit(w, 0); }, "A [B] C", "[B] A C"},
    {"Edit Up, nothing selected", [](frmMain& w) { Edit(w, 0); }, "A B C", "A B C"},
    {"Edit Down", [](frmMain& w) { Edit(w, 10); }, "A [B] C", "A C [B]"},
    {"Edit Add", [](frmMain& w) { Edit(w, 30); }, "A [B] C", kAdded},
    {"Edit Remove", [](frmMain& w) { Edit(w, 40); }, "A [B] C", "A C"},
    {"Edit Remove, nothing selected", [](frmMain& w) { Edit(w, 40); }, "A B C", "A B C"},
    {"Edit Clear", [](frmMain& w) { Edit(w, 70); }, "A [B] C", ""},
    {"Pop-up Move Up", [](frmMain& w) { PopUp(w, 0); }, "A [B] C", "[B] A C"},
    {"Pop-up Move Down", [](frmMain& w) { PopUp(w, 10); }, "A [B] C", "A C [B]"},
    {"Pop-up Remove", [](frmMain& w) { PopUp(w, 20); }, "A [B] C", "A C"},
    {"Pop-up Add", [](frmMain& w) { PopUp(w, 30); }, "A [B] C", kAdded},
    {"Toolbar Add", [](frmMain& w) { w.tbrToolBar_ButtonClick(5); }, "A [B] C", kAdded},
    {"Toolbar Remove", [](frmMain& w) { w.tbrToolBar_ButtonClick(6); }, "A [B] C", "A C"},
    {"Toolbar Up", [](frmMain& w) { w.tbrToolBar_ButtonClick(7); }, "A [B] C", "[B] A C"},
    {"Toolbar Down", [](frmMain& w) { w.tbrToolBar_ButtonClick(8); }, "A [B] C", "A C [B]"},
    {"Toolbar Clear", [](frmMain& w) { w.tbrToolBar_ButtonClick(9); }, "A [B] C", ""},
    {"Sort Ascending", [](frmMain& w) { w.mnuSortComponents[0]->trigger(); }, "b [C] a", "[a] b C"},
    {"Sort Descending", [](frmMain& w) { w.mnuSortComponents[10]->trigger(); }, "b [C] a",
     "[C] b a"},
};

} // namespace

TEST_F(MainWindowTest, EditingItemsRunTheirCommandsAndMarkTheDocumentChangedWhenTheListChanged) {
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.name);
        Make(PathStyle::Windows);
        LoadEntries(ListOf(window->Editor()), c.before);
        DocOf(window->Editor()).boolEmpty = false;
        // The Add routes take this answer from the dialog, and it ends up as the last entry of
        // kAdded.
        dialog->answers = {"C:\\z.mp3"};
        c.click(*window);
        EXPECT_EQ(EntriesText(window->Editor().PlayList()), c.after);
        // Equal texts in the table also mean that the flag must stay false, as for Up or Remove
        // with nothing selected.
        EXPECT_EQ(window->Editor().Document().boolChanged, std::string(c.before) != c.after);
    }
}

TEST_F(MainWindowTest, MovesAndRemoveKeepThePlayIndexOnThePlayingEntry) {
    LoadEntries(ListOf(window->Editor()), "A B C D E");
    int16_t playing = 0;
    window->Editor().PlayFile(playing);
    window->Editor().Selection().Selected(0, false);
    window->Editor().Selection().Selected(1, true);
    window->Editor().MoveSelectedUp();
    EXPECT_EQ(EntriesText(window->Editor().PlayList()), "[B] A C D E");
    EXPECT_EQ(window->PlayIndex(), 1);
    // The first move takes B back below A, the second below C, so A goes from 1 to 0 and stays
    // there.
    window->Editor().MoveSelectedDown();
    window->Editor().MoveSelectedDown();
    EXPECT_EQ(EntriesText(window->Editor().PlayList()), "A C [B] D E");
    EXPECT_EQ(window->PlayIndex(), 0);
    // B went up and down again, but C moved up: the list differs from where it started.
    EXPECT_TRUE(window->Editor().Document().boolChanged);

    playing = 3; // D
    window->Editor().PlayFile(playing);
    // Rows 0 and 1 now hold A and C. Removing both takes D from 3 to 1, and D must play on.
    for (int i = 0; i < window->Editor().PlayList().ListCount(); ++i) {
        window->Editor().Selection().Selected(i, i < 2);
    }
    window->Editor().RemoveSelected();
    EXPECT_EQ(EntriesText(window->Editor().PlayList()), "B [D] E");
    EXPECT_EQ(window->PlayIndex(), 1);
    EXPECT_EQ(player->FileName(), "D");
}

TEST_F(MainWindowTest,
       SortsAndRandomizeMarkTheDocumentChangedOnlyWhenTheOrderChangedAndPlayTheTop) {
    const std::function<void(frmMain&)> commands[] = {
        [](frmMain& w) { w.mnuSortComponents[0]->trigger(); },
        [](frmMain& w) { w.mnuSortComponents[10]->trigger(); },
        [](frmMain& w) { w.mnuSongsComponents[10]->trigger(); },
    };
    for (int command = 0; command < 3; ++command) {
        for (const bool empty : {false, true}) {
            SCOPED_TRACE("command " + std::to_string(command) + (empty ? ", empty" : ""));
            Make(PathStyle::Windows);
            // Long enough that a shuffle gives back the same order once in millions of runs.
            LoadEntries(ListOf(window->Editor()), "b [D] a c a g f e i h k j");
            // Reordering must leave this flag as it was, so both values are tried.
            DocOf(window->Editor()).boolEmpty = empty;
            // The list holds a twice, so this comparison also catches a copy that is lost or
            // doubled.
            const std::vector<std::string> before = SortedTexts(window->Editor().PlayList());
            const std::vector<std::string> order = Texts(window->Editor().PlayList());
            commands[command](*window);
            EXPECT_NE(Texts(window->Editor().PlayList()), order);
            EXPECT_TRUE(window->Editor().Document().boolChanged);
            EXPECT_EQ(window->Editor().Document().boolEmpty, empty);
            EXPECT_EQ(SortedTexts(window->Editor().PlayList()), before);
            EXPECT_EQ(SelectedIndexes(), std::vector<int>{0});
            EXPECT_EQ(player->started,
                      std::vector<std::string>{window->Editor().PlayList().List(0)});
            EXPECT_EQ(window->PlayIndex(), 0);
            // Whatever the commands put in this list must be gone when they return.
            EXPECT_EQ(EditorTestAccess::Sorted(window->Editor()).ListCount(), 0);
        }
    }
}

TEST_F(MainWindowTest, SortsAndRandomizeOfAnEmptyListPlayNothing) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "document empty" : "every entry removed");
        Make(PathStyle::Windows);
        // Removing the last entry leaves boolEmpty false, so an empty list occurs with both
        // values, and the flag alone cannot tell whether there is an entry to play.
        DocOf(window->Editor()).boolEmpty = empty;
        window->mnuSortComponents[0]->trigger();
        window->mnuSortComponents[10]->trigger();
        window->mnuSongsComponents[10]->trigger();
        EXPECT_EQ(window->Editor().PlayList().ListCount(), 0);
        EXPECT_FALSE(window->Editor().Document().boolChanged);
        // Unlike Clear, which sends the player an empty name even for an empty list, these
        // commands send it nothing.
        EXPECT_TRUE(player->written.empty());
        EXPECT_TRUE(boxes->shown.empty());
    }
}
