/*
 * Acts on a search window through the fixture's helpers and checks what its controls, the fake
 * message boxes and its own state then hold. Tests bring the window up in stages: some only make
 * it, some also load it at a folder, and others show it as well and act as the user would. Volumes
 * of a test's own go to Make, which then comes before Load, so that the drive list is in place
 * when a folder is opened. Folders are real ones in a TempTree, and removing one midway is how a
 * test brings about a "path not found" error.
 */
#include "DriveList.h"
#include "FolderList.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "SearchWindowFixture.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

namespace listora::test {
namespace {

// Labels and buttons, check boxes included, give their text with the access key's ampersand still
// in it. Other widgets give an empty string, which the layout test treats the same as a label that
// has no text yet.
QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return QString();
}

TEST_F(SearchWindowTest, ControlsHaveTheirCaptionsPlacesAndDesignStates) {
    Make();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    // Places and sizes are in twips, 1440 to the inch. At 96 dots per inch and a scale of 1, a
    // left of 120 is 8 pixels and a width of 1125 is 75.
    struct Row {
        QWidget* widget;
        const char* caption;
        int left, top, width, height;
        bool enabled;
    };
    const frmSearch& w = *window;
    const Row rows[] = {
        {w.lblPath, "Directory Chosen :", 165, 45, 1350, 210, true},
        {w.txtDirectory, "", 120, 270, 2790, 285, true},
        {w.lblDirectory, "Choose &Directory :", 150, 570, 1350, 195, true},
        {w.dirDirectory, "", 120, 780, 2790, 3240, true},
        {w.lblDrive, "Choose Dri&ve :", 150, 4035, 1080, 195, true},
        {w.drvDrives, "", 120, 4245, 2790, 315, true},
        {w.lblFileName, "Search &For:", 3075, 30, 855, 195, true},
        {w.txtFileName, "", 3045, 270, 3195, 285, true},
        {w.lblResults, "&Results :", 3075, 570, 705, 195, true},
        {w.lstResult, "", 3045, 780, 3195, 2400, true},
        {w.lblCurrDir, "", 3045, 3180, 3195, 210, true},
        {w.chkSubFolder, "S&earch sub folders", 3060, 3375, 3240, 255, true},
        {w.cmdAddSelected, "A&dd selected", 3045, 3675, 1125, 420, false},
        {w.cmdSearch, "&Search", 5130, 3675, 1125, 420, true},
        {w.cmdAddAll, "&Add All", 3045, 4155, 1125, 420, false},
        {w.cmdClose, "&Close", 5130, 4155, 1125, 420, true},
    };
    // The design's places and sizes, larger as the font is larger than the design's 8 points.
    const double scale = FontScale(w.font());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.widget->metaObject()->className() + std::string(" ") + r.caption);
        EXPECT_EQ(CaptionOf(r.widget), QString::fromUtf8(r.caption));
        // Captions may widen their control (see below); places and heights are the design's.
        const QRect geometry = r.widget->geometry();
        EXPECT_EQ(geometry.topLeft(),
                  QPoint(TwipsToPixels(r.left * scale, dpiX), TwipsToPixels(r.top * scale, dpiY)));
        EXPECT_EQ(geometry.height(), TwipsToPixels(r.height * scale, dpiY));
        // Nothing can widen a control without a caption, so its width must be exact. This covers
        // lblCurrDir too, a label that starts out empty.
        if (CaptionOf(r.widget).isEmpty()) {
            EXPECT_EQ(geometry.width(), TwipsToPixels(r.width * scale, dpiX));
        } else {
            EXPECT_GE(geometry.width(), TwipsToPixels(r.width * scale, dpiX));
        }
        EXPECT_EQ(r.widget->isEnabled(), r.enabled);
        // A widget's geometry is relative to its parent, so the places above are places in the
        // window only while each control is its direct child.
        EXPECT_EQ(r.widget->parentWidget(), window.get());
    }

    EXPECT_EQ(w.windowTitle(), "Choose Options for Searching");
    EXPECT_EQ(w.size(),
              QSize(TwipsToPixels(6405 * scale, dpiX), TwipsToPixels(4635 * scale, dpiY)));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed dialog frame";
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Making the window neither shows it nor chooses a folder, and sub folders are off at this
    // stage. Turning them on and filling in the folder belong to loading, which has its own test
    // below.
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(w.txtDirectory->isReadOnly());
    EXPECT_TRUE(w.txtDirectory->text().isEmpty());
    EXPECT_TRUE(w.txtFileName->text().isEmpty());
    EXPECT_EQ(w.lstResult->Count(), 0);
    EXPECT_EQ(w.lstResult->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(w.chkSubFolder->isChecked());
    EXPECT_FALSE(w.boolSubFolders);
    EXPECT_TRUE(w.cmdSearch->isDefault());
    // Access keys of the labels lead to their controls.
    EXPECT_EQ(w.lblDirectory->buddy(), w.dirDirectory);
    EXPECT_EQ(w.lblDrive->buddy(), w.drvDrives);
    EXPECT_EQ(w.lblFileName->buddy(), w.txtFileName);
    EXPECT_EQ(w.lblResults->buddy(), w.lstResult);
}

