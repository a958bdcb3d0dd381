/*
 * Checks that undo and redo bring back the list, its selection and the document flags after a
 * table of editing commands. Open() sets up a document directly, which leaves no history step; a
 * command then runs through a menu, key, drop or call, and Undo() and Redo() go through the Edit
 * menu. The other tests follow the playing entry across steps, the point in the history that
 * counts as saved, and the commands that drop the history. Two tests work on real files, since
 * what Save writes or marks is part of the check.
 */
#include "EditHistory.h"
#include "EditorTestAccess.h"
#include "EntryText.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <string>

using namespace listora;
using namespace listora::test;
using namespace std::string_literals;

namespace {

// An opened, unchanged document whose entry C plays.
class UndoTest : public MainWindowTest {
public:
    // The third entry must be C, since index 2 and the player's file name are set by hand.
    // PlayFile() could change the selection given in the text.
    void Open(const char* entries) {
        LoadEntries(ListOf(window->Editor()), entries);
        DocumentState& doc = DocOf(window->Editor());
        doc.boolEmpty = false;
        doc.boolNew = false;
        doc.boolChanged = false;
        doc.intPlayIndex = 2;
        player->SetFileName("C");
    }

    std::string Text() const { return EntriesText(window->Editor().PlayList()); }

    // Drops the list's own dragged entries on the entry at `row`, in its upper or lower half.
    void DropOnRow(int row, bool lowerHalf) {
        PlaylistView* view = window->lstPlayListView;
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        const QPoint at(rect.center().x(), lowerHalf ? rect.bottom() : rect.top());
        // The events keep only a bare pointer to the data, so it must outlive both.
        const std::unique_ptr<QMimeData> data = view->DraggedEntries();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        // The drop is sent only if the view took the drag. A failed ASSERT leaves just this
        // helper, and the calling test goes on.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
    }

    void Undo() { window->mnuEditComponents[90]->trigger(); }
    void Redo() { window->mnuEditComponents[100]->trigger(); }
};

struct CommandCase {
    const char* name;
    std::function<void(UndoTest&, frmMain&)> run;
};

void Search(frmMain& w) {
    // What the search window's Add All does.
    w.AddEntries({"C:\\found\\1.mp3", "C:\\found\\2.mp3"});
}

} // namespace

