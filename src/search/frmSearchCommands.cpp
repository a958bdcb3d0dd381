#include "frmSearch.h"

#include "DocumentState.h"
#include "EntryList.h"
#include "LineBreaks.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "Wildcard.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace listora {

namespace {

const QString kSearchCaption = QStringLiteral("&Search");
const QString kStopCaption = QStringLiteral("&Stop");
const QString kResultsTitle = QStringLiteral("Search Results");

} // namespace

void frmSearch::cmdSearch_Click() {
    if (cmdSearch->text() != kSearchCaption) {
        // A search is running: this click only asks it to stop; its own click reports.
        cmdSearch->setText(kSearchCaption);
        cmdClose->setEnabled(true);
        boolStop = true;
        lblCurrDir->clear();
        return;
    }
    cmdSearch->setText(kStopCaption);
    cmdClose->setEnabled(false);
    boolStop = false;
    if (txtFileName->text().isEmpty()) {
        boxes_->Show(QStringLiteral("Please enter a string to search for."),
                     QString::fromLatin1(kAppTitle), MsgButtons::Ok, MsgIcon::Error);
        cmdSearch->setText(kSearchCaption);
        cmdClose->setEnabled(true);
        return;
    }
    SearchDir(QFile::encodeName(txtDirectory->text()).toStdString(),
              txtFileName->text().toStdString(), boolSubFolders);
    cmdSearch->setText(kSearchCaption);
    cmdClose->setEnabled(true);
    const int found = lstResult->count();
    cmdAddAll->setEnabled(found > 0);
    cmdAddSelected->setEnabled(found > 0);
    if (found > 0) {
        boxes_->Show(QStringLiteral("Found %1 files matching your search criteria.").arg(found),
                     kResultsTitle, MsgButtons::Ok, MsgIcon::Information);
    } else {
        boxes_->Show(QStringLiteral("Your search returned no results."), kResultsTitle,
                     MsgButtons::Ok, MsgIcon::Information);
    }
}

void frmSearch::SearchDir(std::string strStartingDir, const std::string& strFileName,
                          bool boolSubDir) {
    try {
        lstResult->clear();
        if (strStartingDir.empty()) {
            throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                               "Invalid procedure call or argument: no folder is chosen");
        }
        const char separator = Separator(pathStyle_);
        if (strStartingDir.back() != separator) {
            strStartingDir += separator;
        }
        WalkFolders(strStartingDir, WildcardPattern(strFileName), boolSubDir, separator, *this);
    } catch (...) {
        const RuntimeError e = CaughtError();
        ShowErrorBox(e);
    }
}

void frmSearch::CurrentFolder(const std::string& folder) {
    lblCurrDir->setText(QFile::decodeName(QByteArray::fromStdString(folder)));
}

void frmSearch::FileFound(const std::string& path) {
    if (lstResult->count() >= EntryList::kMaxEntries) {
        throw RuntimeError(ErrorNumber::Overflow,
                           "The result list is full: it holds at most 32767 entries, so the "
                           "search stopped there");
    }
    lstResult->AddPath(path);
}

bool frmSearch::LetEventsRun() {
    QCoreApplication::processEvents();
    return boolStop;
}

void frmSearch::cmdAddAll_Click() {
    AddResults(false);
}

void frmSearch::cmdAddSelected_Click() {
    AddResults(true);
}

void frmSearch::AddResults(bool selectedOnly) {
    bool added = false;
    std::optional<RuntimeError> failure;
    try {
        const auto hold = main_.HoldPlayListRefresh();
        RefusedNames refused;
        for (int row = 0; row < lstResult->count(); ++row) {
            if ((!selectedOnly || lstResult->item(row)->isSelected()) &&
                refused.Admit(lstResult->PathAt(row))) {
                main_.PlayList().AddItem(lstResult->PathAt(row));
                added = true;
            }
        }
        refused.ThrowIfAny();
    } catch (...) {
        failure = CaughtError();
    }
    // Entries that went in before a failure stay, and the document knows it changed.
    if (added) {
        DocumentState& doc = main_.Document();
        doc.boolOpenFile = true;
        doc.boolChanged = true;
        doc.boolEmpty = false;
    }
    if (failure) {
        ShowErrorBox(*failure);
    }
}

} // namespace listora
