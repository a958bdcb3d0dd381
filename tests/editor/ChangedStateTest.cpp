// The document is changed exactly when its list stands away from the state last opened or
// saved: each command runs once where it changes nothing and once where it does.
#include "EditorOnFakes.h"
#include "EntryText.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace listora;
using namespace listora::test;

namespace {

struct Case {
    const char* name;
    const char* entries; // the playlist opened, blank-separated; "-" for a new document
    // Zero-based rows; Open deselects all others.
    std::vector<int> selected;
    // Holds a lambda or a pointer to a member function of PlaylistEditor, which is then called on
    // the editor passed in.
    std::function<void(PlaylistEditor&)> command;
    // The one expectation for the changed flag, the undo step, the entries and the save question
    // alike.
    bool changes;
};

void Add(PlaylistEditor& e, std::vector<std::string> paths) {
    e.AddDropped(paths);
}

// The commands stand mostly in pairs, one row that leaves the list as it was and one that alters
// it. The shuffle row has twelve entries because a shuffle may return the opened order: if all
// orders are equally likely, that happens once in 12! = 479,001,600 runs, while two entries would
// fail every second run.
const Case kCases[] = {
    {"UpOnTheTopEntry", "a b c", {0}, &PlaylistEditor::MoveSelectedUp, false},
    {"UpOnTheSecondEntry", "a b c", {1}, &PlaylistEditor::MoveSelectedUp, true},
    {"DownOnTheLastEntry", "a b c", {2}, &PlaylistEditor::MoveSelectedDown, false},
    {"DownOnTheFirstEntry", "a b c", {0}, &PlaylistEditor::MoveSelectedDown, true},
    {"DragOntoItsOwnPlace", "a b c", {1}, [](PlaylistEditor& e) { e.MoveSelectedTo(1); }, false},
    {"DragToTheTop", "a b c", {1}, [](PlaylistEditor& e) { e.MoveSelectedTo(0); }, true},
    {"RemoveWithNothingSelected", "a b c", {}, &PlaylistEditor::RemoveSelected, false},
    {"RemoveOfOneEntry", "a b c", {1}, &PlaylistEditor::RemoveSelected, true},
    {"ClearOfANewDocument", "-", {}, &PlaylistEditor::ClearList, false},
    {"ClearOfAList", "a b c", {}, &PlaylistEditor::ClearList, true},
    {"SortOfASortedList", "a b c", {}, &PlaylistEditor::SortSongs_Ascending, false},
    {"SortOfAnUnsortedList", "b a c", {}, &PlaylistEditor::SortSongs_Ascending, true},
    {"DescendingOfADescendingList", "c b a", {}, &PlaylistEditor::SortSongs_Descending, false},
    {"DescendingOfAnAscendingList", "a b c", {}, &PlaylistEditor::SortSongs_Descending, true},
    {"RandomizeOfOneEntry", "a", {}, &PlaylistEditor::RandomizeSongs, false},
    {"RandomizeOfSeveral", "a b c d e f g h i j k l", {}, &PlaylistEditor::RandomizeSongs, true},
    {"SortByPathOfASortedList",
     "a b c",
     {},
     [](PlaylistEditor& e) { e.SortBy(SortKey::Path); },
     false},
    {"SortByPathOfAnUnsortedList",
     "c a b",
     {},
     [](PlaylistEditor& e) { e.SortBy(SortKey::Path); },
     true},
    {"ReverseOfOneEntry", "a", {}, &PlaylistEditor::ReverseOrder, false},
    {"ReverseOfTwo", "a b", {}, &PlaylistEditor::ReverseOrder, true},
    {"RemoveDuplicatesWithNone", "a b c", {}, &PlaylistEditor::RemoveDuplicates, false},
    {"RemoveDuplicatesWithOne", "a b a", {}, &PlaylistEditor::RemoveDuplicates, true},
    {"DropOfNothing", "a b", {}, [](PlaylistEditor& e) { Add(e, {}); }, false},
    {"DropOfARefusedName", "a b", {}, [](PlaylistEditor& e) { Add(e, {"/x\n.mp3"}); }, false},
    {"DropOfAFile", "a b", {}, [](PlaylistEditor& e) { Add(e, {"/music/x.mp3"}); }, true},
};

// GoogleTest builds a new fixture for each case, so the editor and the recorded boxes start afresh
// and no case sees another's undo steps.
class ChangedStateTest : public ::testing::TestWithParam<Case>, protected EditorOnFakes {
protected:
    // Opens the case's playlist, entries under /music/, with the case's entries selected.
    void Open(const Case& c) {
        // Compared as a std::string, since == on two char pointers would compare addresses.
        if (std::string(c.entries) == "-") {
            editor.Start("");
        } else {
            const std::string path = MakeTempDir("changed").toStdString() + "/list.m3u";
            std::ofstream file(path, std::ios::binary);
            std::istringstream words(c.entries);
            for (std::string word; words >> word;) {
                // "b a c" becomes the lines /music/b.mp3, /music/a.mp3 and /music/c.mp3, in that
                // order; only the playlist is written, not the media files it names.
                file << "/music/" << word << ".mp3\n";
            }
            // Closing flushes the buffered lines to disk before the editor opens the playlist.
            file.close();
            editor.Start(path);
        }
        ASSERT_FALSE(editor.Document().boolChanged);
        // Clears whatever selection the opening left, so that the command acts on the case's rows
        // alone.
        for (int i = 0; i < editor.PlayList().ListCount(); ++i) {
            editor.Selection().Selected(i, false);
        }
        for (int row : c.selected) {
            editor.Selection().Selected(row, true);
        }
    }

