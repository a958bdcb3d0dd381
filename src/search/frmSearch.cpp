/*
 * Builds the search dialog, lays it out and handles its loading, closing and folder choice.
 * DoSearch loads the window when loaded_ is false and then runs it modally. The Close button only
 * hides it, while a title bar close also resets it through SetDesignState and clears loaded_, so
 * the next DoSearch loads it again. Both ways out release the topmost state through handOver_. The
 * folder list holds the chosen folder; the directory box and the drive list are brought into line
 * with it.
 */
#include "frmSearch.h"

#include "DriveList.h"
#include "FolderList.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace listora {

namespace {

// Sizes and places are in twips, 1440 to the inch. At 96 dpi and a font scale of 1, a pixel is 15
// twips, so the inner area is 6405 / 15 = 427 by 4635 / 15 = 309 pixels.
constexpr double kWindowWidth = 6405;
constexpr double kWindowHeight = 4635;
constexpr TwipsRect kLblPath{165, 45, 1350, 210};
constexpr TwipsRect kTxtDirectory{120, 270, 2790, 285};
constexpr TwipsRect kLblDirectory{150, 570, 1350, 195};
constexpr TwipsRect kDirDirectory{120, 780, 2790, 3240};
constexpr TwipsRect kLblDrive{150, 4035, 1080, 195};
constexpr TwipsRect kDrvDrives{120, 4245, 2790, 315};
constexpr TwipsRect kLblFileName{3075, 30, 855, 195};
constexpr TwipsRect kTxtFileName{3045, 270, 3195, 285};
constexpr TwipsRect kLblResults{3075, 570, 705, 195};
constexpr TwipsRect kLstResult{3045, 780, 3195, 2400};
constexpr TwipsRect kLblCurrDir{3045, 3180, 3195, 210};
constexpr TwipsRect kChkSubFolder{3060, 3375, 3240, 255};
constexpr TwipsRect kCmdAddSelected{3045, 3675, 1125, 420};
constexpr TwipsRect kCmdSearch{5130, 3675, 1125, 420};
constexpr TwipsRect kCmdAddAll{3045, 4155, 1125, 420};
constexpr TwipsRect kCmdClose{5130, 4155, 1125, 420};

} // namespace

frmSearch::frmSearch(MainWindowLink& main, PathStyle pathStyle, frmSearchServices services)
    : QDialog(main.MainWindow()), main_(main), pathStyle_(pathStyle),
      boxes_(std::move(services.boxes)), volumes_(std::move(services.volumes)) {
    // Services the caller left empty are filled in here; the default boxes need this window as
    // their parent, so they cannot be made before it exists.
    if (!boxes_) {
        boxes_ = std::make_unique<QtMessageBoxes>(this);
    }
    if (!volumes_) {
        volumes_ = MountedVolumes;
    }
    setWindowTitle(QStringLiteral("Choose Options for Searching"));
    // A fixed dialog frame: title and close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The order matters: placing needs the controls to exist, and the design state writes to them
    // and calls volumes_, which must be set by now.
    BuildControls();
    PlaceControls();
    SetDesignState();
}

frmSearch::~frmSearch() = default;

