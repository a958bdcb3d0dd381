/*
 * Checks how taking entries out of the playlist acts on the player, the play index and the
 * document flags. RemoveSelected() runs once for each row of a table, on a fresh window whose
 * playing entry and selection are set up first, and the player's record of names shows what the
 * removal sent it. Clear is then run through the menu on a filled list and through the toolbar on
 * an empty one. In the list texts, brackets mark selected entries.
 */
#include "EditorTestAccess.h"
#include "EntryText.h"
#include "MainWindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace listora;
using namespace listora::test;

namespace {

struct RemoveCase {
    const char* name;
    const char* entries;
    int16_t playing; // the entry handed to the player first
    std::vector<int> selected;
    const char* after;
    std::vector<std::string> written; // file names the player got during the removal
    int16_t playIndex;
};

// Removed rows above the playing entry lower its index: in "playing entry stays", C goes from 2 to
// 0 because A and B go. When the playing entry itself goes, the player first gets an empty name
// and then, if an entry is left, the name of the one that takes over.
const RemoveCase kRemoves[] = {
    {"nothing selected", "A B C", 1, {}, "A B C", {}, 1},
    {"playing entry stays", "A B C D E", 2, {0, 1}, "[C] D E", {}, 0},
    // The playing entry is known by its position: other entries with its text are others.
    {"only the playing entry ends selected", "A C B C", 1, {2}, "A [C] C", {}, 1},
    {"removing a copy of the playing file keeps playing", "A C B C", 1, {3}, "A [C] B", {}, 1},
    {"first entry that stays below plays", "A B C D E", 1, {1, 2}, "A [D] E", {"", "D"}, 1},
    {"selected entries below are skipped", "A B C D E", 1, {1, 2, 3}, "A [E]", {"", "E"}, 1},
    {"nothing stays below: nearest above plays", "A B C D", 2, {2, 3}, "A [B]", {"", "B"}, 1},
    {"nothing stays: player emptied", "A B", 0, {0, 1}, "", {""}, 0},
};

} // namespace

TEST_F(MainWindowTest, RemoveTakesTheSelectedEntriesOutAndKeepsThePlayerInStep) {
    for (const RemoveCase& c : kRemoves) {
        SCOPED_TRACE(c.name);
        Make(PathStyle::Windows);
        LoadEntries(ListOf(window->Editor()), c.entries);
        int16_t playing = c.playing;
        window->Editor().PlayFile(playing);
        // Every row is set, not just the chosen ones, because PlayFile() can change the selection
        // too.
        for (int i = 0; i < window->Editor().PlayList().ListCount(); ++i) {
            const bool selected =
                std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end();
            window->Editor().Selection().Selected(i, selected);
        }
        DocOf(window->Editor()).boolEmpty = false;
        player->written.clear();
        player->started.clear();

        window->Editor().RemoveSelected();

        EXPECT_EQ(EntriesText(window->Editor().PlayList()), c.after);
        EXPECT_EQ(player->written, c.written);
        std::vector<std::string> started;
        std::copy_if(c.written.begin(), c.written.end(), std::back_inserter(started),
                     [](const std::string& name) { return !name.empty(); });
        // An empty name starts nothing, so {"", "D"} must give one start, of D.
        EXPECT_EQ(player->started, started);
        EXPECT_EQ(window->PlayIndex(), c.playIndex);
        // The document is changed exactly when an entry went.
        EXPECT_EQ(window->Editor().Document().boolChanged, !c.selected.empty());
        // Removal leaves this flag alone, even in the last case, where no entry is left.
        EXPECT_FALSE(window->Editor().Document().boolEmpty);
        EXPECT_TRUE(boxes->shown.empty());
    }
}

TEST_F(MainWindowTest, ClearEmptiesListAndPlayerAndMarksTheDocumentChangedAndEmpty) {
    LoadEntries(ListOf(window->Editor()), "A [B] C");
    int16_t playing = 1;
    window->Editor().PlayFile(playing);
    DocOf(window->Editor()).boolEmpty = false;
    DocOf(window->Editor()).strDefaultDir = "C:\\Dir\\";
    window->mnuEditComponents[70]->trigger();
    EXPECT_EQ(window->Editor().PlayList().ListCount(), 0);
    EXPECT_EQ(player->FileName(), "");
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    EXPECT_TRUE(window->Editor().Document().boolEmpty);
    // Clear does not reset the index, so it can point past the end of the list.
    EXPECT_EQ(window->PlayIndex(), 1);
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "C:\\Dir\\");

    // An empty list is cleared all the same, but a list that was empty has not changed.
    Make(PathStyle::Windows);
    DocOf(window->Editor()).boolEmpty = false;
    player->written.clear();
    window->tbrToolBar_ButtonClick(9);
    EXPECT_EQ(player->written, std::vector<std::string>{""});
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    EXPECT_TRUE(window->Editor().Document().boolEmpty);
}
