#pragma once

#include "MainWindowLink.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace listora {

// The About window: the application's name, version and description. While open it holds the
// topmost state the main window had.
class frmAbout final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAbout)

public:
    frmAbout(MainWindowLink& main, QWidget* parent);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    // The etched rule: index 0 the white line, index 1 the grey line above it.
    std::array<QFrame*, 2> Line1{};

    // Every way of closing (OK, Enter, Esc, the title bar) ends here.
    void done(int result) override;

private:
    void BuildControls();
    void PlaceControls();

    MainWindowLink& main_;
    TopMostHandOver onTop_;
};

// Opens the About window modally over the main window and returns once it has been closed and
// destroyed.
void ShowAbout(MainWindowLink& main);

} // namespace listora
