#pragma once

#include "MprisAdaptors.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class QTimer;

namespace listora {

class MprisPlayer;

// The player on the session bus as a media player: its two interfaces at the interface's
// object path, its name, and a PropertiesChanged signal for every change of what they show.
class MprisService final : public QObject {
    Q_OBJECT

public:
    MprisService(MprisPlayer& player, MprisIdentity identity, QObject* parent = nullptr);
    ~MprisService() override;

    // Takes the name "org.mpris.MediaPlayer2." + `instance` on `bus`, or a name of its own
    // below it when another process holds that one. False, quietly, when the bus is not there.
    bool Register(const QDBusConnection& bus, const QString& instance);
    // The name taken; "" before.
    QString ServiceName() const { return serviceName_; }

private:
    void AnnounceChanges();

    MprisPlayer& player_;
    QDBusConnection bus_;
    QString serviceName_;
    QVariantMap announced_;
    QTimer* announce_; // gathers the changes of one step into one signal
};

} // namespace listora
