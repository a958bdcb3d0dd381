/*
 * Checks the marks a list row can carry: bold with a picture while its entry plays, and greyed
 * with a tip when its file cannot be read. The fixture reads them through the model's roles, as
 * the view does when it draws. The answers about missing files arrive in the background, so
 * WaitForDone must be called before a row is looked at. The last test calls the path check
 * directly, without a window.
 */
#include "MainWindowFixture.h"
#include "MissingFiles.h"
#include "PlaylistView.h"
#include "TestEnv.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QTest>

#include <cstdio>
#include <string>

using namespace listora;
using namespace listora::test;

namespace {

class EntryMarksTest : public MainWindowTest {
protected:
    QVariant Data(int row, int role) const {
        const QAbstractItemModel* model = window->lstPlayListView->model();
        return model->data(model->index(row, 0), role);
    }

    // The rows drawn bold with a picture.
    std::vector<int> PlayingRows() const {
        // Collects each marked row instead of stopping at the first, so an old mark left behind
        // after a move shows up as a second element and fails the comparison.
        std::vector<int> rows;
        for (int row = 0; row < window->Editor().PlayList().ListCount(); ++row) {
            const bool bold = Data(row, Qt::FontRole).value<QFont>().bold();
            const bool picture = !Data(row, Qt::DecorationRole).value<QIcon>().isNull();
            // Font and picture are answered through separate roles and could drift apart. The
            // check does not end the loop, and it prints the row that disagrees.
            EXPECT_EQ(bold, picture) << row;
            if (bold) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    bool Greyed(int row) const {
        // True when the row has both a colour of its own and the tip; a model that sets no colour
        // returns an invalid QVariant here.
        return Data(row, Qt::ForegroundRole).isValid() &&
               Data(row, Qt::ToolTipRole).toString() == "File not found";
    }

    // Another window takes the focus, then the main window gets it back.
    void Refocus() {
        QWidget other;
        other.show();
        other.activateWindow();
        // The other window must really be active before the main window asks for the focus, or
        // there would be no change of activation to react to. A failed ASSERT leaves this helper
        // but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->MissingFiles().WaitForDone();
    }
};

} // namespace

TEST_F(EntryMarksTest, ThePlayingEntryIsMarkedWhereverItGoes) {
    Fill({"c", "a", "b"});
    EXPECT_TRUE(PlayingRows().empty());
    int16_t first = 0;
    window->Editor().PlayFile(first);
    EXPECT_EQ(PlayingRows(), std::vector<int>{0});

    window->mnuEditComponents[10]->trigger(); // Down: c goes below a
    EXPECT_EQ(PlayingRows(), std::vector<int>{1});
    window->mnuSortComponents[0]->trigger(); // a b c, and a plays
    ASSERT_EQ(player->FileName(), "a");
    EXPECT_EQ(PlayingRows(), std::vector<int>{0});
    // The undos bring back the order of the list but leave the player on a, so the mark has to be
    // found anew: row 0 in a c b, then row 1 in c a b.
    window->mnuEditComponents[90]->trigger(); // undone: a c b, a still playing
    EXPECT_EQ(PlayingRows(), std::vector<int>{0});
    window->mnuEditComponents[90]->trigger(); // c a b
    EXPECT_EQ(PlayingRows(), std::vector<int>{1});

    window->Editor().Selection().Selected(1, true);
    window->mnuEditComponents[70]->trigger(); // Clear empties the player
    // The three entries come back, but the player stays empty, so no row may be marked.
    window->mnuEditComponents[90]->trigger();
    EXPECT_EQ(window->Editor().PlayList().ListCount(), 3);
    EXPECT_TRUE(PlayingRows().empty());
}

TEST_F(EntryMarksTest, AnEntryThatFailedToPlayIsNoLongerMarkedPlaying) {
    Fill({"a", "b"});
    int16_t second = 1;
    window->Editor().PlayFile(second);
    ASSERT_EQ(PlayingRows(), std::vector<int>{1});

    player->Fail("Could not determine type of stream.");
    // Asserted, because the next line reads element 0.
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_EQ(boxes->shown[0].title, "Play Error");
    EXPECT_TRUE(PlayingRows().empty());

    window->Editor().PlayFile(second); // played again, it is marked again
    EXPECT_EQ(PlayingRows(), std::vector<int>{1});
}

TEST_F(EntryMarksTest, AMissingFileIsGreyedOnceTheWindowComesBack) {
    Make(PathStyle::Posix);
    const std::string folder = MakeTempDir("marks").toStdString();
    for (const char* name : {"/a.mp3", "/b.mp3"}) {
        QFile file(QString::fromStdString(folder + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The rows follow the order of the drop: 0 and 1 exist, 2 is an address, 3 a relative name,
    // and 4 a full path with no file behind it.
    emit window->lstPlayListView->Signals()->FilesDropped(
        {folder + "/a.mp3", folder + "/b.mp3", "http://radio.example/live.mp3", "relative.mp3",
         folder + "/never-there.mp3"});
    window->MissingFiles().WaitForDone();
    EXPECT_FALSE(Greyed(0));
    EXPECT_FALSE(Greyed(1));
    EXPECT_FALSE(Greyed(2)); // addresses and relative names are not looked at
    EXPECT_FALSE(Greyed(3));
    EXPECT_TRUE(Greyed(4));

    // The file goes behind the window's back; row 1 is expected to turn grey after the focus has
    // left and come back.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "/b.mp3")));
    Refocus();
    EXPECT_FALSE(Greyed(0));
    EXPECT_TRUE(Greyed(1));

    PlaylistView* view = window->lstPlayListView;
    // The tip is chosen by the point under the mouse, so the centre of the row's rectangle picks
    // the entry.
    view->ShowListItemTip(view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_EQ(view->toolTip(), "File not found");
    view->ShowListItemTip(view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(view->toolTip().toStdString(), folder + "/a.mp3");
}

TEST(MissingFileTest, OnlyFullLocalPathsThatCannotBeReadAreMissing) {
    const std::string folder = MakeTempDir("missing").toStdString();
    QFile file(QString::fromStdString(folder + "/here.mp3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(IsMissingFile(folder + "/here.mp3", PathStyle::Posix));
    EXPECT_TRUE(IsMissingFile(folder + "/gone.mp3", PathStyle::Posix));
    EXPECT_FALSE(IsMissingFile("https://example.org/a.mp3", PathStyle::Posix));
    EXPECT_FALSE(IsMissingFile("gone.mp3", PathStyle::Posix));
    EXPECT_TRUE(IsMissingFile("C:\\gone.mp3", PathStyle::Windows));
    // A name that is not UTF-8 is looked up by its very bytes.
    QFile latin1(QString::fromStdString(folder + "/x.mp3"));
    ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
    // QString would decode these bytes as UTF-8 and lose them, so the file is created under a
    // plain name and renamed through the C library, which passes the bytes on as they are.
    ASSERT_EQ(std::rename((folder + "/x.mp3").c_str(), (folder + "/\xE6\xF8\xE5.mp3").c_str()), 0);
    EXPECT_FALSE(IsMissingFile(folder + "/\xE6\xF8\xE5.mp3", PathStyle::Posix));
    // One byte shorter than the real name: a lookup that was loose about undecodable bytes could
    // still find the file.
    EXPECT_TRUE(IsMissingFile(folder + "/\xE6\xF8.mp3", PathStyle::Posix));
}