TEST_F(UndoTest, EachCommandIsUndoneAndRedoneWithSelectionAndChangedFlag) {
    const CommandCase cases[] = {
        {"Up", [](UndoTest&, frmMain& w) { w.mnuEditComponents[0]->trigger(); }},
        {"Down", [](UndoTest&, frmMain& w) { w.mnuEditComponents[10]->trigger(); }},
        {"Add",
         [](UndoTest& t, frmMain& w) {
             // One answer holds the folder and then the file names, parted by null characters. The
             // s suffix keeps them: a plain literal would be cut off after the folder.
             t.dialog->answers = {"C:\\Music\0a.mp3\0b.mp3"s};
             w.mnuEditComponents[30]->trigger();
         }},
        {"Remove", [](UndoTest&, frmMain& w) { w.mnuEditComponents[40]->trigger(); }},
        {"Clear", [](UndoTest&, frmMain& w) { w.mnuEditComponents[70]->trigger(); }},
        {"Ascending", [](UndoTest&, frmMain& w) { w.mnuSortComponents[0]->trigger(); }},
        {"Descending", [](UndoTest&, frmMain& w) { w.mnuSortComponents[10]->trigger(); }},
        {"Randomize", [](UndoTest&, frmMain& w) { w.mnuSongsComponents[10]->trigger(); }},
        {"Drop of files",
         [](UndoTest&, frmMain& w) {
             emit w.lstPlayListView->Signals()->FilesDropped({"C:\\d1.mp3", "C:\\d2.mp3"});
         }},
        {"Search adds", [](UndoTest&, frmMain& w) { Search(w); }},
        {"Drag", [](UndoTest& t, frmMain&) { t.DropOnRow(5, true); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(PathStyle::Windows);
        Open("h [B] C d [E] f g a");
        EXPECT_FALSE(window->mnuEditComponents[90]->isEnabled());
        c.run(*this, *window);
        const std::string after = Text();
        const bool emptyAfter = window->Editor().Document().boolEmpty;
        // Had the command changed nothing, the undo checks below would pass without proving
        // anything.
        ASSERT_NE(after, "h [B] C d [E] f g a");
        EXPECT_TRUE(window->Editor().Document().boolChanged);
        EXPECT_TRUE(window->mnuEditComponents[90]->isEnabled());
        EXPECT_FALSE(window->mnuEditComponents[100]->isEnabled());
        // The second round shows that a redone step can be undone again and gives the same result.
        for (int round = 0; round < 2; ++round) {
            Undo();
            EXPECT_EQ(Text(), "h [B] C d [E] f g a");
            EXPECT_FALSE(window->Editor().Document().boolChanged);
            EXPECT_FALSE(window->Editor().Document().boolEmpty);
            // One undo must use up the history, so a command that adds two files counts as one
            // step.
            EXPECT_FALSE(window->mnuEditComponents[90]->isEnabled());
            EXPECT_TRUE(window->mnuEditComponents[100]->isEnabled());
            Redo();
            EXPECT_EQ(Text(), after);
            EXPECT_TRUE(window->Editor().Document().boolChanged);
            EXPECT_EQ(window->Editor().Document().boolEmpty, emptyAfter);
        }
    }
}

TEST_F(UndoTest, ThePlayIndexFollowsItsEntryThroughUndoAndRedo) {
    Open("a [B] C d");
    window->mnuEditComponents[0]->trigger(); // Up: B goes above a
    EXPECT_EQ(Text(), "[B] a C d");
    window->mnuSortComponents[10]->trigger(); // Descending: d plays, at 0
    ASSERT_EQ(player->FileName(), "d");
    // The sort is undone, but the player is not switched back to C: d plays on, and its index goes
    // from 0 to its old row, 3.
    Undo();
    EXPECT_EQ(Text(), "[B] a C d");
    EXPECT_EQ(window->Editor().Document().intPlayIndex, 3);
    EXPECT_EQ(window->Editor().PlayingRow(), 3);

    // Undoing the Add of the playing entry takes it out: the player is emptied.
    dialog->answers = {"C:\\new.mp3"};
    window->mnuEditComponents[30]->trigger();
    ASSERT_EQ(player->FileName(), "C:\\new.mp3");
    Undo();
    EXPECT_EQ(Text(), "[B] a C d");
    // The player does not go back to d, which played before the Add.
    EXPECT_EQ(player->FileName(), "");
}

TEST_F(UndoTest, SaveMarksTheCleanPointAndNewOpenAndSaveAsStartAgain) {
    Make(PathStyle::Posix);
    dialog->CancelError = true; // as start-up sets it
    const std::string path = MakeTempDir("undo").toStdString() + "/list.m3u";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/m/b.mp3\r\n/m/a.mp3\r\n");
    file.close();
    window->Editor().OpenFile(path);
    ASSERT_EQ(window->Editor().PlayList().ListCount(), 2);
    EXPECT_FALSE(window->Editor().CanUndo());

    window->mnuSortComponents[0]->trigger();
    window->mnuEditComponents[30]->trigger(); // Add, cancelled: no step
    window->mnuFileComponents[20]->trigger(); // Save
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    // This takes back the sort. Had the cancelled Add left a step, the list would still be sorted
    // here. The order is again the one first opened, but the document counts as changed, because
    // the saved file holds the sorted one.
    Undo();
    EXPECT_EQ(EntriesText(window->Editor().PlayList()), "[/m/b.mp3] /m/a.mp3");
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    boxes->answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(window->CloseProg()); // the prompt came and Cancel kept the program
    EXPECT_EQ(boxes->shown.size(), 1u);
    // Back at the saved state, closing asks nothing: the count of boxes stays at 1.
    Redo();
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    EXPECT_TRUE(window->CloseProg());
    EXPECT_EQ(boxes->shown.size(), 1u);

    dialog->answers = {MakeTempDir("undo").toStdString() + "/other.m3u"};
    window->mnuFileComponents[30]->trigger(); // Save As
    // Save kept the history, as the undo above shows, but Save As drops both directions.
    EXPECT_FALSE(window->Editor().CanUndo());
    EXPECT_FALSE(window->Editor().CanRedo());

    // Clear gives the history a step and the document a change, so New has something to drop; the
    // answer No lets it go on without saving.
    window->mnuEditComponents[70]->trigger();
    boxes->answers = {MsgAnswer::No};
    window->mnuFileComponents[0]->trigger(); // New
    EXPECT_FALSE(window->Editor().CanUndo());
    window->mnuEditComponents[70]->trigger();
    window->Editor().OpenFile(path);
    EXPECT_FALSE(window->Editor().CanUndo());
}

TEST_F(UndoTest, TheDeleteKeyRemovesTheSelectedEntriesAsEditRemoveDoes) {
    Open("a [B] C [d]");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->lstPlayListView->setFocus();
    QTest::keyClick(window->lstPlayListView, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "a [B] C [d]");
    QTest::keyClick(window->lstPlayListView, Qt::Key_Delete);
    EXPECT_EQ(Text(), "a [C]"); // the playing entry stays selected, as after Remove
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    QTest::keyClick(window->lstPlayListView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "a [B] C [d]");
}

TEST_F(UndoTest, DraggingARunMovesItAsOneStepAndThePlayingEntryPlaysOn) {
    Open("a [B] [C] d e f");
    // Open() made C the playing entry, but C is in the dragged run; d only shifts as the others
    // pass it.
    DocOf(window->Editor()).intPlayIndex = 3;
    player->SetFileName("d");
    const size_t starts = player->started.size();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    DropOnRow(4, true); // below e
    EXPECT_EQ(Text(), "a d e [B] [C] f");
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    // Two entries moved from above d to below it: 3 - 2 = 1.
    EXPECT_EQ(window->Editor().Document().intPlayIndex, 1);
    EXPECT_EQ(player->FileName(), "d");
    EXPECT_EQ(player->started.size(), starts);

    DropOnRow(0, false); // above a
    EXPECT_EQ(Text(), "[B] [C] a d e f");
    // Each drag is one step, so the first undo takes back only the second drag.
    Undo();
    EXPECT_EQ(Text(), "a d e [B] [C] f");
    Undo();
    EXPECT_EQ(Text(), "a [B] [C] d e f");
    EXPECT_EQ(window->Editor().Document().intPlayIndex, 3);
    EXPECT_FALSE(window->Editor().Document().boolChanged);
}

TEST_F(UndoTest, ClearUndoneAndSavedWritesThePlaylistAsItWas) {
    Make(PathStyle::Posix);
    dialog->CancelError = true;
    const std::string folder = MakeTempDir("undo-info").toStdString();
    const std::string path = folder + "/titled.m3u";
    // The third entry has no information line and two paths are relative, so the saved text shows
    // whether each entry kept its own form.
    const QByteArray original = "#EXTM3U\n#EXTINF:61,Artist - Song A\nmusic/a.mp3\n"
                                "#EXTINF:-1,Radio\nhttp://radio.example/live\nmusic/b.mp3\n";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();
    window->Editor().OpenFile(path);
    ASSERT_EQ(window->Editor().PlayList().ListCount(), 3);

    window->mnuSortComponents[10]->trigger();
    window->mnuEditComponents[70]->trigger();
    Undo();
    Undo();
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    // Emptying the file makes sure the final comparison sees what Save wrote and not the text left
    // from the start.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)); // changed meanwhile
    file.close();
    boxes->answers = {MsgAnswer::Yes}; // overwrite the other program's change
    window->mnuFileComponents[20]->trigger();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read without text translation, so the line ends must match as well.
    EXPECT_EQ(file.readAll(), original);
}
