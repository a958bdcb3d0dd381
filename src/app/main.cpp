#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    listora::frmMain window;
    window.show();
    return app.exec();
}
