// The media player service on a private session bus of its own: its names, properties, methods
// and signals as another program on the bus sees them.
#include "BusSignals.h"
#include "FakeMprisPlayer.h"
#include "MprisService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

// Upper limit in milliseconds for each wait on the daemon, a reply or a signal. A passing run goes
// on as soon as the answer comes, so a generous value costs time only on failure.
constexpr int kWaitMs = 5000;
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.listora");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A session bus daemon for this test alone, ended with it.
class PrivateBus {
public:
    // The daemon prints its address as one line, which may arrive in pieces, so output is gathered
    // until the newline shows up. If dbus-daemon is not installed or stays silent for kWaitMs, the
    // loop ends without an address and the connections made from it are not connected.
    PrivateBus() {
        // With --nofork the daemon stays the direct child of this process, so that kill() in the
        // destructor reaches it.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        while (!address_.contains('\n') && daemon_.waitForReadyRead(kWaitMs)) {
            address_ += QString::fromUtf8(daemon_.readAllStandardOutput());
        }
        address_ = address_.trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

class MprisBusTest : public ::testing::Test {
protected:
    // Qt keeps named connections for the whole process and hands back an existing one when the
    // same name is asked for again. Without this step the next test would get connections to a
    // daemon that has already been killed.
    void TearDown() override {
        for (const QString& name :
             {QStringLiteral("server"), QStringLiteral("second"), QStringLiteral("client")}) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    QDBusConnection Connect(const QString& name) {
        return QDBusConnection::connectToBus(bus.Address(), name);
    }

    // Sends a call from the client and waits for its answer in the event loop, where the
    // service answers it.
    QDBusMessage Await(const QDBusMessage& message) {
        // The service lives in this same thread, so a blocking call would keep it from answering.
        // A call that has already finished skips the wait. An error or a missing answer shows in
        // the type of the reply, which the callers check.
        QDBusPendingCallWatcher watcher(client.asyncCall(message, kWaitMs));
        if (!watcher.isFinished()) {
            QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
            done.wait(kWaitMs);
        }
        return watcher.reply();
    }

    // Properties.Get wraps its result in a variant, hence the unwrapping through QDBusVariant.
    // When the reply carries no such value the result is an invalid QVariant, so a failed call is
    // reported by the expectation and the test goes on.
    QVariant Get(const QString& interface, const QString& property) {
        QDBusMessage get = QDBusMessage::createMethodCall(kName, kPath, kProperties, "Get");
        get << interface << property;
        const QDBusMessage reply = Await(get);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The order of these members matters: the bus must have its address before the two connections
    // are opened, and the player must exist before the service that is given it. Destruction runs
    // the other way, so the service goes before its player and the daemon goes last.
    PrivateBus bus;
    QDBusConnection server = Connect(QStringLiteral("server"));
    QDBusConnection client = Connect(QStringLiteral("client"));
    FakeMprisPlayer player;
    MprisService service{player, {"Listora", "listora", {"file"}, {"audio/mpeg"}}};
};

TEST_F(MprisBusTest, TakesItsNameAndASecondInstanceTakesOneOfItsOwn) {
    ASSERT_TRUE(server.isConnected()) << "no private bus at " << bus.Address().toStdString();
    ASSERT_TRUE(service.Register(server, "listora"));
    EXPECT_EQ(service.ServiceName(), kName);

    FakeMprisPlayer other;
    MprisService second(other, {"Listora", "listora", {}, {}});
    // A bus name belongs to a connection, so the second service needs a connection of its own to
    // find the plain name taken. Both run in this process, which is why the suffix holds the
    // test's own process id.
    ASSERT_TRUE(second.Register(Connect(QStringLiteral("second")), "listora"));
    EXPECT_EQ(second.ServiceName(),
              kName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()));

    // Without a bus nothing is registered, and nothing fails.
    MprisService third(other, {});
    EXPECT_FALSE(third.Register(QDBusConnection(QStringLiteral("nowhere")), "listora"));
    EXPECT_TRUE(third.ServiceName().isEmpty());
}

TEST_F(MprisBusTest, PropertiesAndMethodsWorkOverTheBus) {
    ASSERT_TRUE(service.Register(server, "listora"));
    // The state is changed after Register and without a Changed signal, so these reads pass only
    // if each Get asks the player at that moment. The position goes from 2500 ms to 2500000
    // microseconds.
    player.state.status = MprisState::Status::Paused;
    player.state.mode = {.single = true};
    player.positionMs = 2500;
    EXPECT_EQ(Get(kRoot, "Identity").toString(), "Listora");
    EXPECT_EQ(Get(kRoot, "SupportedMimeTypes").toStringList(), QStringList{"audio/mpeg"});
    EXPECT_EQ(Get(kPlayer, "PlaybackStatus").toString(), "Paused");
    EXPECT_EQ(Get(kPlayer, "LoopStatus").toString(), "Track");
    EXPECT_EQ(Get(kPlayer, "Position").toLongLong(), 2500000);

    for (const char* method : {"Next", "PlayPause"}) {
        const QDBusMessage reply =
            Await(QDBusMessage::createMethodCall(kName, kPath, kPlayer, method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method;
    }
    QDBusMessage set = QDBusMessage::createMethodCall(kName, kPath, kProperties, "Set");
    // Set expects a variant as its third argument; a bare bool would travel as a plain boolean and
    // not fit the method's signature.
    set << kPlayer << QStringLiteral("Shuffle") << QVariant::fromValue(QDBusVariant(true));
    EXPECT_EQ(Await(set).type(), QDBusMessage::ReplyMessage);
    // The exact list also shows that the property reads above left no call on the player.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"Next", "PlayPause", "SetMode S"}));
}

TEST_F(MprisBusTest, EveryChangeIsAnnouncedOnceAndSeeksAreSignalled) {
    ASSERT_TRUE(service.Register(server, "listora"));
    BusSignals heard;
    // This form of connect finds the slot by its text signature, so the slot's parameter types
    // must fit the signal's arguments.
    ASSERT_TRUE(client.connect(kName, kPath, kProperties, "PropertiesChanged", &heard,
                               SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));
    ASSERT_TRUE(client.connect(kName, kPath, kPlayer, "Seeked", &heard, SLOT(OnSeeked(qlonglong))));
    QSignalSpy received(&heard, &BusSignals::Received);

    // Several notes of one step make one announcement of what differs.
    player.state.status = MprisState::Status::Playing;
    player.state.canPause = true;
    // Both signals are emitted before the event loop runs again, so the service has to gather them
    // into one announcement.
    emit player.Changed();
    emit player.Changed();
    ASSERT_TRUE(received.wait(kWaitMs));
    ASSERT_EQ(heard.changes.size(), 1U);
    EXPECT_EQ(heard.changes[0].interface, kPlayer);
    // QVariantMap keeps its keys sorted, so this list is in alphabetical order, not in the order
    // of the assignments.
    EXPECT_EQ(heard.changes[0].changed.keys(), (QStringList{"CanPause", "PlaybackStatus"}));
    EXPECT_EQ(heard.changes[0].changed.value("PlaybackStatus").toString(), "Playing");

    // A note with nothing changed announces nothing; a seek is signalled in microseconds.
    emit player.Changed();
    emit player.Seeked(7000);
    ASSERT_TRUE(received.wait(kWaitMs));
    EXPECT_EQ(heard.seeks, std::vector<qlonglong>{7000000});
    // Staying quiet for a further 300 ms shows that no late announcement follows the seek.
    EXPECT_FALSE(received.wait(300));
    EXPECT_EQ(heard.changes.size(), 1U);
}

} // namespace
