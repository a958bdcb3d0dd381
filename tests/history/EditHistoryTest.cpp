/*
 * Exercises undo and redo on a small list whose state is compared as text. The fixture holds a
 * list, its document state and a history built on both. The tests mostly follow the order a
 * command has to keep: take a note before the change, change the list and the flags, then hand the
 * note to the Record call that fits. Undo and Redo work on the same list and document, so the
 * tests read the entries, the selection, the play index and the changed flag back from there.
 */
#include "EditHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace listora;

namespace {

// A list and its document, opened and unchanged; lists are written "A [B] C", selected
// entries in brackets.
class EditHistoryTest : public ::testing::Test {
public:
    void SetUp() override {
        doc.boolEmpty = false;
        doc.boolNew = false;
        Load("A [B] C D");
    }

    // Words are split at white space, so a name cannot hold a blank. For "[B]", size 3, substr(1,
    // 1) leaves "B". The list is changed without telling the history.
    void Load(const std::string& text) {
        list.Clear();
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            const bool selected = word.front() == '[';
            list.AddItem(selected ? word.substr(1, word.size() - 2) : word);
            list.Selected(list.ListCount() - 1, selected);
        }
    }

    // The reverse of Load: text with single blanks between the words comes back as it was, and an
    // empty list gives "".
    std::string Text() const {
        std::string text;
        for (int i = 0; i < list.ListCount(); ++i) {
            text += (i ? " " : "") + (list.Selected(i) ? "[" + list.List(i) + "]" : list.List(i));
        }
        return text;
    }

    // What the editing commands do: the list put in `order`, each entry keeping its selection.
    void Reorder(const std::vector<int>& order) {
        // order[i] is the old index of the entry that goes to position i, so {3, 0, 1, 2} turns A
        // B C D into D A B C.
        Entries entries = InOrder(list.TakeAll(), order);
        std::vector<bool> selected;
        for (const auto& entry : entries) {
            selected.push_back(entry.selected);
        }
        // The flags were copied out first because the entries are moved away here. TakeAll emptied
        // the list, so the appended entries start at index 0 and selected[i] fits position i.
        AppendEntries(list, std::move(entries));
        for (int i = 0; i < list.ListCount(); ++i) {
            list.Selected(i, selected[i]);
        }
        doc.boolChanged = true;
    }

    EntryList list;
    DocumentState doc;
    // Has to stay below list and doc: members are initialised in the order of declaration, and the
    // history is built from both.
    EditHistory history{list, doc};
};

} // namespace

