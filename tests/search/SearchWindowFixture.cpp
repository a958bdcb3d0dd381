/*
 * Implements the helpers that build the search window on fake services and operate it as a user
 * would. Make creates it, Load takes it through a first opening, and Search and the click helpers
 * then work on its controls directly. RunDoSearch is the base for everything that needs the window
 * opened by DoSearch.
 */
#include "SearchWindowFixture.h"

#include "DriveList.h"
#include "FolderList.h"
#include "ResultList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>

namespace listora::test {

void SearchWindowTest::Make(std::vector<Volume> volumes) {
    auto fakeBoxes = std::make_unique<FakeBoxes>();
    // Taken before ownership moves into the services, so the tests can still read the recorded
    // boxes.
    boxes = fakeBoxes.get();
    frmSearchServices services;
    services.boxes = std::move(fakeBoxes);
    services.volumes = [volumes] { return volumes; };
    window = std::make_unique<frmSearch>(main, PathStyle::Posix, std::move(services));
}

// The folder takes effect only if the window is not loaded yet, because a loaded one ignores a new
// default folder.
void SearchWindowTest::Load(const std::string& folder) {
    if (!window) {
        Make();
    }
    main.editor.SetDefaultDir(folder);
    RunDoSearch([this] { window->cmdClose->click(); });
}

void SearchWindowTest::RunDoSearch(const std::function<void()>& whileShown) {
    bool ran = false;
    // Queued first because DoSearch returns only once the window is hidden. The hide below keeps a
    // forgotten close from blocking the test.
    QTimer::singleShot(0, window.get(), [&] {
        ran = true;
        whileShown();
        if (window->isVisible()) {
            ADD_FAILURE() << "the window is still shown";
            window->hide();
        }
    });
    window->DoSearch();
    EXPECT_TRUE(ran) << "the window was not shown";
}

void SearchWindowTest::Search(const std::string& folder, const char* pattern, bool subFolders) {
    window->show();
    window->txtDirectory->setText(QString::fromStdString(folder));
    window->txtFileName->setText(QString::fromUtf8(pattern));
    // Set to the opposite so that the click ends on the wanted state and emits clicked, which
    // setChecked does not: for true it goes to false, then the click makes it true.
    window->chkSubFolder->setChecked(!subFolders);
    window->chkSubFolder->click();
    window->cmdSearch->click();
}

void SearchWindowTest::PickDrive(int index) {
    window->drvDrives->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex.
    emit window->drvDrives->activated(index);
}

void SearchWindowTest::DoubleClickFolder(const QString& path) {
    FolderList* list = window->dirDirectory;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == path) {
            const QPoint center = list->visualItemRect(*it).center();
            // A double-click as the platform delivers it: a click, then the second press.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, center);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, center);
            return;
        }
    }
    ADD_FAILURE() << "no folder " << path.toStdString() << " in the folder list";
}

std::vector<std::string> SearchWindowTest::Results() const {
    std::vector<std::string> paths;
    for (int row = 0; row < window->lstResult->Count(); ++row) {
        paths.push_back(window->lstResult->PathAt(row));
    }
    return paths;
}

const ShownBox& SearchWindowTest::LastBox() const {
    // Static, because the returned reference must outlive the call; ADD_FAILURE does not end the
    // function, so something has to be returned.
    static const ShownBox none{};
    if (boxes->shown.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return boxes->shown.back();
}

} // namespace listora::test
