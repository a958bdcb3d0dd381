// The visible playlist follows every change of the list without losing the user's place.
#include "EditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QItemSelectionModel>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

using namespace listora;
using namespace listora::test;

namespace {

// Collects the model tester's complaints, which it reports as warnings.
QStringList g_modelFaults;

void RecordModelFault(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && message.contains(QLatin1String("FAIL!"))) {
        g_modelFaults << message;
    }
}

class ViewFollowsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        g_modelFaults.clear();
        previousHandler_ = qInstallMessageHandler(RecordModelFault);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            view()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void TearDown() override {
        tester_.reset();
        qInstallMessageHandler(previousHandler_);
        EXPECT_TRUE(g_modelFaults.isEmpty()) << g_modelFaults.join('\n').toStdString();
    }

    PlaylistView* view() const { return window->lstPlayListView; }

    void Show(int entries) {
        for (int i = 0; i < entries; ++i) {
            ListOf(window->Editor()).AddItem("/music/" + std::to_string(i) + ".mp3");
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    int FirstVisibleRow() const { return view()->indexAt(QPoint(2, 2)).row(); }

    // Whether the whole row is in sight.
    bool RowShown(int row) const {
        const QRect rect = view()->visualRect(view()->model()->index(row, 0));
        return rect.top() >= 0 && rect.bottom() < view()->viewport()->height();
    }

    // The first and last rows wholly in sight.
    std::pair<int, int> ShownRows() const {
        int first = FirstVisibleRow();
        if (!RowShown(first)) {
            ++first;
        }
        int last = first;
        while (RowShown(last + 1)) {
            ++last;
        }
        return {first, last};
    }

    void SelectOnly(int row) {
        ListSelection selection = window->Editor().Selection();
        for (const int selected : SelectedIndexes()) {
            selection.Selected(selected, false);
        }
        selection.Selected(row, true);
    }

    bool RowVisible(int row) const {
        const QRect rect = view()->visualRect(view()->model()->index(row, 0));
        return view()->viewport()->rect().contains(rect.center());
    }

    // The view shows the list's entries, selection marks and caret, row for row.
    void ExpectViewMatchesList() const {
        const EntryList& list = window->Editor().PlayList();
        const QAbstractItemModel* model = view()->model();
        ASSERT_EQ(model->rowCount(), list.ListCount());
        const QItemSelectionModel* selection = view()->selectionModel();
        for (int row = 0; row < list.ListCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            EXPECT_EQ(index.data().toString().toStdString(), list.List(row)) << row;
            EXPECT_EQ(selection->isSelected(index), list.Selected(row)) << row;
        }
        EXPECT_EQ(selection->currentIndex().row(), list.ListIndex());
    }

private:
    QtMessageHandler previousHandler_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

} // namespace

// Deep in a long list, the commands that leave the playing entry alone keep the rows the user
// looks at where they are, however much of the list they rebuild.
TEST_F(ViewFollowsTest, EditsDeepInALongListKeepTheFirstVisibleRow) {
    struct Case {
        const char* name;
        std::function<void(frmMain&)> command;
    };
    const Case cases[] = {
        {"Move Down", [](frmMain& w) { w.mnuEditComponents[10]->trigger(); }},
        {"Move Up", [](frmMain& w) { w.mnuEditComponents[0]->trigger(); }},
        {"Remove", [](frmMain& w) { w.mnuEditComponents[40]->trigger(); }},
    };
    Show(500);
    int16_t playing = 0;
    window->Editor().PlayFile(playing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int selected : SelectedIndexes()) {
            window->Editor().Selection().Selected(selected, false);
        }
        // An entry that stays in sight as it moves: one at the edge of the view brings the
        // next row into sight.
        window->Editor().Selection().Selected(484, true);
        view()->scrollTo(view()->model()->index(480, 0), QAbstractItemView::PositionAtTop);
        const int first = FirstVisibleRow();
        ASSERT_GE(first, 470);

        c.command(*window);
        QApplication::processEvents();
        EXPECT_EQ(FirstVisibleRow(), first);
        ExpectViewMatchesList();
    }
}

