/*
 * Checks what the search window keeps and what it gives up between openings. Esc and the Close
 * button only hide it, so the next DoSearch shows the same fields and results; closing from the
 * title bar unloads it, and the next DoSearch loads it afresh from the default folder. The other
 * tests cover the Enter key and the topmost state, which moves from the main window to the search
 * window while that is shown. The work on the open window is passed to RunDoSearch, which runs it
 * during DoSearch.
 */
#include "FolderList.h"
#include "ResultList.h"
#include "SearchWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace listora::test {
namespace {

// Reads the window flag, not the real stacking on the screen.
bool TopMost(const QWidget& widget) {
    return widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST_F(SearchWindowTest, EscHidesTheWindowAndTheNextDoSearchShowsItAsItWas) {
    TempTree tree("esc");
    tree.File("song.mp3");
    tree.Folder("other");
    Make();
    // Must come before the first DoSearch, since loading takes the folder from here.
    main.editor.SetDefaultDir(tree.Root());

    RunDoSearch([&] {
        window->txtFileName->setText("*.mp3");
        window->cmdSearch->click();
        // A finished search leaves the label empty, so text is planted to see that hiding clears
        // it.
        window->lblCurrDir->setText("left over");
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(window->lblCurrDir->text().isEmpty());

    // The loading does not run again: the default folder's change is not followed.
    main.editor.SetDefaultDir(tree.Path("other/"));
    RunDoSearch([&] {
        // The field shows the folder without the closing slash that the tree's path has.
        EXPECT_EQ(window->txtDirectory->text().toStdString() + "/", tree.Root());
        EXPECT_EQ(window->txtFileName->text(), "*.mp3");
        EXPECT_EQ(window->lstResult->Count(), 1);
        EXPECT_TRUE(window->cmdAddAll->isEnabled());
        EXPECT_TRUE(window->chkSubFolder->isChecked());
        window->cmdClose->click();
    });
}

TEST_F(SearchWindowTest, ClosingFromTheTitleBarUnloadsAndTheNextDoSearchLoadsAgain) {
    TempTree tree("unload");
    tree.File("song.mp3");
    tree.Folder("other");
    Make();
    main.editor.SetDefaultDir(tree.Root());
    RunDoSearch([&] {
        window->txtFileName->setText("*.mp3");
        window->cmdSearch->click();
        // Unloads the form's contents but not the object: the same window pointer serves the next
        // DoSearch.
        window->close();
    });

    main.editor.SetDefaultDir(tree.Path("other/"));
    RunDoSearch([&] {
        EXPECT_EQ(window->txtDirectory->text().toStdString() + "/", tree.Path("other/"));
        EXPECT_TRUE(window->txtFileName->text().isEmpty());
        EXPECT_EQ(window->lstResult->Count(), 0);
        EXPECT_FALSE(window->cmdAddAll->isEnabled());
        EXPECT_TRUE(window->chkSubFolder->isChecked());
        window->close();
    });
}

TEST_F(SearchWindowTest, EnterReachesTheSearchButtonFromAnyControl) {
    TempTree tree("enter");
    tree.File("song.mp3");
    Load(tree.Root());
    window->show();
    window->txtFileName->setText("*.mp3");

    // The add button comes last because it is enabled only after a search with a hit. Enter on it
    // must search, not add.
    for (QWidget* focus :
         {static_cast<QWidget*>(window->txtFileName), static_cast<QWidget*>(window->lstResult),
          static_cast<QWidget*>(window->cmdAddAll)}) {
        boxes->shown.clear();
        QTest::keyClick(focus, Qt::Key_Return);
        ASSERT_EQ(boxes->shown.size(), 1u) << focus->metaObject()->className();
        EXPECT_EQ(boxes->shown[0].text, "Found 1 files matching your search criteria.");
    }
}

TEST_F(SearchWindowTest, TheWindowTakesTheTopmostStateWhileShownAndGivesItBack) {
    TempTree tree("topmost");
    main.alwaysOnTop = true;
    main.window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Make();
    main.editor.SetDefaultDir(tree.Root());

    const auto expectTaken = [&] {
        EXPECT_FALSE(TopMost(main.window));
        EXPECT_TRUE(TopMost(*window));
        EXPECT_TRUE(window->OnTopTaken());
    };
    const auto expectGivenBack = [&] {
        EXPECT_TRUE(TopMost(main.window));
        EXPECT_FALSE(TopMost(*window));
        EXPECT_FALSE(window->OnTopTaken());
    };
    RunDoSearch([&] {
        expectTaken();
        window->cmdClose->click();
    });
    expectGivenBack();
    // The second round leaves by unloading instead of hiding; both ways have to return the topmost
    // state.
    RunDoSearch([&] {
        expectTaken();
        window->close();
    });
    expectGivenBack();
}

TEST_F(SearchWindowTest, WithoutAlwaysOnTopNoWindowChangesItsStacking) {
    TempTree tree("nottopmost");
    Make();
    main.editor.SetDefaultDir(tree.Root());

    // The first opening loads the window, the second shows it already loaded.
    for (int opening = 0; opening < 2; ++opening) {
        RunDoSearch([&] {
            EXPECT_FALSE(TopMost(main.window));
            EXPECT_FALSE(TopMost(*window));
            window->cmdClose->click();
        });
    }
    EXPECT_FALSE(TopMost(main.window));
}

} // namespace
} // namespace listora::test
