/*
 * Checks how the results of a search reach the playlist through the buttons of the search window.
 * SetUp writes three files into a temporary tree, searches it and keeps the entries found in
 * results; a test then clicks Add All or Add Selected and compares the main window's playlist,
 * document flags, undo history or message boxes with what it expects. LineBreakResultsTest swaps
 * the file names and reuses the rest.
 */
#include "EditorTestAccess.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "SearchWindowFixture.h"

#include <QPushButton>
#include <QtTest/QTest>

namespace listora::test {
namespace {

using Strings = std::vector<std::string>;

// A search window holding three results, the last with a name that is not valid UTF-8.
class AddResultsTest : public SearchWindowTest {
protected:
    // The three files the search for "*.mp3" finds.
    virtual std::vector<const char*> Names() const { return {"one.mp3", "two.mp3", "caf\xE9.mp3"}; }

    void SetUp() override {
        // Names is virtual and called here, not in a constructor, so a derived fixture's names are
        // the ones created.
        for (const char* name : Names()) {
            tree.File(name);
        }
        Load(tree.Root());
        Search(tree.Root(), "*.mp3");
        // Drops boxes from loading and searching, so that a test counts only those its own clicks
        // raise.
        boxes->shown.clear();
        results = Results();
        ASSERT_EQ(results.size(), 3u);
    }

    Strings PlayList() const {
        Strings entries;
        for (int i = 0; i < main.editor.PlayList().ListCount(); ++i) {
            entries.push_back(main.editor.PlayList().List(i));
        }
        return entries;
    }

    void ExpectFlagsSet() const {
        EXPECT_TRUE(main.editor.Document().boolOpenFile);
        EXPECT_TRUE(main.editor.Document().boolChanged);
        EXPECT_FALSE(main.editor.Document().boolEmpty);
    }

    TempTree tree{"add"};
    Strings results;
};

TEST_F(AddResultsTest, AddAllAppendsEveryResultUnchangedAndAgainOnASecondClick) {
    ListOf(main.editor).AddItem("already there");

    window->cmdAddAll->click();
    window->cmdAddAll->click();

    Strings expected{"already there"};
    expected.insert(expected.end(), results.begin(), results.end());
    expected.insert(expected.end(), results.begin(), results.end());
    EXPECT_EQ(PlayList(), expected);
    // expected is built from results, so a name damaged during the search would match itself in
    // the comparison above; this checks the raw byte E9 against the name the file was created
    // with.
    EXPECT_NE(std::find(expected.begin(), expected.end(), tree.Path("caf\xE9.mp3")), expected.end())
        << "the name's bytes stay as the file system gave them";
    ExpectFlagsSet();
    EXPECT_EQ(window->lstResult->Count(), 3) << "the results stay";
    EXPECT_TRUE(boxes->shown.empty());
}

// The search adds through the main window's one add command, so each click is one step of the
// playlist's undo history.
TEST_F(AddResultsTest, EachAddIsOneStepThatUndoTakesBack) {
    window->cmdAddAll->click();
    window->cmdAddAll->click();
    ASSERT_EQ(PlayList().size(), 6u);

    // Two clicks added six entries. One undo leaves the first three, and the document still counts
    // as changed; the second one reaches the empty starting state and clears the flag.
    main.editor.UndoChange();
    EXPECT_EQ(PlayList(), results);
    EXPECT_TRUE(main.editor.Document().boolChanged);
    main.editor.UndoChange();
    EXPECT_TRUE(PlayList().empty());
    EXPECT_FALSE(main.editor.Document().boolChanged);
    EXPECT_FALSE(main.editor.CanUndo());
    EXPECT_TRUE(main.view.undoRedo.second) << "Redo is offered";
    main.editor.RedoChange();
    EXPECT_EQ(PlayList(), results);
}

TEST_F(AddResultsTest, AddSelectedAppendsTheSelectedResultsInListOrder) {
    // Ctrl+clicks, bottom entry first.
    ResultList* list = window->lstResult;
    for (const int row : {2, 0}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    window->cmdAddSelected->click();

    // Row 2 was clicked before row 0, yet the entries go in by row.
    EXPECT_EQ(PlayList(), (Strings{results[0], results[2]}));
    ExpectFlagsSet();
    EXPECT_EQ(list->SelectedRows(), (std::vector<int>{0, 2})) << "the selection stays";
}

TEST_F(AddResultsTest, AddSelectedWithNothingSelectedChangesNothing) {
    window->cmdAddSelected->click();

    EXPECT_TRUE(PlayList().empty());
    EXPECT_FALSE(main.editor.Document().boolOpenFile);
    EXPECT_FALSE(main.editor.Document().boolChanged);
    EXPECT_TRUE(main.editor.Document().boolEmpty);
}

TEST_F(AddResultsTest, AFullPlaylistKeepsWhatWentInAndShowsTheError) {
    // Leaves room for a single entry: the first of the three results goes in and the next one
    // finds the list full. The entry already added stays, and one box reports the failure, not one
    // for each result.
    for (int i = 0; i < EntryList::kMaxEntries - 1; ++i) {
        ListOf(main.editor).AddItem("entry");
    }

    window->cmdAddAll->click();

    EXPECT_EQ(main.editor.PlayList().ListCount(), EntryList::kMaxEntries);
    EXPECT_EQ(main.editor.PlayList().List(EntryList::kMaxEntries - 1), results[0]);
    ExpectFlagsSet();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
    EXPECT_EQ(boxes->shown[0].title, kAppTitle);
}

// Three results, two of them with a line break in their names.
class LineBreakResultsTest : public AddResultsTest {
protected:
    std::vector<const char*> Names() const override {
        return {"fine.mp3", "two\nlines.mp3", "cr\r.mp3"};
    }
};

TEST_F(LineBreakResultsTest, NamesWithLineBreaksAreFoundButNotAddedAndTheBoxNamesThem) {
    window->cmdAddAll->click();

    ASSERT_EQ(main.editor.PlayList().ListCount(), 1);
    EXPECT_EQ(main.editor.PlayList().List(0), tree.Path("fine.mp3"));
    EXPECT_TRUE(main.editor.Document().boolChanged);
    ASSERT_EQ(boxes->shown.size(), 1u);
    const QString text = boxes->shown[0].text;
    EXPECT_TRUE(text.startsWith("Error Number: 52\r\n")) << text.toStdString();
    // One box covers both refused names. It writes a break as a backslash and a letter, so the
    // doubled backslashes here stand for visible text, not for line breaks.
    for (const char* name : {"two\\nlines.mp3", "cr\\r.mp3"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << text.toStdString();
    }
}

} // namespace
} // namespace listora::test
