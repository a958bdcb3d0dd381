#include "QtMediaPlayer.h"

#include "LocalFile.h"
#include "Paths.h"
#include "PlayerArea.h"

#include <QAudioOutput>
#include <QUrl>
#include <QVideoWidget>

namespace listora {

namespace {

constexpr int kReadyUninitialized = 0;

// The backend is handed only files that were found and readable: unless it could not reach or
// open the media, it could not decode it. Its own reason says why.
QString BackendProblem(QMediaPlayer::Error error, const QString& text) {
    QString reason = text;
    if (reason.isEmpty()) {
        switch (error) {
        case QMediaPlayer::FormatError:
            reason = QStringLiteral("The format is not supported.");
            break;
        case QMediaPlayer::AccessDeniedError:
            reason = QStringLiteral("Access denied.");
            break;
        case QMediaPlayer::NetworkError:
            reason = QStringLiteral("Network error.");
            break;
        default:
            reason = QStringLiteral("The file cannot be read.");
            break;
        }
    }
    const bool unreachable =
        error == QMediaPlayer::NetworkError || error == QMediaPlayer::AccessDeniedError;
    return (unreachable ? QStringLiteral("Cannot open this file: ")
                        : QStringLiteral("Cannot decode this file: ")) +
           reason;
}

} // namespace

QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : MediaPlayer(parent), area_(new PlayerArea(qobject_cast<QWidget*>(parent))) {
    connect(area_, &PlayerArea::PlayRequested, this, &QtMediaPlayer::Play);
    connect(area_, &PlayerArea::PauseRequested, this, [this] {
        if (player_) {
            player_->pause();
        }
    });
    connect(area_, &PlayerArea::StopRequested, this, [this] {
        if (player_) {
            player_->stop();
        }
    });
    connect(area_, &PlayerArea::SeekRequested, this, [this](qint64 milliseconds) {
        if (player_) {
            player_->setPosition(milliseconds);
        }
    });
    connect(area_, &PlayerArea::VolumeChanged, this, [this](float volume) {
        if (player_) {
            player_->audioOutput()->setVolume(volume);
        }
    });
}

QtMediaPlayer::~QtMediaPlayer() {
    ReleasePlayer();
    delete area_;
}

void QtMediaPlayer::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    ++load_;
    ReleasePlayer();
    readyState_ = kReadyUninitialized;
    if (fileName.empty()) {
        return;
    }
    // An address goes to the backend as it is (its network sources open it); whether it can
    // play is known only once it answers, so like a local file it reads "can start now".
    if (IsUrl(fileName)) {
        const QUrl url(QString::fromUtf8(fileName.data(), qsizetype(fileName.size())));
        Load(url);
        readyState_ = kReadyComplete;
        return;
    }
    // Descriptions say what failed and leave the file out: whoever shows them names it once.
    if (const QString problem = LocalFileProblem(fileName); !problem.isEmpty()) {
        RaiseErrorLater(problem);
        return;
    }
    source_ = std::make_unique<LocalFileSource>(fileName);
    Load(source_->Url());
    readyState_ = kReadyComplete;
}

void QtMediaPlayer::Play() {
    if (player_) {
        player_->play();
    }
}

QWidget* QtMediaPlayer::View() {
    return area_;
}

void QtMediaPlayer::Load(const QUrl& source) {
    player_ = std::make_unique<QMediaPlayer>();
    auto* player = player_.get();
    auto* audio = new QAudioOutput(player);
    if (area_) {
        audio->setVolume(area_->Volume());
        player->setVideoOutput(area_->VideoWidget());
        WireToArea(player);
    }
    player->setAudioOutput(audio);

    // Queued, so that no event is raised inside the caller's step even when the backend
    // reports synchronously.
    const std::uint64_t load = load_;
    connect(
        player, &QMediaPlayer::errorOccurred, this,
        [this, load](QMediaPlayer::Error error, const QString& text) {
            if (error != QMediaPlayer::NoError) {
                Fail(load, BackendProblem(error, text));
            }
        },
        Qt::QueuedConnection);
    connect(
        player, &QMediaPlayer::mediaStatusChanged, this,
        [this, load](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) {
                ReachEnd(load);
            }
        },
        Qt::QueuedConnection);

    player->setSource(source);
    if (autoStart_) {
        player->play();
    }
}

void QtMediaPlayer::WireToArea(QMediaPlayer* player) {
    PlayerArea* area = area_;
    area->SetLoaded(true);
    connect(player, &QMediaPlayer::durationChanged, area, &PlayerArea::SetDuration);
    connect(player, &QMediaPlayer::positionChanged, area, &PlayerArea::SetPosition);
    connect(player, &QMediaPlayer::seekableChanged, area, &PlayerArea::SetSeekable);
    connect(player, &QMediaPlayer::playbackStateChanged, area,
            [area](QMediaPlayer::PlaybackState state) {
                area->SetPlaying(state == QMediaPlayer::PlayingState);
            });
}

void QtMediaPlayer::ReleasePlayer() {
    if (!player_) {
        return;
    }
    // The old player may be the one whose signal is being handled right now: cut it off, stop
    // it and let the event loop delete it.
    QMediaPlayer* player = player_.release();
    disconnect(player, nullptr, this, nullptr);
    if (area_) {
        disconnect(player, nullptr, area_, nullptr);
        area_->Reset();
        area_->SetLoaded(false);
    }
    player->stop();
    player->setVideoOutput(nullptr);
    player->deleteLater();
}

void QtMediaPlayer::RaiseErrorLater(const QString& description) {
    const std::uint64_t load = load_;
    QMetaObject::invokeMethod(
        this, [this, load, description] { Fail(load, description); }, Qt::QueuedConnection);
}

void QtMediaPlayer::Fail(std::uint64_t load, const QString& description) {
    if (load != load_) {
        return;
    }
    ++load_;
    ReleasePlayer();
    readyState_ = kReadyUninitialized;
    errorDescription_ = description.toStdString();
    emit Error();
}

void QtMediaPlayer::ReachEnd(std::uint64_t load) {
    if (load == load_) {
        emit EndOfStream(0);
    }
}

} // namespace listora
