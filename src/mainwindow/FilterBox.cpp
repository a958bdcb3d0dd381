/*
 * Sets up the find box and turns Escape into CloseRequested, leaving the other keys to QLineEdit.
 */
#include "FilterBox.h"

#include <QKeyEvent>

namespace listora {

FilterBox::FilterBox(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("Find in the list: title, artist, album or path"));
    setClearButtonEnabled(true);
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted here, so Escape does not travel on to the parent widget.
        event->accept();
        emit CloseRequested();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace listora
