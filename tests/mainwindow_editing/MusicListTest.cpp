// The list as music: the details view beside the path list, the filter, the status line, the
// sorts by tag and the clean-ups, driven through the window as a user drives them.
#include "EditorTestAccess.h"
#include "EntryInfo.h"
#include "EntryText.h"
#include "FilterBox.h"
#include "MainWindowFixture.h"
#include "MediaTags.h"
#include "MissingFiles.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "StatusLine.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include <fstream>

using namespace listora;
using namespace listora::test;

namespace {

// Four songs in POSIX style, three of them tagged; b plays.
class MusicListTest : public MainWindowTest {
public:
    void SetUp() override {
        // Comes first, because the steps after it fill and show the window it makes.
        Make(PathStyle::Posix);
        Fill({"/m/a.mp3", "/m/b.mp3", "/m/c.ogg", "/m/d.flac"});
        // The lengths are in milliseconds: 125000 is 2:05. Nothing is given for d, so the tests
        // have an entry whose title and length are not known.
        window->TakeTags({Tagged("/m/a.mp3", {"Alpha Song", "Beta Band", "First", 2, 125000}),
                          Tagged("/m/b.mp3", {"Bravo", "alpha men", "First", 1, 61000}),
                          Tagged("/m/c.ogg", {"Charlie", "Beta Band", "Second", 1, 3600000})});
        // The playing state is set by hand, without a play. Index and file name must agree: row 1
        // is /m/b.mp3.
        DocOf(window->Editor()).intPlayIndex = 1;
        player->SetFileName("/m/b.mp3");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static TagResult Tagged(const char* path, MediaTags tags) {
        // Each answer carries the same stamp, {1, 1}; the test of the tag reader looks for it as
        // the stamp already held.
        return {path, {1, 1}, true, std::move(tags)};
    }

    // Asked for anew at each call, because the shown view changes when the details are switched on
    // or off.
    QAbstractItemView* View() const { return window->ShownPlaylistView(); }
    QModelIndex Cell(int row, int column = PlaylistColumn::File) const {
        return View()->model()->index(row, column);
    }
    std::string Text() const { return EntriesText(window->Editor().PlayList()); }
    // Reads the model of the shown view, so rows hidden by the filter are left out. Text() reads
    // the play list itself and includes them.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (int row = 0; row < View()->model()->rowCount(); ++row) {
            rows.push_back(Cell(row).data().toString().toStdString());
        }
        return rows;
    }
    // A column the view shows in sight: the path list shows only the file's.
    int SeenColumn() const {
        return View() == window->lstDetailsView ? PlaylistColumn::Title : PlaylistColumn::File;
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A real mouse event at the cell's centre, so the selection goes through the view's own
        // handling. The cell has to be in sight to have a rectangle to click.
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers,
                          View()->visualRect(Cell(row, SeenColumn())).center());
    }
    std::string Status() const { return window->lblStatus->text().toStdString(); }
};

// The same user actions in the path list and in the details view.
class BothViewsTest : public MusicListTest, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        MusicListTest::SetUp();
        // The test body runs once with false, in the path list, and once with true, in the details
        // view; the base SetUp must have made the window before its menu can be used.
        if (GetParam()) {
            window->mnuViewComponents[ViewItem::ShowDetails]->trigger();
        }
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(PathsAndDetails, BothViewsTest, ::testing::Bool());

TEST_P(BothViewsTest, ClicksKeysAndTheDeleteKeyActOnTheEntriesAsInEitherView) {
    EXPECT_EQ(View() == window->lstDetailsView, GetParam());
    EXPECT_TRUE(View()->isVisible());
    Click(0);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(Text(), "[/m/a.mp3] /m/b.mp3 [/m/c.ogg] /m/d.flac");

    View()->setFocus();
    // a and c are selected and go. That leaves nothing selected, and the selection passes to b,
    // which plays.
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(Text(), "[/m/b.mp3] /m/d.flac"); // the playing entry stays, selected
    window->mnuEditComponents[EditItem::Undo]->trigger();
    EXPECT_EQ(Text(), "[/m/a.mp3] /m/b.mp3 [/m/c.ogg] /m/d.flac");

    // A plain click drops c from the selection and puts the caret on row 0; two steps down reach
    // row 2, which Return plays.
    Click(0);
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(window->windowTitle(), "Listora [c.ogg]");
    EXPECT_EQ(Text(), "/m/a.mp3 /m/b.mp3 [/m/c.ogg] /m/d.flac");
}

