#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QMenu>
#include <QTest>

using namespace listora;
using namespace listora::test;

TEST_F(MainWindowTest, RightPressShowsThePopUpWithSelectionItemsEnabledBySelection) {
    Fill({"C:\\a.mp3", "C:\\b.mp3"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PlaylistView* view = window->lstPlayListView;
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    const auto enabled = [&] {
        std::vector<bool> out;
        for (int index : {0, 10, 20, 30}) {
            out.push_back(window->mnuPopUpComponents[index]->isEnabled());
        }
        return out;
    };

    QTest::mousePress(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_TRUE(window->mnuPopUp->isVisible());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(window->lstPlayList.SelCount(), 0); // the press selects nothing
    window->mnuPopUp->hide();

    window->lstPlayList.Selected(0, true);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{0});
    window->mnuPopUp->hide();

    window->mnuPopUp->hide();
    QTest::mousePress(view->viewport(), Qt::MiddleButton, {}, second);
    EXPECT_FALSE(window->mnuPopUp->isVisible());
}