// Every caption can be read whole, and a control widened for its caption stays clear of its
// right-hand neighbour and inside the window.
TEST_F(SearchWindowTest, CaptionsGetTheWidthTheirTextNeeds) {
    Make();
    const frmSearch& w = *window;
    // The list's type is spelled out because labels, check box and buttons have different pointer
    // types, from which a bare braced list could not deduce one.
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             w.lblPath, w.lblDirectory, w.lblDrive, w.lblFileName, w.lblResults, w.chkSubFolder,
             w.cmdAddSelected, w.cmdSearch, w.cmdAddAll, w.cmdClose}) {
        SCOPED_TRACE(CaptionOf(widget).toStdString());
        // The check box is no QPushButton, so it is held to its size hint in the other branch,
        // together with the labels.
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            // A button's least width is a style's choice; its text must fit inside its frame.
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            // The ampersand is not drawn, so "A&dd selected" is measured as "Add selected". A
            // button 75 pixels wide may hold a text of at most 70, one less than the 71 left by
            // the frame.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(text), button->width() - 4);
        } else {
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        }
        // QRect's right edge is left + width - 1, the last column inside the rectangle, hence the
        // - 1 on the window's side as well.
        EXPECT_LE(widget->geometry().right(), w.width() - 1);
    }
    // Each pair shares a row, the left one being free to grow towards the right one. By design
    // lblDirectory ends at 150 + 1350 = 1500 twips and lblResults starts at 3075, which leaves
    // 1575 for growth.
    const std::pair<const QWidget*, const QWidget*> neighbours[] = {
        {w.lblPath, w.lblFileName},
        {w.lblDirectory, w.lblResults},
        {w.cmdAddSelected, w.cmdSearch},
        {w.cmdAddAll, w.cmdClose},
    };
    for (const auto& [left, right] : neighbours) {
        SCOPED_TRACE(CaptionOf(left).toStdString());
        EXPECT_LT(left->geometry().right(), right->geometry().left());
    }
}

// The volumes are those of the machine running the test, so only what holds on whatever is mounted
// can be checked: the root is there, each volume is a folder, and none lies in a pseudo file
// system.
TEST_F(SearchWindowTest, TheDriveListOffersTheMountedFolderVolumes) {
    const std::vector<Volume> volumes = MountedVolumes();
    bool root = false;
    for (const Volume& volume : volumes) {
        root = root || volume.rootPath == "/";
        EXPECT_TRUE(QFileInfo(volume.rootPath).isDir()) << volume.rootPath.toStdString();
        for (const char* pseudo : {"/proc", "/sys", "/dev"}) {
            EXPECT_FALSE(volume.rootPath.startsWith(pseudo)) << volume.rootPath.toStdString();
        }
    }
    EXPECT_TRUE(root);

    // Built directly and not with Make, so that only the message boxes are replaced and the
    // volumes stay at their default. The drive list must then have as many entries as
    // MountedVolumes gave.
    frmSearchServices services;
    services.boxes = std::make_unique<FakeBoxes>();
    frmSearch real(main, PathStyle::Posix, std::move(services));
    EXPECT_EQ(real.drvDrives->count(), static_cast<int>(volumes.size()));
    EXPECT_GE(real.drvDrives->currentIndex(), 0) << "the drive of the current folder";
}

