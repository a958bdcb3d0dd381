#include "MessageBox.h"

#include "BoxText.h"

#include <QMessageBox>

namespace listora {

MsgAnswer QtMessageBoxes::Show(const QString& text, const QString& title, MsgButtons buttons,
                               MsgIcon icon) {
    QMessageBox box(parent_);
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
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Cancel;
    }
}

} // namespace listora