TEST_F(EditHistoryTest, UndoBackToTheCleanPointLeavesTheDocumentUnchanged) {
    EditHistory::Before before = history.Note();
    list.AddItem("E");
    // The selection moves from B to the new entry between note and record, so undo has to bring
    // back the old selection as well as the old length.
    list.Selected(1, false);
    list.Selected(4, true);
    doc.boolChanged = true;
    history.RecordAppend(std::move(before));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    history.Undo();
    EXPECT_EQ(Text(), "A [B] C D");
    EXPECT_FALSE(doc.boolChanged);
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(Text(), "A B C D [E]");
    EXPECT_TRUE(doc.boolChanged);

    // Saved here: this is the clean point now, and the state before it is a change.
    doc.boolChanged = false;
    history.MarkClean();
    history.Undo();
    EXPECT_TRUE(doc.boolChanged);
    history.Redo();
    EXPECT_FALSE(doc.boolChanged);

    history.Reset();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(EditHistoryTest, ClearComesBackWithSelectionAndTheEmptyFlag) {
    // The tests pass true where the whole list is cleared and false where selected entries are
    // removed.
    EditHistory::Before before = history.NoteRemoving(true);
    Entries removed = list.TakeAll();
    doc.boolEmpty = true;
    doc.boolChanged = true;
    // The removed entries are moved into the history, which needs them to refill the list on undo.
    history.RecordRemoval(std::move(before), std::move(removed));

    history.Undo();
    EXPECT_EQ(Text(), "A [B] C D");
    EXPECT_FALSE(doc.boolEmpty);
    history.Redo();
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(doc.boolEmpty);
}

TEST_F(EditHistoryTest, ThePlayIndexFollowsItsEntryAndATakenOutEntryIsReported) {
    doc.intPlayIndex = 3; // D
    EditHistory::Before before = history.Note();
    Reorder({3, 0, 1, 2});
    doc.intPlayIndex = 0;
    history.RecordReorder(std::move(before), {3, 0, 1, 2});
    EXPECT_EQ(Text(), "D A [B] C");

    // Undo and Redo return true when the playing entry was taken out of the list. Here D just
    // moves between index 0 and index 3, so both return false and the index follows it.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(Text(), "A [B] C D");
    EXPECT_EQ(doc.intPlayIndex, 3);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(doc.intPlayIndex, 0);

    list.Selected(0, true);
    list.Selected(2, false);
    before = history.NoteRemoving(false);
    Entries removed;
    list.RemoveMarked({true, false, false, false}, &removed);
    history.RecordRemoval(std::move(before), std::move(removed));
    doc.intPlayIndex = 1; // the player went on with B

    // D comes back in front of A, so the playing B moves from index 1 to index 2.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(Text(), "[D] A B C");
    EXPECT_EQ(doc.intPlayIndex, 2);
    doc.intPlayIndex = 0; // D plays again
    // Now the playing D itself is removed, which the return value reports. The index stays 0,
    // where A stands afterwards.
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(Text(), "A B C");
    EXPECT_EQ(doc.intPlayIndex, 0);
}

// Undo puts the removed entries back among the kept ones wherever they stood, and redo takes
// the same ones out again.
TEST_F(EditHistoryTest, RemovedEntriesComeBackInTheirPlaces) {
    const struct {
        const char* list;
        const char* after;
    } cases[] = {
        {"[A] B C D E", "B C D E"}, {"A B C D [E]", "A B C D"}, {"[A] B [C] D [E]", "B D"},
        {"A [B] [C] [D] E", "A E"}, {"[A] [B] C D [E]", "C D"}, {"[A] [B] [C] [D] [E]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Load changes the list behind the history's back, so the steps of the previous case have
        // to go first.
        history.Reset();
        Load(c.list);
        EditHistory::Before before = history.NoteRemoving(false);
        Entries removed;
        list.RemoveMarked(list.SelectedMarks(), &removed);
        history.RecordRemoval(std::move(before), std::move(removed));
        ASSERT_EQ(Text(), c.after);

        // In "[A] B [C] D [E]" the kept B and D stand at 0 and 1 after the removal. Undo has to
        // weave the others in at 0, 2 and 4, which moves B to 1 and D to 3.
        history.Undo();
        EXPECT_EQ(Text(), c.list);
        EXPECT_EQ(list.SelCount(), std::count(c.list, c.list + std::strlen(c.list), '['));
        history.Redo();
        EXPECT_EQ(Text(), c.after);
        // A second undo works only if redo gave the entries it took out back to the history.
        history.Undo();
        EXPECT_EQ(Text(), c.list);
    }
}

TEST_F(EditHistoryTest, NothingIsRecordedForACommandThatChangedNothing) {
    // The order {0, 1, 2, 3} leaves each entry in place, so there is no step to record.
    history.RecordReorder(history.Note(), {0, 1, 2, 3});
    history.RecordAppend(history.Note());
    list.Selected(1, false);
    // The selection has changed by now but no entry was removed: a change of selection alone makes
    // no step.
    history.RecordRemoval(history.NoteRemoving(false), {});
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, TheHistoryKeepsItsLastStepsOnly) {
    for (int i = 0; i < EditHistory::kStepLimit + 50; ++i) {
        EditHistory::Before before = history.Note();
        list.AddItem("E" + std::to_string(i));
        history.RecordAppend(std::move(before));
    }
    EXPECT_EQ(history.Steps(), EditHistory::kStepLimit);
    while (history.CanUndo()) {
        history.Undo();
    }
    // The first 50 steps were dropped, so undoing the rest stops at the 4 loaded entries plus E0
    // to E49, 54 in all.
    EXPECT_EQ(list.ListCount(), 4 + 50);
    EXPECT_TRUE(doc.boolChanged); // the clean point was dropped with the oldest steps
}

TEST_F(EditHistoryTest, AListChangedBehindTheHistorysBackDropsTheHistory) {
    EditHistory::Before before = history.Note();
    list.AddItem("E");
    history.RecordAppend(std::move(before));
    list.AddItem("F"); // not recorded

    // The list no longer matches what the recorded step left, so undo leaves it alone and drops
    // the steps instead of taking out the wrong entry.
    history.Undo();
    EXPECT_EQ(Text(), "A [B] C D E F");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // No step leads back to the state last saved: the document stays changed until saved.
    EXPECT_TRUE(doc.boolChanged);
    // A command that changed nothing must not make the document look saved.
    history.RecordReorder(history.Note(), {0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(doc.boolChanged);
    history.MarkClean();
    EXPECT_FALSE(doc.boolChanged);
}

TEST_F(EditHistoryTest, ARemovalHandingOverOtherEntriesThanNotedDropsTheHistory) {
    EditHistory::Before before = history.Note();
    list.AddItem("E");
    history.RecordAppend(std::move(before));
    before = history.NoteRemoving(false); // B is selected
    // The note was taken for one selected entry, but five are handed over. The history cannot
    // place them, so it drops the earlier append step too.
    history.RecordRemoval(std::move(before), list.TakeAll());
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, EntriesComeBackWithWhatTheirFileSaidAboutThem) {
    list.Clear();
    list.AddItem("A", std::make_unique<EntryInfo>(EntryInfo{"Song A", "61", ""}));
    list.AddItem("B");
    list.AddItem("C", std::make_unique<EntryInfo>(EntryInfo{"Song C", "", "c.mp3"}));
    // Writes each entry with its title, length and written name, or "-" where there is no
    // EntryInfo, so that a lost or swapped one shows in the text.
    const auto infoText = [this] {
        std::string text;
        for (int i = 0; i < list.ListCount(); ++i) {
            const EntryInfo* info = list.Info(i);
            text += list.List(i) + "=" +
                    (info ? info->title + "/" + info->length + "/" + info->written : "-") + " ";
        }
        return text;
    };
    const std::string opened = infoText();

    EditHistory::Before before = history.Note();
    Reorder({2, 1, 0});
    history.RecordReorder(std::move(before), {2, 1, 0});
    before = history.NoteRemoving(true);
    history.RecordRemoval(std::move(before), list.TakeAll());

    // The first undo refills the cleared list in its reordered state, C B A, and the second puts
    // the order back. Each EntryInfo has to move along with its own entry.
    history.Undo();
    EXPECT_EQ(infoText(), "C=Song C//c.mp3 B=- A=Song A/61/ ");
    history.Undo();
    EXPECT_EQ(infoText(), opened);
    // Two redos reorder and clear again, and the undo after them shows that the details survive a
    // second trip into the history and back.
    history.Redo();
    history.Redo();
    history.Undo();
    EXPECT_EQ(infoText(), "C=Song C//c.mp3 B=- A=Song A/61/ ");
}
