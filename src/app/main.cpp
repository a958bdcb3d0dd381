#include "CommandLine.h"
#include "ListoraMimeTypes.h"
#include "MainWindowMpris.h"
#include "MprisService.h"
#include "QtMediaPlayer.h"
#include "frmMain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QIcon>

int main(int argc, char** argv) {
    // Video frames are painted by the processor. Given a GL context, the video area would hand it
    // to the media stack when first shown, which then swaps its video sink in the running
    // pipeline: a file playing while the player view is switched on could stall on its first
    // frame. The GL drivers are not loaded at all, either.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    // The arguments' bytes, once Qt has taken out its own options.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    app.setApplicationName(QStringLiteral("Listora"));
    app.setDesktopFileName(QStringLiteral("listora"));
    app.setWindowIcon(QIcon(QStringLiteral(":/listora/listora.png")));
    listora::frmMainServices services;
    services.player = std::make_unique<listora::QtMediaPlayer>();
    listora::frmMain window(std::move(services));

    // The desktop's media controls reach the window through the session bus; without a bus the
    // program runs as it is.
    auto* mprisPlayer = new listora::MainWindowMpris(window, listora::HostPathStyle());
    listora::MprisService mpris(*mprisPlayer, {QStringLiteral("Listora"), QStringLiteral("listora"),
                                               QStringList{LISTORA_URI_SCHEMES},
                                               QStringList{LISTORA_MEDIA_MIME_TYPES}});
    mpris.Register(QDBusConnection::sessionBus(), QStringLiteral("listora"));

    window.ShowAndLoad(listora::CommandLineText(arguments, listora::HostPathStyle()));
    return app.exec();
}