TEST_F(SearchWindowTest, LoadingOpensTheDefaultFolderOnItsDriveWithSubFoldersOn) {
    TempTree tree("load");
    tree.Folder("vol/Music/Rock");
    tree.Folder("vol/Music/ambient");
    tree.Folder("vol/Music/.hidden");
    const QString volume = QString::fromStdString(tree.Path("vol"));
    // The folder to load lies below both volumes, as "/" is the start of its path too. The index 1
    // expected further down means that "/" must not claim it.
    Make({{QStringLiteral("/"), QString()}, {volume, QStringLiteral("USB")}});

    Load(tree.Path("vol/Music/"));

    const QString music = volume + "/Music";
    EXPECT_EQ(window->dirDirectory->Path(), music);
    EXPECT_EQ(window->txtDirectory->text(), music) << "as the folder list reports it";
    EXPECT_EQ(window->drvDrives->currentIndex(), 1);
    EXPECT_EQ(window->drvDrives->currentText(), volume + " [USB]");
    EXPECT_TRUE(window->chkSubFolder->isChecked());
    EXPECT_TRUE(window->boolSubFolders);
    EXPECT_TRUE(boxes->shown.empty());
    // The folder list shows the chosen folder with its visible sub folders by name.
    const QTreeWidgetItem* current = window->dirDirectory->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "Music");
    // Three folders were made, and .hidden is the one left out. "ambient" comes before "Rock", so
    // the order ignores letter case; by bytes the capital R would come first.
    ASSERT_EQ(current->childCount(), 2);
    EXPECT_EQ(current->child(0)->text(0), "ambient");
    EXPECT_EQ(current->child(1)->text(0), "Rock");
}