// Up and Down bring the moved entry into sight, scrolling no further than it takes: one row at
// the edge of the view, and just far enough for an entry out of sight. A move that moves nothing
// leaves the view alone.
TEST_F(ViewFollowsTest, MovesBringTheMovedEntriesIntoSightScrollingNoFurtherThanNeeded) {
    Show(500);
    const int up = 0;
    const int down = 10;
    const auto scrollTo = [&](int row) {
        view()->scrollTo(view()->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    };
    const auto move = [&](int item) {
        window->mnuEditComponents[item]->trigger();
        QApplication::processEvents();
    };

    scrollTo(200);
    auto [first, last] = ShownRows();
    SelectOnly(first);
    move(up);
    EXPECT_TRUE(RowShown(first - 1));
    EXPECT_EQ(ShownRows().first, first - 1);

    scrollTo(200);
    std::tie(first, last) = ShownRows();
    SelectOnly(last);
    move(down);
    EXPECT_TRUE(RowShown(last + 1));
    EXPECT_EQ(ShownRows().second, last + 1);

    // From the top of the list to an entry far below: it comes in at the bottom of the view.
    scrollTo(0);
    SelectOnly(300);
    move(up);
    EXPECT_EQ(window->Editor().PlayList().List(299), "/music/300.mp3");
    EXPECT_EQ(ShownRows().second, 299);

    // Nothing moves: the view stays where the user put it.
    scrollTo(100);
    const int before = FirstVisibleRow();
    SelectOnly(0);
    move(up);
    EXPECT_EQ(FirstVisibleRow(), before);
    ExpectViewMatchesList();
}

// Entries added by the Add dialog, a drop or the search come into sight, the last one surely.
TEST_F(ViewFollowsTest, AddedEntriesComeIntoSight) {
    struct Case {
        const char* name;
        std::function<void(frmMain&, test::FakeDialog&)> add;
    };
    const Case cases[] = {
        {"Add",
         [](frmMain& w, test::FakeDialog& files) {
             files.answers = {std::string("C:\\Music\0a.mp3\0b.mp3", 20)};
             w.mnuEditComponents[30]->trigger();
         }},
        {"drop",
         [](frmMain& w, test::FakeDialog&) {
             w.Editor().AddDropped({"C:\\d1.mp3", "C:\\d2.mp3"});
         }},
        {"search, nothing played",
         [](frmMain& w, test::FakeDialog&) {
             w.AddEntries({"C:\\found1.mp3", "C:\\found2.mp3"});
         }},
    };
    Show(500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view()->scrollToTop();
        QApplication::processEvents();
        const int count = window->Editor().PlayList().ListCount();
        c.add(*window, *dialog);
        QApplication::processEvents();
        ASSERT_EQ(window->Editor().PlayList().ListCount(), count + 2);
        EXPECT_TRUE(RowShown(count));
        EXPECT_TRUE(RowShown(count + 1));
        ExpectViewMatchesList();
    }
}

// Each new song brings its entry into sight, wherever the user scrolled to before.
TEST_F(ViewFollowsTest, TheEntryThatStartsPlayingComesIntoView) {
    Show(500);
    window->LoopSongs();
    int16_t index = 300;
    window->Editor().PlayFile(index);
    EXPECT_TRUE(RowVisible(300));
    view()->scrollToTop();
    ASSERT_FALSE(RowVisible(301));

    emit player->EndOfStream(0);
    QApplication::processEvents();
    EXPECT_EQ(player->FileName(), "/music/301.mp3");
    EXPECT_TRUE(RowVisible(301));
    ExpectViewMatchesList();
}

// Single changes, batches and rebuilds all leave the view showing exactly the list, and the
// model reports them in a way every view can follow.
TEST_F(ViewFollowsTest, EveryKindOfChangeLeavesTheViewShowingTheList) {
    Show(20);
    EntryList& list = ListOf(window->Editor());
    const std::function<void()> steps[] = {
        [&] { list.AddItem("/music/front.mp3", 0); },
        [&] { list.Selected(3, true); },
        [&] { list.RemoveItem(5); },
        [&] { window->mnuEditComponents[10]->trigger(); }, // Move Down
        [&] { window->mnuEditComponents[40]->trigger(); }, // Remove
        [&] { window->Editor().SortSongs_Descending(); },
        [&] {
            const PlaylistModel::Batch batch(*static_cast<PlaylistModel*>(view()->model()));
            list.RemoveItem(0);
            list.AddItem("/music/a.mp3", 2);
            list.AddItem("/music/b.mp3");
            list.Selected(4, true);
        },
        [&] { window->Editor().RandomizeSongs(); },
        [&] { list.Clear(); },
        [&] { list.AddItem("/music/only.mp3"); },
    };
    int step = 0;
    for (const auto& change : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        change();
        ExpectViewMatchesList();
    }
}

// After a move or a removal the keys go on from where the user was, not from the top.
TEST_F(ViewFollowsTest, KeysGoOnFromTheEditedEntry) {
    Show(50);
    view()->setFocus();
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(view(), pressed);
        return SelectedIndexes();
    };
    const auto command = [&](int item) {
        window->mnuEditComponents[item]->trigger();
        QApplication::processEvents();
    };
    view()->setCurrentIndex(view()->model()->index(20, 0));
    command(EditItem::Down); // the entry is now the 22nd
    ASSERT_EQ(window->Editor().PlayList().List(21), "/music/20.mp3");
    EXPECT_EQ(key(Qt::Key_Up), std::vector<int>{20});
    EXPECT_EQ(key(Qt::Key_Down), std::vector<int>{21});

    command(EditItem::Remove); // the 23rd entry takes the place of the 22nd
    ASSERT_EQ(window->Editor().PlayList().List(21), "/music/22.mp3");
    EXPECT_EQ(key(Qt::Key_Down), std::vector<int>{22});
    ExpectViewMatchesList();
}
