#pragma once

#include "FolderWalk.h"
#include "FolderWalkPace.h"
#include "MainWindowLink.h"
#include "MessageBox.h"
#include "Paths.h"
#include "SkippedFolders.h"
#include "Volumes.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace listora {

class DriveList;
class FolderList;
class ResultList;
class RuntimeError;

// The platform services the search window uses; missing ones are made real by the window.
struct frmSearchServices {
    std::unique_ptr<MessageBoxes> boxes; // real boxes over the search window
    VolumeSource volumes;                // the machine's mounted volumes
};

// The search window: pick a folder, search it (and its sub folders) for a file-name pattern,
// and append found files to the main window's playlist. It lives as long as the main window;
// Close hides it with everything kept, a close from the title bar unloads it, and the next
// DoSearch loads it again.
class frmSearch final : public QDialog, private FolderWalkHooks {
    Q_OBJECT

public:
    frmSearch(MainWindowLink& main, PathStyle pathStyle, frmSearchServices services = {});
    ~frmSearch() override;

    // Shows the window modally, loading it first when it is not loaded. Returns once the window
    // is hidden or closed.
    void DoSearch();

    QLabel* lblPath = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QLabel* lblDirectory = nullptr;
    FolderList* dirDirectory = nullptr;
    QLabel* lblDrive = nullptr;
    DriveList* drvDrives = nullptr;
    QLabel* lblFileName = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* lblResults = nullptr;
    ResultList* lstResult = nullptr;
    QLabel* lblCurrDir = nullptr;
    QCheckBox* chkSubFolder = nullptr;
    QPushButton* cmdAddSelected = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QPushButton* cmdClose = nullptr;

    bool boolSubFolders = false;
    bool boolStop = false;
    bool OnTopTaken() const { return handOver_.Taken(); }

    // Starts a search, or asks the running one to stop.
    void cmdSearch_Click();
    // Clears the result list and fills it with the matching files below strStartingDir.
    void SearchDir(std::string strStartingDir, const std::string& strFileName, bool boolSubDir);
    void cmdAddAll_Click();
    void cmdAddSelected_Click();
    void cmdClose_Click();

    // Esc: the Close button's key.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void PlaceControls();
    void SetDesignState();
    void Form_Load();
    void drvDrives_Change(int index);
    void dirDirectory_Pick(const QString& folder);
    void dirDirectory_Change();
    void AddResults(bool selectedOnly);
    QString WithSeparator(const QString& folder) const;
    void ShowErrorBox(const RuntimeError& error);

    void CurrentFolder(const std::string& folder) override;
    void FileFound(const std::string& path) override;
    bool LetEventsRun() override;
    void FolderSkipped(const std::string& folder) override;
    void ShowWalkFolder();

    MainWindowLink& main_;
    PathStyle pathStyle_;
    std::unique_ptr<MessageBoxes> boxes_;
    VolumeSource volumes_;
    TopMostHandOver handOver_;
    bool loaded_ = false;

    // The walk in progress: whether one runs, what it found since the result list was last
    // brought up to date, the folder it is in, the folders it had to leave out, and when pending
    // events may run next.
    bool walking_ = false;
    std::vector<std::string> found_;
    std::string walkFolder_;
    SkippedFolders skipped_;
    FolderWalkPace pace_;
};

} // namespace listora