TEST_F(SearchWindowTest, LoadingAGoneDefaultFolderShowsTheErrorAndStopsThere) {
    TempTree tree("gone");
    // The main window is on top beforehand, so that the last two checks can tell whether a failed
    // load took that state over or changed it.
    main.alwaysOnTop = true;
    main.window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Make();

    Load(tree.Path("no such folder/"));

    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 76\r\nDescription : Path not found"))
        << boxes->shown[0].text.toStdString();
    EXPECT_EQ(boxes->shown[0].title, kAppTitle);
    EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::None);
    // The error ends loading before a folder is chosen and before sub folders are turned on, so
    // the folder list still stands at the process's current folder.
    EXPECT_EQ(window->dirDirectory->Path(), QDir::currentPath());
    EXPECT_TRUE(window->txtDirectory->text().isEmpty());
    EXPECT_FALSE(window->chkSubFolder->isChecked());
    EXPECT_FALSE(window->boolSubFolders);
    EXPECT_FALSE(window->cmdAddAll->isEnabled());
    EXPECT_FALSE(window->OnTopTaken());
    EXPECT_TRUE(main.window.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(SearchWindowTest, PickingAFolderShowsItWithOneTrailingSeparator) {
    TempTree tree("pick");
    tree.Folder("top/inner");
    tree.Folder("top/other");
    Load(tree.Path("top/"));
    window->show();
    const QString top = QString::fromStdString(tree.Path("top"));

    // A folder gone since it was listed: the error box, and the chosen folder stays.
    tree.Remove("top/other");
    DoubleClickFolder(top + "/other");
    EXPECT_TRUE(LastBox().text.startsWith("Error Number: 76")) << LastBox().text.toStdString();
    // Loading left the text without a trailing separator. A failed pick that wrote the old folder
    // back would show top + "/" here, so this also proves the text was not touched.
    EXPECT_EQ(window->txtDirectory->text(), top);
    EXPECT_EQ(window->dirDirectory->Path(), top);

    DoubleClickFolder(top + "/inner");
    EXPECT_EQ(window->txtDirectory->text(), top + "/inner/");
    EXPECT_EQ(window->dirDirectory->Path(), top + "/inner");

    DoubleClickFolder(top);
    EXPECT_EQ(window->txtDirectory->text(), top + "/");

    // The root's path already ends with its separator, so none is added and the text does not
    // become "//".
    DoubleClickFolder("/");
    EXPECT_EQ(window->txtDirectory->text(), "/");
}

TEST_F(SearchWindowTest, EachDriveReturnsToTheLastFolderUsedOnIt) {
    TempTree tree("drives");
    tree.Folder("a/inner");
    tree.Folder("b/sub");
    const QString a = QString::fromStdString(tree.Path("a"));
    const QString b = QString::fromStdString(tree.Path("b"));
    Make({{a, QString()}, {b, QString()}});
    Load(tree.Path("a/inner/"));
    window->show();

    PickDrive(1);
    EXPECT_EQ(window->txtDirectory->text(), b + "/") << "a drive not used yet opens at its root";
    DoubleClickFolder(b + "/sub");
    // The folder opened by loading counts as used: drive 0 returns to a/inner although it was
    // never picked in the folder list. Drive 1 was left at b/sub and must come back there, not to
    // its root.
    PickDrive(0);
    EXPECT_EQ(window->txtDirectory->text(), a + "/inner/");
    EXPECT_EQ(window->dirDirectory->Path(), a + "/inner");
    PickDrive(1);
    EXPECT_EQ(window->txtDirectory->text(), b + "/sub/");

    // A drive that cannot be read: the error box; the drive stays picked, the folder stays.
    tree.Remove("a");
    PickDrive(0);
    EXPECT_TRUE(LastBox().text.startsWith("Error Number: 76")) << LastBox().text.toStdString();
    // After the failure the two controls disagree: the drive list shows a, while the folder list
    // and the text stay at b/sub. Code that reads both cannot assume that they match.
    EXPECT_EQ(window->drvDrives->currentIndex(), 0);
    EXPECT_EQ(window->txtDirectory->text(), b + "/sub/");
    EXPECT_EQ(window->dirDirectory->Path(), b + "/sub");
}

TEST_F(SearchWindowTest, TypingIntoTheChosenFolderChangesNothing) {
    TempTree tree("typing");
    Load(tree.Root());
    window->show();
    const QString before = window->txtDirectory->text();

    // Three letters stand against two deleting keys, so in an editable box the keys could not
    // cancel each other out and leave the text looking untouched.
    QTest::keyClicks(window->txtDirectory, "abc");
    QTest::keyClick(window->txtDirectory, Qt::Key_Backspace);
    QTest::keyClick(window->txtDirectory, Qt::Key_Delete);

    EXPECT_EQ(window->txtDirectory->text(), before);
}

// The event is handled before sendEvent returns, so a tool tip can be checked at once. No button
// is down, and Qt drops such a move for a widget without mouse tracking, so the tool tip test also
// depends on tracking being on.
void MoveMouse(QWidget* widget, const QPoint& position) {
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

TEST_F(SearchWindowTest, TooltipsShowTheFullTextUnderThePointer) {
    TempTree tree("tips");
    tree.File("first.mp3");
    tree.File("second.mp3");
    Load(tree.Root());
    Search(tree.Root(), "*.mp3", false);
    ASSERT_EQ(window->lstResult->Count(), 2);
    const QString longName = QString(300, QLatin1Char('x')) + ".mp3";
    // Both texts are set by hand, so the expected tool tips do not depend on what the search left
    // there. The name is 304 characters long, far more than the box can show.
    window->txtFileName->setText(longName);
    window->lblCurrDir->setText("/a/long/folder/name/");

    for (QWidget* widget :
         {static_cast<QWidget*>(window->txtDirectory), static_cast<QWidget*>(window->txtFileName),
          static_cast<QWidget*>(window->lblCurrDir)}) {
        MoveMouse(widget, QPoint(2, 2));
    }
    EXPECT_EQ(window->txtDirectory->toolTip(), window->txtDirectory->text());
    EXPECT_EQ(window->txtFileName->toolTip(), longName);
    EXPECT_EQ(window->lblCurrDir->toolTip(), "/a/long/folder/name/");

    ResultList* list = window->lstResult;
    const QModelIndex second = list->model()->index(1, 0);
    // An item view gives its entries' rectangles in viewport coordinates, so the move goes to the
    // viewport, while the tool tip is read from the list itself.
    MoveMouse(list->viewport(), list->visualRect(second).center());
    EXPECT_EQ(list->toolTip(), second.data().toString());
    EXPECT_EQ(list->toolTip().toStdString(), Results()[1]);
    // Two entries leave the bottom of the list empty. The move before this one set a tool tip, so
    // this one must clear it and not merely leave it alone.
    MoveMouse(list->viewport(), QPoint(2, list->viewport()->height() - 2));
    EXPECT_TRUE(list->toolTip().isEmpty()) << "below the last entry";
}

} // namespace
} // namespace listora::test
