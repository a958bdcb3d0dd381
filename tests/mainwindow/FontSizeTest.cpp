// The windows at the font sizes users set, 8 to 14 points: every label shows its whole text, the
// controls of the main window's top stand one below the other, the About window shows its whole
// description and the search window its labels and buttons. Each window is also written as a
// picture to look at.
#include "AppFontSize.h"
#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "frmAbout.h"
#include "frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <string>

using namespace listora;
using namespace listora::test;

namespace {

// Where the pictures go: the build's folder for them, named by the window and the size.
void WritePicture(QWidget& window, const QString& name) {
    const QDir folder(QStringLiteral(LISTORA_SCREENSHOTS));
    QDir().mkpath(folder.path());
    EXPECT_TRUE(window.grab().save(folder.filePath(name + QStringLiteral(".png"))));
}

// A label shows its whole text: a wrapped one in its height, any other in its width and height.
void ExpectWhole(const QLabel* label) {
    SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
    if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        return;
    }
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GE(label->height(), label->fontMetrics().height());
}

class FontSizeTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {}
};

} // namespace

TEST_P(FontSizeTest, TheMainWindowsLabelsAndBoxesShowWholeOneBelowTheOther) {
    const AppFontSize size(GetParam());
    Make(PathStyle::Posix);
    window->Load("");
    ListOf(window->Editor()).AddItem("/home/listener/Music/Artist/Album/01 A Song.mp3");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The window may widen for its menu bar; the list and the box then take the width.
    const QWidget* inside = window->centralWidget();
    const auto laidOut = [&] {
        const QRect list = window->lstPlayListView->geometry();
        return std::abs(inside->width() - (list.right() + 1) - list.x()) <= 1;
    };
    EXPECT_TRUE(QTest::qWaitFor(laidOut, 2000));
    WritePicture(*window, QStringLiteral("main-%1pt").arg(GetParam()));

    for (const QLabel* label : {window->lblFileName, window->Label1}) {
        ExpectWhole(label);
    }
    // The menu bar shows every menu, none behind an overflow arrow.
    const QMenuBar* bar = window->menuBar();
    for (QAction* menu : bar->actions()) {
        SCOPED_TRACE(menu->text().toStdString());
        const QRect item = bar->actionGeometry(menu);
        EXPECT_TRUE(item.isValid() && bar->rect().contains(item));
    }
    EXPECT_GE(window->txtFileName->height(), window->txtFileName->sizeHint().height());
    // Toolbar, "File Name:", its box, "Media Files Included :", the list: each below the last.
    const QWidget* column[] = {window->tbrToolBar, window->lblFileName, window->txtFileName,
                               window->Label1, window->lstPlayListView};
    for (size_t i = 1; i < std::size(column); ++i) {
        SCOPED_TRACE(column[i]->metaObject()->className());
        const int above = column[i - 1] == window->lblFileName || column[i - 1] == window->Label1
                              ? column[i - 1]->y() + column[i - 1]->fontMetrics().height()
                              : column[i - 1]->geometry().bottom() + 1;
        EXPECT_GE(column[i]->y(), above);
    }
    EXPECT_GE(window->lstPlayListView->height(),
              3 * window->lstPlayListView->fontMetrics().height());
}

TEST_P(FontSizeTest, TheAboutWindowShowsItsWholeText) {
    const AppFontSize size(GetParam());
    Make(PathStyle::Posix);
    frmAbout about(*window, window.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    WritePicture(about, QStringLiteral("about-%1pt").arg(GetParam()));
    for (const QLabel* label : {about.lblTitle, about.lblVersion, about.lblDescription}) {
        ExpectWhole(label);
        EXPECT_TRUE(about.rect().contains(label->geometry()));
    }
    const QFontMetrics button = about.cmdOK->fontMetrics();
    EXPECT_GE(about.cmdOK->width(), button.horizontalAdvance(about.cmdOK->text()) + 8);
    EXPECT_GE(about.cmdOK->height(), button.height() + 4);
    EXPECT_TRUE(about.rect().contains(about.cmdOK->geometry()));
    // The description ends above the rule over the button.
    EXPECT_LE(about.lblDescription->geometry().bottom(), about.Line1[1]->y());
    about.close();
}

TEST_P(FontSizeTest, TheSearchWindowsLabelsAndButtonsShowWhole) {
    const AppFontSize size(GetParam());
    Make(PathStyle::Posix);
    frmSearch search(*window, PathStyle::Posix);
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    WritePicture(search, QStringLiteral("search-%1pt").arg(GetParam()));
    for (const QLabel* label : {search.lblPath, search.lblDirectory, search.lblDrive,
                                search.lblFileName, search.lblResults}) {
        ExpectWhole(label);
        EXPECT_TRUE(search.rect().contains(label->geometry()));
    }
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             search.chkSubFolder, search.cmdAddSelected, search.cmdSearch, search.cmdAddAll,
             search.cmdClose}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->height(), button->fontMetrics().height());
        EXPECT_TRUE(search.rect().contains(button->geometry()));
    }
    search.close();
}

INSTANTIATE_TEST_SUITE_P(Points, FontSizeTest, ::testing::Values(8, 11, 14),
                         [](const ::testing::TestParamInfo<int>& points) {
                             return std::to_string(points.param) + "pt";
                         });