TEST_P(BothViewsTest, DraggedEntriesMoveAndTheMarksShowWhereTheyBelong) {
    Click(0);
    const QRect target = View()->visualRect(Cell(2, SeenColumn()));
    // Each view packs its own drag data. The events hold a bare pointer to it, so it has to live
    // until both have been sent.
    const std::unique_ptr<QMimeData> data = GetParam() ? window->lstDetailsView->DraggedEntries()
                                                       : window->lstPlayListView->DraggedEntries();
    // The bottom edge of row 2 means the place after c, so a moves from row 0 to row 2.
    const QPoint at(target.center().x(), target.bottom());
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Enter is sent before the drop, as in a real drag, where the target first has to accept the
    // data.
    QApplication::sendEvent(View()->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View()->viewport(), &drop);
    EXPECT_EQ(Text(), "/m/b.mp3 /m/c.ogg [/m/a.mp3] /m/d.flac");

    // b plays, now at row 0: bold in every column, its picture in the mark's own column.
    const int markColumn = GetParam() ? PlaylistColumn::Playing : PlaylistColumn::File;
    const int otherColumn = GetParam() ? PlaylistColumn::File : PlaylistColumn::Playing;
    EXPECT_TRUE(Cell(0, PlaylistColumn::Title).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(Cell(0, markColumn).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(Cell(0, otherColumn).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(Cell(1, markColumn).data(Qt::DecorationRole).isNull());

    // The test counts on none of these paths existing. Row 3 is then read in the Artist column, to
    // show that the grey and the tip are not limited to the file's column.
    window->MissingFiles().Start({"/m/a.mp3", "/m/b.mp3", "/m/c.ogg", "/m/d.flac"});
    window->MissingFiles().WaitForDone();
    EXPECT_EQ(Cell(3, PlaylistColumn::Artist).data(Qt::ToolTipRole).toString(), "File not found");
    EXPECT_FALSE(Cell(3, PlaylistColumn::Artist).data(Qt::ForegroundRole).isNull());
}

TEST_F(MusicListTest, TheDetailsViewShowsTheColumnsOfEachSongAndItsHeaderHidesThem) {
    // Put straight into the list, past the editor's commands: an address, and an entry that brings
    // its own title and a length of "200" seconds, shown as 3:20.
    ListOf(window->Editor()).AddItem("http://radio.example/live");
    ListOf(window->Editor())
        .AddItem("/m/e.mp3", std::make_unique<EntryInfo>(EntryInfo{"From The List", "200", ""}));
    window->mnuViewComponents[ViewItem::ShowDetails]->trigger();
    ASSERT_EQ(View(), window->lstDetailsView);
    EXPECT_FALSE(window->lstPlayListView->isVisible());

    QHeaderView* header = window->lstDetailsView->header();
    QStringList captions;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Goes by visual position and turns it into the logical column, so the captions are
        // compared in the order the user sees. The first, empty one belongs to the column of the
        // playing mark.
        captions
            << View()->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    }
    EXPECT_EQ(captions, QStringList({"", "#", "Title", "Artist", "Album", "Length", "File"}));

    // Reads the cells by column name, which does not depend on how the header is arranged.
    const auto row = [this](int r) {
        QStringList cells;
        for (int column : {PlaylistColumn::Number, PlaylistColumn::Title, PlaylistColumn::Artist,
                           PlaylistColumn::Album, PlaylistColumn::Length, PlaylistColumn::File}) {
            cells << Cell(r, column).data().toString();
        }
        return cells;
    };
    // The first cell is the place in the list, not the 2 from the song's tags.
    EXPECT_EQ(row(0), QStringList({"1", "Alpha Song", "Beta Band", "First", "2:05", "/m/a.mp3"}));
    EXPECT_EQ(row(2), QStringList({"3", "Charlie", "Beta Band", "Second", "1:00:00", "/m/c.ogg"}));
    // Without tags the title falls back to the file name less its folder and extension; an
    // address, as in row 4, is shown whole.
    EXPECT_EQ(row(3), QStringList({"4", "d", "", "", "", "/m/d.flac"}));
    EXPECT_EQ(row(4), QStringList({"5", "http://radio.example/live", "", "", "",
                                   "http://radio.example/live"}));
    EXPECT_EQ(row(5), QStringList({"6", "From The List", "", "", "3:20", "/m/e.mp3"}));
    EXPECT_EQ(Cell(0, PlaylistColumn::Length).data(Qt::ToolTipRole).toString(),
              "/m/a.mp3\nTitle: Alpha Song\nArtist: Beta Band\nAlbum: First\nLength: 2:05");

    // The header's menu: unchecking Artist hides it; the last column shown cannot go.
    std::unique_ptr<QMenu> menu = window->lstDetailsView->HeaderMenu();
    ASSERT_EQ(menu->actions().size(), 7);
    QAction* artist = menu->actions().at(3);
    EXPECT_EQ(artist->text(), "Artist");
    artist->trigger();
    EXPECT_TRUE(header->isSectionHidden(PlaylistColumn::Artist));
    // Leaves Title as the sole visible section, to reach the case where its menu item must be
    // disabled.
    for (int column = 0; column < PlaylistColumn::ColumnCount; ++column) {
        header->setSectionHidden(column, column != PlaylistColumn::Title);
    }
    // Built again after the sections changed, so that its items tell the present state.
    menu = window->lstDetailsView->HeaderMenu();
    EXPECT_FALSE(menu->actions().at(2)->isEnabled()); // Title, the only one left
    EXPECT_TRUE(menu->actions().at(3)->isEnabled());
}

TEST_F(MusicListTest, TheChosenViewAndItsColumnsComeBackAtTheNextStart) {
    window->Load("");
    window->mnuViewComponents[ViewItem::ShowDetails]->trigger();
    QHeaderView* header = window->lstDetailsView->header();
    header->setSectionHidden(PlaylistColumn::Album, true);
    // moveSection works on visual positions, so the logical column is translated first. Length
    // goes to place 1, right after the first section.
    header->moveSection(header->visualIndex(PlaylistColumn::Length), 1);
    header->resizeSection(PlaylistColumn::Title, 333);
    ASSERT_TRUE(window->CloseProg());
    // A copy, because Make sets up a new window and the values are then put back by hand, as if
    // read at the next start.
    const std::map<std::string, std::string> stored = settings->values;
    EXPECT_EQ(stored.at("ShowDetails"), "True");

    Make(PathStyle::Posix);
    settings->values = stored;
    window->Load("");
    EXPECT_TRUE(window->mnuViewComponents[ViewItem::ShowDetails]->isChecked());
    EXPECT_EQ(View(), window->lstDetailsView);
    header = window->lstDetailsView->header();
    EXPECT_TRUE(header->isSectionHidden(PlaylistColumn::Album));
    EXPECT_EQ(header->visualIndex(PlaylistColumn::Length), 1);
    EXPECT_EQ(header->sectionSize(PlaylistColumn::Title), 333);

    // Columns stored by something else are refused whole, and the view still shows.
    Make(PathStyle::Posix);
    settings->values = stored;
    settings->values["DetailsColumns"] = "bm90IGEgaGVhZGVy";
    window->Load("");
    // A layout that cannot be restored leaves all columns visible and raises no message box.
    EXPECT_EQ(window->lstDetailsView->header()->hiddenSectionCount(), 0);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(MusicListTest, TheFilterNarrowsToEveryWordPlaysOnEnterAndEscapeShowsAllAgain) {
    Click(3); // d is selected, and will be hidden
    QTest::keyClick(window.get(), Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(window->txtFilter->isVisible());
    EXPECT_TRUE(window->txtFilter->hasFocus());

    // "band" is found in the artist Beta Band of a and c; no path contains it.
    QTest::keyClicks(window->txtFilter, "band");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"/m/a.mp3", "/m/c.ogg"}));
    EXPECT_EQ(Text(), "/m/a.mp3 /m/b.mp3 /m/c.ogg /m/d.flac"); // hidden, so unselected
    // Typed on to the text already there, giving "band ALPHA". Both words must match, in whichever
    // fields: a has Beta Band and Alpha Song, while b has "alpha men" but no band.
    QTest::keyClicks(window->txtFilter, " ALPHA");             // artist of b, title of a
    EXPECT_EQ(Shown(), std::vector<std::string>{"/m/a.mp3"});
    window->txtFilter->setText("first m/b");
    EXPECT_EQ(Shown(), std::vector<std::string>{"/m/b.mp3"}); // album and path
    // Found in Beta Band for a and c and in "alpha men" for b; d has no tags, and its path holds
    // no e.
    window->txtFilter->setText("e");
    EXPECT_EQ(Shown().size(), 3u); // wider again: every entry is looked at anew

    // Return in the filter box plays the first row shown, a, and selects it.
    QTest::keyClick(window->txtFilter, Qt::Key_Return);
    EXPECT_EQ(window->windowTitle(), "Listora [a.mp3]");
    EXPECT_EQ(Text(), "[/m/a.mp3] /m/b.mp3 /m/c.ogg /m/d.flac");

    // Escape closes the box and brings all four rows back, keeps the selection made meanwhile, and
    // hands the focus to the list.
    QTest::keyClick(window->txtFilter, Qt::Key_Escape);
    EXPECT_FALSE(window->txtFilter->isVisible());
    EXPECT_EQ(Shown().size(), 4u);
    EXPECT_EQ(Text(), "[/m/a.mp3] /m/b.mp3 /m/c.ogg /m/d.flac");
    EXPECT_TRUE(View()->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_TRUE(View()->hasFocus());
}

TEST_F(MusicListTest, CommandsWhileFilteredActOnTheSelectionShownAndUndoInTheWholeList) {
    // c has no "first" in it, so the filter hides it and its selection is dropped.
    window->Editor().Selection().Selected(2, true);
    window->mnuEditComponents[EditItem::FindInList]->trigger();
    window->txtFilter->setText("first");
    ASSERT_EQ(Shown(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    Click(0);
    window->Editor().Selection().Selected(3, true); // as a play selects a hidden entry

    // Both a and the hidden d are selected at this point, but a alone goes: a command must not
    // touch a row the user cannot see. The playing b is then selected, as after other removals.
    window->mnuEditComponents[EditItem::Remove]->trigger();
    EXPECT_EQ(Text(), "[/m/b.mp3] /m/c.ogg /m/d.flac");
    EXPECT_EQ(Shown(), std::vector<std::string>{"/m/b.mp3"});

    // The undo puts a back into the whole list while the filter stays on, so the view shows a and
    // b again, with a selected in both.
    window->mnuEditComponents[EditItem::Undo]->trigger();
    EXPECT_EQ(Text(), "[/m/a.mp3] /m/b.mp3 /m/c.ogg /m/d.flac");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_TRUE(View()->selectionModel()->isRowSelected(0, QModelIndex()));
}

TEST_F(MusicListTest, TheStatusLineCountsTheEntriesAndTheirLengthAndTheSelection) {
    // d has no length yet: the total is what is known, with a "+".
    EXPECT_EQ(Status(), "4 entries \u00b7 1:03:06+");
    Click(0);
    Click(1, Qt::ControlModifier);
    // The line is not updated within the click itself; handling the waiting events lets it catch
    // up.
    QApplication::processEvents();
    EXPECT_EQ(Status(), "4 entries \u00b7 1:03:06+  \u2014  2 selected \u00b7 3:06");

    // The 4000 ms of d bring the total to 1:03:10, and the "+" goes because no length is unknown
    // now. The new text comes a little later, so the test polls for it.
    window->TakeTags({Tagged("/m/d.flac", {"Delta", "", "", 0, 4000})});
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return Status() == "4 entries \u00b7 1:03:10  \u2014  2 selected \u00b7 3:06";
    })) << Status();

    const LengthTotal none{3, 0, true};
    // 13632000 ms are 13632 s, or 3:47:12. A single selected entry adds nothing to the line here.
    EXPECT_EQ(StatusLineText({1204, 13632000, false}, {1, 0, false}),
              "1,204 entries \u00b7 3:47:12");
    EXPECT_EQ(StatusLineText(none, {}), "3 entries"); // no length known at all
    EXPECT_EQ(StatusLineText({1, 65000, false}, {}), "1 entry \u00b7 1:05");
    EXPECT_EQ(StatusLineText({}, {}), "0 entries");
}

TEST_F(MusicListTest, SortByMenuAndCleanUpsChangeTheListAndSayWhatWent) {
    window->mnuSortByComponents[SortByItem::Artist]->trigger();
    // alpha men, then Beta Band by album (First, Second), then d without an artist.
    EXPECT_EQ(Text(), "/m/b.mp3 /m/a.mp3 /m/c.ogg /m/d.flac");
    EXPECT_EQ(player->FileName(), "/m/b.mp3");
    EXPECT_EQ(window->Editor().PlayingRow(), 0);
    // Turns the present order round instead of sorting again, so the playing entry goes from row 0
    // to row 3.
    window->mnuSortByComponents[SortByItem::Reverse]->trigger();
    EXPECT_EQ(Text(), "/m/d.flac /m/c.ogg /m/a.mp3 /m/b.mp3");
    EXPECT_EQ(window->Editor().PlayingRow(), 3);

    // Another spelling of /m/a.mp3, added at the end. The two count as duplicates, and the earlier
    // one stays.
    Fill({"/m/./a.mp3"});
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // As after Remove, the playing entry is the one selected.
    EXPECT_EQ(Text(), "/m/d.flac /m/c.ogg /m/a.mp3 [/m/b.mp3]");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Removed 1 duplicate");
    window->mnuEditComponents[EditItem::RemoveDuplicates]->trigger();
    EXPECT_EQ(window->statusBar()->currentMessage(), "No duplicates found");

    window->MissingFiles().Start({"/m/d.flac", "/m/c.ogg", "/m/a.mp3", "/m/b.mp3"});
    window->MissingFiles().WaitForDone();
    // Unlike Remove, this takes the playing entry too when its file is missing, so the list ends
    // up empty; one undo brings back all four.
    window->mnuEditComponents[EditItem::RemoveMissing]->trigger();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Removed 4 missing files");
    window->mnuEditComponents[EditItem::Undo]->trigger();
    EXPECT_EQ(window->Editor().PlayList().ListCount(), 4);
}

TEST_F(MusicListTest, TheReaderIsAskedForEachFileOnceAndItsAnswersShowAsTheyCome) {
    window->CheckMissingFiles();
    EXPECT_TRUE(tags->reads.empty()); // asked once the check for missing files has answered
    window->MissingFiles().WaitForDone();
    ASSERT_EQ(tags->reads.size(), 1u);
    const std::vector<TagRequest>& first = tags->reads[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].path, "/m/a.mp3");
    EXPECT_EQ(first[0].known, (FileStamp{1, 1})); // answered before: read only if it changed
    EXPECT_EQ(first[3].path, "/m/d.flac");
    // Nothing has been read for d yet, so its stamp is the default one.
    EXPECT_EQ(first[3].known, FileStamp{});

    // Plays the reader's part and hands in an answer, which must show in the view without asking
    // again.
    tags->Deliver({Tagged("/m/d.flac", {"Delta", "Dee", "", 0, 1000})});
    window->mnuViewComponents[ViewItem::ShowDetails]->trigger();
    EXPECT_EQ(Cell(3, PlaylistColumn::Title).data().toString(), "Delta");
    EXPECT_EQ(Cell(3, PlaylistColumn::Artist).data().toString(), "Dee");

    // A drop asks only for the new file, an undo for nothing; http:// is no file.
    window->Editor().AddDropped({"/m/e.mp3", "http://radio.example/live"});
    window->MissingFiles().WaitForDone();
    ASSERT_EQ(tags->reads.size(), 2u);
    ASSERT_EQ(tags->reads[1].size(), 1u);
    EXPECT_EQ(tags->reads[1][0].path, "/m/e.mp3");
    window->mnuEditComponents[EditItem::Undo]->trigger();
    window->MissingFiles().WaitForDone();
    EXPECT_EQ(tags->reads.size(), 2u);

    // Opened (or saved) again: every file is looked at again, with the stamps held.
    const std::string mix = MakeTempDir("music").toStdString() + "/mix.m3u";
    // The stream is a temporary, closed at the end of this statement, so the play list is complete
    // on disk before it is opened.
    std::ofstream(mix) << "/m/a.mp3\n/m/b.mp3\n/m/c.ogg\n/m/d.flac\n";
    dialog->answers = {mix};
    // Marked as unchanged, so that Open finds no edits to ask about.
    DocOf(window->Editor()).boolChanged = false;
    window->mnuFileComponents[FileItem::Open]->trigger();
    window->MissingFiles().WaitForDone();
    ASSERT_EQ(tags->reads.size(), 3u);
    EXPECT_EQ(tags->reads[2].size(), 4u);
    // The stamp delivered for d above is still held although opening replaced the entries: it
    // belongs to the file and not to a row.
    EXPECT_EQ(tags->reads[2][3].known, (FileStamp{1, 1}));
}

TEST_F(MusicListTest, TypingInTheDetailsViewGoesToTheSongByItsTitle) {
    window->mnuViewComponents[ViewItem::ShowDetails]->trigger();
    View()->setFocus();
    Click(0);
    QTest::keyClicks(View(), "ch");
    EXPECT_EQ(Text(), "/m/a.mp3 /m/b.mp3 [/m/c.ogg] /m/d.flac"); // "Charlie", not a path
    // Longer than the time in which keys are joined into one search, so the next letter starts a
    // new one instead of making "chb".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // The search goes on from c: d does not match, then it wraps to the top, passes Alpha Song and
    // stops at Bravo.
    QTest::keyClicks(View(), "b");
    EXPECT_EQ(Text(), "/m/a.mp3 [/m/b.mp3] /m/c.ogg /m/d.flac"); // "Bravo", wrapping round
}
