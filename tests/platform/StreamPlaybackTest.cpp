// The real player on addresses: a WAV served by a local HTTP server plays to its end, and an
// address the server does not have raises the error event.

#include "PlayerFixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace listora::test {
namespace {

// python3's http.server on 127.0.0.1 serving one folder, on a port the system picks.
class LocalHttpServer {
public:
    explicit LocalHttpServer(const QString& folder) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("python3"),
                       {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                        QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--directory"), folder});
        const QRegularExpression serving(QStringLiteral("port (\\d+)"));
        QByteArray output;
        while (port_ == 0 && process_.waitForReadyRead(kGenerousMs)) {
            output += process_.readAll();
            const auto match = serving.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
            }
        }
    }
    ~LocalHttpServer() {
        process_.kill();
        process_.waitForFinished();
    }

    std::string Url(const char* name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
    }
    int Port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

using StreamPlaybackTest = PlayerFixture;

TEST_F(StreamPlaybackTest, AServedWavPlaysToItsEndAndAMissingOneRaisesTheError) {
    Wav("served.wav");
    LocalHttpServer server(dir_);
    ASSERT_NE(server.Port(), 0) << "the HTTP server did not start";
    player_.SetAutoStart(false);

    player_.SetFileName(server.Url("served.wav"));
    EXPECT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);
    EXPECT_EQ(player_.FileName(), server.Url("served.wav"));
    player_.Play();
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(errors_.count(), 0);

    player_.SetFileName(server.Url("missing.wav"));
    player_.Play();
    ASSERT_TRUE(errors_.wait(kGenerousMs));
    EXPECT_EQ(ends_.count(), 1);
    EXPECT_NE(player_.ReadyState(), MediaPlayer::kReadyComplete);
    EXPECT_FALSE(player_.ErrorDescription().empty());
}

// A server without range requests (python's) refuses the seeks the backend makes in a stream, as
// it does when the video area gets its window surface: the stream starts again from its
// beginning and plays to its end.
TEST_F(StreamPlaybackTest, AStreamWhoseServerCannotSeekStartsAgainAndPlaysToItsEnd) {
    Wav("served.wav", 2000);
    LocalHttpServer server(dir_);
    ASSERT_NE(server.Port(), 0) << "the HTTP server did not start";
    player_.SetAutoStart(false);
    player_.SetFileName(server.Url("served.wav"));
    player_.Play();
    ASSERT_TRUE(WaitUntilPlaying());

    player_.SetPosition(1000);
    ASSERT_TRUE(ends_.wait(kGenerousMs));
    EXPECT_EQ(errors_.count(), 0) << player_.ErrorDescription();
}

} // namespace
} // namespace listora::test
