/*
 * Puts a MprisPlayer on a D-Bus connection and reports its changes there. Register claims the
 * object path, then a name, and records the properties as they stand. From then on the player's
 * Changed signal starts a timer, whose timeout compares the current properties with the recorded
 * ones and sends the differences. While serviceName_ is empty nothing is announced, and the
 * destructor has nothing to give back.
 */
#include "MprisService.h"

#include "MprisPlayer.h"
#include "MprisTerms.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

namespace listora {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

MprisService::MprisService(MprisPlayer& player, MprisIdentity identity, QObject* parent)
    : QObject(parent), player_(player), bus_(QString()), announce_(new QTimer(this)) {
    new MprisRootAdaptor(this, player, std::move(identity));
    new MprisPlayerAdaptor(this, player);
    announce_->setSingleShot(true);
    announce_->setInterval(0);
    connect(announce_, &QTimer::timeout, this, &MprisService::AnnounceChanges);
    // Starting a running timer restarts it, and an interval of 0 fires once control is back in the
    // event loop: three Changed signals in one step lead to one AnnounceChanges.
    connect(&player_, &MprisPlayer::Changed, announce_, qOverload<>(&QTimer::start));
}

MprisService::~MprisService() {
    if (!serviceName_.isEmpty()) {
        bus_.unregisterService(serviceName_);
        bus_.unregisterObject(kObjectPath);
    }
}

bool MprisService::Register(const QDBusConnection& bus, const QString& instance) {
    if (!bus.isConnected() || !serviceName_.isEmpty()) {
        return false;
    }
    bus_ = bus;
    if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    const QString name = QStringLiteral("org.mpris.MediaPlayer2.") + instance;
    // A second Listora takes a name of its own, as the interface asks of every further
    // instance of a player.
    for (const QString& candidate :
         {name, name + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
        // For the instance "listora" in process 4711 the names tried end in ".listora" and then
        // ".listora.instance4711".
        if (bus_.registerService(candidate)) {
            serviceName_ = candidate;
            announced_ = AnnouncedPlayerProperties(player_.State());
            return true;
        }
    }
    // Neither name was to be had. serviceName_ is still empty, so Register may be called again,
    // and the path has to be free for that.
    bus_.unregisterObject(kObjectPath);
    return false;
}

void MprisService::AnnounceChanges() {
    if (serviceName_.isEmpty()) {
        return;
    }
    const QVariantMap now = AnnouncedPlayerProperties(player_.State());
    const QVariantMap changed = ChangedProperties(announced_, now);
    announced_ = now;
    if (changed.isEmpty()) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without their value being sent; it is empty
    // because changed carries each value.
    signal << kPlayerInterface << changed << QStringList();
    bus_.send(signal);
}

} // namespace listora