    // The close's question comes only for a changed document; No lets it go on.
    bool AsksToSave() {
        const size_t before = boxes.shown.size();
        // Queued before the call because the box is answered while the check runs.
        boxes.answers.push_back(MsgAnswer::No);
        EXPECT_TRUE(editor.CheckOpenChangedFile());
        // The count is compared first: it keeps back() off an empty list and keeps a question from
        // an earlier call from being taken for a new one.
        const bool asked =
            boxes.shown.size() > before && boxes.shown.back().text == "Save Open File?";
        // With no question the queued No is still there, and would otherwise answer a later box.
        boxes.answers.clear();
        return asked;
    }
};

TEST_P(ChangedStateTest, OnlyARealChangeMarksTheDocumentAndUndoFindsTheCleanPointAgain) {
    const Case& c = GetParam();
    Open(c);
    const auto entries = [this] {
        std::vector<std::string> texts;
        for (int i = 0; i < editor.PlayList().ListCount(); ++i) {
            texts.push_back(editor.PlayList().List(i));
        }
        return texts;
    };
    // Taken from the editor after opening, so later comparisons use the texts as the list holds
    // them, not as the file spelled them.
    const std::vector<std::string> opened = entries();

    c.command(editor);
    EXPECT_EQ(editor.Document().boolChanged, c.changes);
    EXPECT_EQ(editor.CanUndo(), c.changes); // an undo step exactly for a change
    // Compares number, order and text: "a b a" without its duplicate differs by size, a move by
    // order.
    EXPECT_EQ(entries() != opened, c.changes);
    EXPECT_EQ(AsksToSave(), c.changes);
    // A command that changed nothing left no undo step, so there is nothing to take back.
    if (!c.changes) {
        return;
    }

    // The No given above must not have moved the clean point, or undoing would now lead away from
    // it and mark the document changed.
    editor.UndoChange();
    EXPECT_EQ(entries(), opened);
    EXPECT_FALSE(editor.Document().boolChanged);
    EXPECT_FALSE(AsksToSave());
    // Redo leaves the opened state again, so the mark and the question must both return.
    editor.RedoChange();
    EXPECT_TRUE(editor.Document().boolChanged);
    EXPECT_TRUE(AsksToSave());
}

// The case's name ends the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ChangedStateTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
