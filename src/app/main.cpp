#include "CommandLine.h"
#include "QtMediaPlayer.h"
#include "frmMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The arguments' bytes, once Qt has taken out its own options.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    app.setApplicationName(QStringLiteral("Listora"));
    app.setDesktopFileName(QStringLiteral("listora"));
    app.setWindowIcon(QIcon(QStringLiteral(":/listora/listora.png")));
    listora::frmMainServices services;
    services.player = std::make_unique<listora::QtMediaPlayer>();
    listora::frmMain window(std::move(services));
    window.Load(listora::CommandLineText(arguments, listora::HostPathStyle()));
    window.show();
    return app.exec();
}
