#include "frmMain.h"

#include "RuntimeError.h"

namespace listora {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Listora"));
}

} // namespace listora