void frmSearch::BuildControls() {
    lblPath = new QLabel(QStringLiteral("Directory Chosen :"), this);
    txtDirectory = new QLineEdit(this);
    txtDirectory->setReadOnly(true);
    lblDirectory = new QLabel(QStringLiteral("Choose &Directory :"), this);
    dirDirectory = new FolderList(this);
    lblDirectory->setBuddy(dirDirectory);
    lblDrive = new QLabel(QStringLiteral("Choose Dri&ve :"), this);
    drvDrives = new DriveList(this);
    lblDrive->setBuddy(drvDrives);
    lblFileName = new QLabel(QStringLiteral("Search &For:"), this);
    txtFileName = new QLineEdit(this);
    lblFileName->setBuddy(txtFileName);
    lblResults = new QLabel(QStringLiteral("&Results :"), this);
    lstResult = new ResultList(this);
    lblResults->setBuddy(lstResult);
    lblCurrDir = new QLabel(this);
    chkSubFolder = new QCheckBox(QStringLiteral("S&earch sub folders"), this);
    cmdAddSelected = new QPushButton(QStringLiteral("A&dd selected"), this);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdAddAll = new QPushButton(QStringLiteral("&Add All"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    // Enter always reaches the Search/Stop button, whichever control has the focus.
    for (QPushButton* button : {cmdAddSelected, cmdSearch, cmdAddAll, cmdClose}) {
        // An auto-default button takes over Enter when it gets the focus, which would take the key
        // away from cmdSearch.
        button->setAutoDefault(false);
    }
    cmdSearch->setDefault(true);

    for (QWidget* widget : {static_cast<QWidget*>(txtDirectory), static_cast<QWidget*>(txtFileName),
                            static_cast<QWidget*>(lblCurrDir)}) {
        // Tracking delivers moves with no button pressed; the filter then sees them in
        // eventFilter.
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

    // activated fires only for a choice by the user, so drvDrives_Change does not run when code
    // moves the drive list, as Follow does.
    connect(drvDrives, &QComboBox::activated, this, &frmSearch::drvDrives_Change);
    connect(dirDirectory, &FolderList::FolderPicked, this, &frmSearch::dirDirectory_Pick);
    // clicked is not emitted by setChecked, so code that sets the box must set boolSubFolders as
    // well, as SetDesignState and Form_Load do.
    connect(chkSubFolder, &QCheckBox::clicked, this,
            [this] { boolSubFolders = chkSubFolder->isChecked(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(cmdAddAll, &QPushButton::clicked, this, &frmSearch::cmdAddAll_Click);
    connect(cmdAddSelected, &QPushButton::clicked, this, &frmSearch::cmdAddSelected_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSearch::cmdClose_Click);
}

// The design's places, larger by as much as the font is larger than the design's.
void frmSearch::PlaceControls() {
    // One scale serves the controls and the window size below, so the layout keeps its proportions
    // with a larger font.
    const double scale = FontScale(font());
    PlaceInTwips(lblPath, Scaled(kLblPath, scale));
    PlaceInTwips(txtDirectory, Scaled(kTxtDirectory, scale));
    PlaceInTwips(lblDirectory, Scaled(kLblDirectory, scale));
    PlaceInTwips(dirDirectory, Scaled(kDirDirectory, scale));
    PlaceInTwips(lblDrive, Scaled(kLblDrive, scale));
    PlaceInTwips(drvDrives, Scaled(kDrvDrives, scale));
    PlaceInTwips(lblFileName, Scaled(kLblFileName, scale));
    PlaceInTwips(txtFileName, Scaled(kTxtFileName, scale));
    PlaceInTwips(lblResults, Scaled(kLblResults, scale));
    PlaceInTwips(lstResult, Scaled(kLstResult, scale));
    PlaceInTwips(lblCurrDir, Scaled(kLblCurrDir, scale));
    PlaceInTwips(chkSubFolder, Scaled(kChkSubFolder, scale));
    PlaceInTwips(cmdAddSelected, Scaled(kCmdAddSelected, scale));
    PlaceInTwips(cmdSearch, Scaled(kCmdSearch, scale));
    PlaceInTwips(cmdAddAll, Scaled(kCmdAddAll, scale));
    PlaceInTwips(cmdClose, Scaled(kCmdClose, scale));
    // The design widths fit a narrower face than the desktop's: the labels and the left-hand
    // buttons take the width their text needs, where there is room to the right of them.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             lblPath, lblDirectory, lblDrive, lblFileName, lblResults, cmdAddSelected, cmdAddAll}) {
        // Widths only grow: a control whose text needs less keeps its design width. This must
        // follow the placing, which sets the width compared here.
        widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    }
    // Both buttons take the wider of the two widths so that they stay equal, one above the other.
    const int addWidth = std::max(cmdAddSelected->width(), cmdAddAll->width());
    cmdAddSelected->resize(addWidth, cmdAddSelected->height());
    cmdAddAll->resize(addWidth, cmdAddAll->height());
    // Qt sizes a window without the frame the window manager adds, so the design size goes to
    // the inner area, where the controls need all of it.
    setFixedSize(TwipsToPixels(kWindowWidth * scale, logicalDpiX()),
                 TwipsToPixels(kWindowHeight * scale, logicalDpiY()));
}

// Runs in the constructor and again on a title bar close. The same window object is used again, so
// whatever a session changes in the controls has to be put back here.
void frmSearch::SetDesignState() {
    txtDirectory->clear();
    txtFileName->clear();
    lstResult->Clear();
    lblCurrDir->clear();
    for (QWidget* widget : {static_cast<QWidget*>(txtDirectory), static_cast<QWidget*>(txtFileName),
                            static_cast<QWidget*>(lblCurrDir), static_cast<QWidget*>(lstResult)}) {
        widget->setToolTip(QString());
    }
    chkSubFolder->setChecked(false);
    boolSubFolders = false;
    boolStop = false;
    cmdSearch->setText(QStringLiteral("&Search"));
    cmdClose->setEnabled(true);
    cmdAddSelected->setEnabled(false);
    cmdAddAll->setEnabled(false);
    // Until the loading succeeds the lists show the process's current folder and its drive.
    drvDrives->SetVolumes(volumes_());
    dirDirectory->clear();
    try {
        // SetPath comes first because Follow takes the path the folder list then reports. If it
        // throws, the drive list is not moved.
        dirDirectory->SetPath(QDir::currentPath());
        drvDrives->Follow(dirDirectory->Path());
    } catch (const RuntimeError&) {
        // An unreadable current folder leaves the folder list empty; the loading sets it next.
    }
}

// A failure skips the steps after it. If the default folder cannot be read, the sub folder box
// stays unticked, the topmost state is not taken, and the error is shown before the window opens.
void frmSearch::Form_Load() {
    try {
        // DefaultDir gives the path as bytes in the file system's encoding, so it is decoded as a
        // file name.
        dirDirectory->SetPath(QFile::decodeName(QByteArray::fromStdString(main_.DefaultDir())));
        drvDrives->Follow(dirDirectory->Path());
        txtDirectory->setText(dirDirectory->Path());
        chkSubFolder->setChecked(true);
        boolSubFolders = true;
        cmdAddAll->setEnabled(false);
        cmdAddSelected->setEnabled(false);
        handOver_.AdjustOnTop(true, main_, this);
    } catch (...) {
        const RuntimeError e = CaughtError();
        ShowErrorBox(e);
    }
}

void frmSearch::DoSearch() {
    if (!loaded_) {
        // Set before loading, so a load that fails still counts and the next DoSearch does not
        // repeat it unless the title bar close has reset the window.
        loaded_ = true;
        Form_Load();
    } else {
        // Close gave the topmost state back when it hid the window; take it again.
        handOver_.AdjustOnTop(true, main_, this);
    }
    // Runs a nested event loop that ends when the dialog is hidden, so hide() in cmdClose_Click or
    // closeEvent is what lets DoSearch return.
    exec();
}

// Keeps loaded_, the results and the chosen folder, so the next DoSearch shows the window as it
// was left.
void frmSearch::cmdClose_Click() {
    lblCurrDir->clear();
    hide();
    // A hidden window must not keep the main window from being topmost.
    handOver_.AdjustOnTop(false, main_, this);
}

void frmSearch::reject() {
    // Esc is the Close button's key; it does nothing while a search runs.
    if (cmdClose->isEnabled()) {
        // Goes through the button so that Esc does all that cmdClose_Click does; the base class's
        // reject would hide the window without handing back the topmost state.
        cmdClose->click();
    }
}

void frmSearch::closeEvent(QCloseEvent* event) {
    // Events may run in the middle of a walk, so a close can arrive while results are being
    // collected. Going on would reset the controls under the running search; ignoring the event
    // keeps the window open.
    if (walking_ || cmdSearch->text() == QStringLiteral("&Stop")) {
        event->ignore();
        return;
    }
    hide();
    handOver_.AdjustOnTop(false, main_, this);
    // Makes the next DoSearch run Form_Load again, which applies the default folder anew.
    loaded_ = false;
    SetDesignState();
    event->accept();
}

void frmSearch::drvDrives_Change(int index) {
    // Called from a signal, and exceptions must not pass through Qt's event loop, so every failure
    // ends here in an error box.
    try {
        dirDirectory->SetPath(drvDrives->CurrentFolderOf(index));
        // The drive list already stands on the user's choice, so only the directory box is
        // updated, without Follow.
        txtDirectory->setText(WithSeparator(dirDirectory->Path()));
    } catch (...) {
        const RuntimeError e = CaughtError();
        ShowErrorBox(e);
    }
}

void frmSearch::dirDirectory_Pick(const QString& folder) {
    try {
        dirDirectory->SetPath(folder);
    } catch (...) {
        const RuntimeError e = CaughtError();
        ShowErrorBox(e);
        // Returns before the directory box and the drive list are touched, so neither shows a
        // folder that could not be opened.
        return;
    }
    dirDirectory_Change();
}

void frmSearch::dirDirectory_Change() {
    // Reads the path back from the folder list, so the box shows what the list holds and not the
    // text that was passed in.
    txtDirectory->setText(WithSeparator(dirDirectory->Path()));
    drvDrives->Follow(dirDirectory->Path());
}

QString frmSearch::WithSeparator(const QString& folder) const {
    const QChar separator = QLatin1Char(Separator(pathStyle_));
    // With '/' as the separator, "/home" becomes "/home/" while the root "/" stays as it is and
    // does not become "//".
    return folder.endsWith(separator) ? folder : folder + separator;
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    // A text cut off in its box can be read in full in the tooltip.
    if (event->type() == QEvent::MouseMove) {
        // The tooltip is taken from the text at each move, so code that changes the text need not
        // update it.
        if (watched == txtDirectory || watched == txtFileName) {
            auto* box = static_cast<QLineEdit*>(watched);
            box->setToolTip(box->text());
        } else if (watched == lblCurrDir) {
            lblCurrDir->setToolTip(lblCurrDir->text());
        }
    }
    // The event is only observed here; passing it on lets the control handle its own mouse moves,
    // such as selecting text.
    return QDialog::eventFilter(watched, event);
}

void frmSearch::ShowErrorBox(const RuntimeError& error) {
    ShowRuntimeError(*boxes_, error);
}

} // namespace listora
