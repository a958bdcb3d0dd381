#include "frmSearch.h"

#include "EntryList.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "Wildcard.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace listora {

namespace {

const QString kSearchCaption = QStringLiteral("&Search");
const QString kStopCaption = QStringLiteral("&Stop");
const QString kResultsTitle = QStringLiteral("Search Results");

} // namespace

void frmSearch::cmdSearch_Click() {
    // A click that arrives while the walk lets events run, even a second one in the same pause
    // after the caption already went back to "&Search", only asks the walk to stop; the click
    // that started the walk reports.
    if (walking_ || cmdSearch->text() != kSearchCaption) {
        cmdSearch->setText(kSearchCaption);
        cmdClose->setEnabled(true);
        boolStop = true;
        lblCurrDir->clear();
        return;
    }
    // Asked before the window turns to a running search: while the box is up, nothing runs.
    if (txtFileName->text().isEmpty()) {
        boxes_->Show(QStringLiteral("Please enter a string to search for."),
                     QString::fromLatin1(kAppTitle), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    cmdSearch->setText(kStopCaption);
    cmdClose->setEnabled(false);
    boolStop = false;
    SearchDir(QFile::encodeName(txtDirectory->text()).toStdString(),
              txtFileName->text().toStdString(), boolSubFolders);
    cmdSearch->setText(kSearchCaption);
    cmdClose->setEnabled(true);
    const int found = lstResult->Count();
    cmdAddAll->setEnabled(found > 0);
    cmdAddSelected->setEnabled(found > 0);
    QString result =
        found > 0 ? QStringLiteral("Found %1 files matching your search criteria.").arg(found)
                  : QStringLiteral("Your search returned no results.");
    if (skipped_.Count() > 0) {
        result += QStringLiteral("\n\n") + skipped_.Note();
    }
    boxes_->Show(result, kResultsTitle, MsgButtons::Ok, MsgIcon::Information);
}

void frmSearch::SearchDir(std::string strStartingDir, const std::string& strFileName,
                          bool boolSubDir) {
    const QScopedValueRollback<bool> walking(walking_, true);
    lstResult->Clear();
    found_.clear();
    walkFolder_.clear();
    skipped_.Clear();
    try {
        if (strStartingDir.empty()) {
            throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                               "Invalid procedure call or argument: no folder is chosen");
        }
        const char separator = Separator(pathStyle_);
        if (strStartingDir.back() != separator) {
            strStartingDir += separator;
        }
        pace_.Start();
        WalkFolders(strStartingDir, WildcardPattern(strFileName), boolSubDir, separator, *this);
        lstResult->AddPaths(found_);
    } catch (...) {
        const RuntimeError e = CaughtError();
        // What was found stays, and the label names the folder where the walk failed.
        lstResult->AddPaths(found_);
        if (!walkFolder_.empty()) {
            ShowWalkFolder();
        }
        ShowErrorBox(e);
    }
}

// The label follows the walk only when the window can show it: where events run, and when the
// walk fails.
void frmSearch::ShowWalkFolder() {
    lblCurrDir->setText(QFile::decodeName(QByteArray::fromStdString(walkFolder_)));
}

void frmSearch::CurrentFolder(const std::string& folder) {
    walkFolder_ = folder;
    if (folder.empty()) {
        lblCurrDir->clear(); // the walk is done
    }
}

void frmSearch::FileFound(const std::string& path) {
    if (lstResult->Count() + found_.size() >= static_cast<size_t>(EntryList::kMaxEntries)) {
        throw RuntimeError(ErrorNumber::Overflow,
                           "The result list is full: it holds at most 32767 entries, so the "
                           "search stopped there");
    }
    found_.push_back(path);
}

bool frmSearch::LetEventsRun() {
    if (pace_.Due()) {
        lstResult->AddPaths(found_);
        ShowWalkFolder();
        QCoreApplication::processEvents();
        pace_.Ran();
    }
    return boolStop;
}

void frmSearch::FolderSkipped(const std::string& folder) {
    skipped_.Add(folder);
}

void frmSearch::cmdAddAll_Click() {
    AddResults(false);
}

void frmSearch::cmdAddSelected_Click() {
    AddResults(true);
}

void frmSearch::AddResults(bool selectedOnly) {
    try {
        std::vector<std::string> paths;
        if (selectedOnly) {
            for (const int row : lstResult->SelectedRows()) {
                paths.push_back(lstResult->PathAt(row));
            }
        } else {
            for (int row = 0; row < lstResult->Count(); ++row) {
                paths.push_back(lstResult->PathAt(row));
            }
        }
        main_.AddEntries(paths);
    } catch (...) {
        ShowErrorBox(CaughtError());
    }
}

} // namespace listora
