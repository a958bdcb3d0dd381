#include "MessageBox.h"

#include "BoxText.h"
#include "RuntimeError.h"

#include <QApplication>
#include <QMessageBox>

namespace listora {

namespace {

// The window the user is looking at: an open modal window (the search or About window, which
// may hold the above state while open), else the active window, else the box's own window. A
// box over any other window could open behind it, where nobody can answer it.
QWidget* BoxOwner(QWidget* own) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return own;
}

} // namespace

MsgAnswer QtMessageBoxes::Show(const QString& text, const QString& title, MsgButtons buttons,
                               MsgIcon icon) {
    QWidget* owner = BoxOwner(parent_);
    QMessageBox box(owner);
    // A box over a window kept above the others is kept above as well, whatever the window
    // manager does with the stacking of dialogs.
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.setWindowTitle(title);
    // Texts carry CR LF line breaks, which a label breaks at LF only, and may be long enough
    // to take the box minutes to lay out.
    box.setText(ElidedBoxText(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (buttons == MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgAnswer::Ok;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Cancel;
    }
}

void ShowRuntimeError(MessageBoxes& boxes, const RuntimeError& error) {
    boxes.Show(QString::fromStdString(ErrorBoxText(error)), QString::fromLatin1(kAppTitle),
               MsgButtons::Ok, MsgIcon::None);
}

} // namespace listora
