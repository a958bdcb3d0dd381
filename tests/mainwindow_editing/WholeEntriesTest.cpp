// The path list shows every entry whole, with a horizontal scroll bar where the window is too
// narrow for the longest.
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "RowWidths.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace listora;
using namespace listora::test;

namespace {

class WholeEntriesTest : public MainWindowTest {
protected:
    void SetUp() override {
        Make(PathStyle::Posix);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    PlaylistView* view() const { return window->lstPlayListView; }

    // Lets the view lay its rows out again, as it does before it draws.
    void Settle() const {
        QApplication::processEvents();
        view()->doItemsLayout();
    }

    // How much wider than its row the entry's text is drawn, bold as when it plays; not above
    // zero when the row shows it whole.
    int Overflow(int row) const {
        QFont bold = view()->font();
        bold.setBold(true);
        const QString text = view()->model()->index(row, 0).data().toString();
        return QFontMetrics(bold).horizontalAdvance(text) + view()->iconSize().width() -
               view()->visualRect(view()->model()->index(row, 0)).width();
    }

    int ScrollRange() const { return view()->horizontalScrollBar()->maximum(); }
};

const std::string kLong = "/music/" + std::string(40, 'W') + "/a very long folder name/" +
                          std::string(60, 'm') + "/the song at the end.mp3";
// Wide letters that are no ASCII, which the list lays out as it draws them.
std::string NonAscii() {
    std::string text = "/music/";
    for (int i = 0; i < 100; ++i) {
        text += "\xe6\x9b\xb2"; // a CJK ideograph, wider than most Latin letters
    }
    return text + "/x.mp3";
}

} // namespace

TEST_F(WholeEntriesTest, TheLongestEntryShowsWholeWithAScrollBarThatComesAndGoesWithIt) {
    Fill({"/a.mp3", "/b.mp3"});
    Settle();
    EXPECT_EQ(ScrollRange(), 0);

    // Among short ones, a long entry that is neither the first nor the last row.
    window->Editor().AddDropped({kLong, "/c.mp3"});
    Settle();
    EXPECT_LE(Overflow(2), 0);
    EXPECT_GT(ScrollRange(), 0);
    // The scroll bar reaches the end of the entry, and no further than the row.
    const int rowWidth = view()->visualRect(view()->model()->index(2, 0)).width();
    EXPECT_EQ(ScrollRange(), rowWidth - view()->viewport()->width());

    // Playing, it is drawn bold, and still whole.
    window->Editor().PlayEntryAt(2);
    Settle();
    EXPECT_LE(Overflow(2), 0);

    window->mnuEditComponents[EditItem::Undo]->trigger(); // the drop goes again
    Settle();
    EXPECT_EQ(window->Editor().PlayList().ListCount(), 2);
    EXPECT_EQ(ScrollRange(), 0);
}

TEST_F(WholeEntriesTest, EntriesThatAreNoAsciiShowWholeToo) {
    const std::string wide = NonAscii();
    Fill({"/a.mp3", wide.c_str(), "/b.mp3"});
    Settle();
    EXPECT_LE(Overflow(1), 0);
    EXPECT_GT(ScrollRange(), 0);
}

// A rebuild that gives a row a longer text, as a sort does, widens every row.
TEST_F(WholeEntriesTest, ARebuildThatMovesTheLongestEntryKeepsItWhole) {
    Fill({"/z.mp3", "/y.mp3", kLong.c_str()});
    Settle();
    window->Editor().SortSongs_Ascending();
    Settle();
    ASSERT_EQ(window->Editor().PlayList().List(0), kLong);
    EXPECT_LE(Overflow(0), 0);
    EXPECT_GT(ScrollRange(), 0);
}

// The widest row follows the rows through insertions, removals and changes, wherever they are.
TEST(RowWidths, TheWidestRowFollowsEveryChangeOfTheRows) {
    std::vector<float> rows;
    RowWidths widths([&rows](int row) { return rows.at(row); });
    const auto widest = [&rows] {
        return rows.empty()
                   ? -1
                   : static_cast<int>(std::max_element(rows.begin(), rows.end()) - rows.begin());
    };
    const auto insert = [&](int at, std::vector<float> added) {
        rows.insert(rows.begin() + at, added.begin(), added.end());
        widths.Inserted(at, at + static_cast<int>(added.size()) - 1);
    };
    const auto remove = [&](int first, int last) {
        widths.Removed(first, last);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
    };
    const std::function<void()> steps[] = {
        [&] {
            insert(0, {10, 30, 20});
        },
        [&] { insert(0, {5}); },  // before the widest: it moves down
        [&] { insert(4, {40}); }, // a new widest at the end
        [&] { remove(4, 4); },    // the widest goes: the next one takes over
        [&] { remove(0, 1); },    // before and including it
        [&] {
            rows[0] = 99;
            widths.Changed(0, 0);
        },
        [&] {
            rows[0] = 1;
            widths.Changed(0, 1);
        },
        [&] {
            rows = {3, 9, 4};
            widths.Reset(3);
        },
        [&] { remove(0, 2); },
    };
    int step = 0;
    for (const auto& change : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        change();
        EXPECT_EQ(widths.Widest(), widest());
        EXPECT_EQ(widths.WidestWidth(), rows.empty() ? 0.0F : rows[widest()]);
    }
}
