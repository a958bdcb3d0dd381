/*
 * Plays one file or address at a time, with a new QMediaPlayer for each load and a PlayerArea for
 * its picture and controls. SetFileName releases the old player, checks a local file and calls
 * Load, which connects the new player before giving it its source. Errors and the end of the media
 * arrive through queued calls stamped with load_; SetFileName, RestartStream and Fail raise that
 * number, so reports from an earlier load are dropped. Fail first tries to restart a stream and
 * otherwise reports the error.
 */
#include "QtMediaPlayer.h"

#include "LocalFile.h"
#include "Paths.h"
#include "PlayerArea.h"

#include <QAudio>
#include <QAudioOutput>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

namespace listora {

namespace {

constexpr int kReadyUninitialized = 0;

// The backend is handed only files that were found and readable: unless it could not reach or
// open the media, it could not decode it. Its own reason says why.
QString BackendProblem(QMediaPlayer::Error error, const QString& text) {
    // The backend's own text wins. Without one, a FormatError becomes "Cannot decode this file:
    // The format is not supported."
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

// With a parent that is not a widget the cast gives null, and the area is made without a parent.
QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : MediaPlayer(parent), area_(new PlayerArea(qobject_cast<QWidget*>(parent))) {
    connect(area_, &PlayerArea::PlayRequested, this, &QtMediaPlayer::Play);
    connect(area_, &PlayerArea::PauseRequested, this, &QtMediaPlayer::Pause);
    connect(area_, &PlayerArea::StopRequested, this, &QtMediaPlayer::Stop);
    connect(area_, &PlayerArea::SeekRequested, this, &QtMediaPlayer::SetPosition);
    connect(area_, &PlayerArea::VolumeChanged, this, &QtMediaPlayer::SetVolume);
    connect(area_, &PlayerArea::MuteRequested, this, &QtMediaPlayer::SetMuted);
}

QtMediaPlayer::~QtMediaPlayer() {
    // Releasing may hand the video widget to idle_, so it comes first; idle_ must then let go of
    // the widget before the area is deleted.
    ReleasePlayer();
    if (idle_) {
        idle_->setVideoOutput(nullptr);
    }
    delete area_;
}

void QtMediaPlayer::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    // The one restart a stream is allowed counts per call of SetFileName, not per player.
    restarted_ = false;
    ++load_;
    ReleasePlayer();
    readyState_ = kReadyUninitialized;
    emit PlaybackChanged();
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
    // Kept as a member because the URL may name a descriptor that closes with this object, and the
    // player reads through it.
    source_ = std::make_unique<LocalFileSource>(fileName);
    Load(source_->Url());
    readyState_ = kReadyComplete;
}

void QtMediaPlayer::Play() {
    if (player_) {
        // Records the wish to play apart from the backend's state, so that RestartStream still
        // knows it after the player has failed.
        playRequested_ = true;
        player_->play();
    }
}

QWidget* QtMediaPlayer::View() {
    return area_;
}

MediaPlayer::State QtMediaPlayer::PlayState() const {
    if (!player_) {
        return State::Stopped;
    }
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
        return State::Playing;
    case QMediaPlayer::PausedState:
        return State::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return State::Stopped;
}

void QtMediaPlayer::Pause() {
    if (player_) {
        playRequested_ = false;
        player_->pause();
    }
}

void QtMediaPlayer::Stop() {
    if (player_) {
        playRequested_ = false;
        player_->stop();
    }
}

int64_t QtMediaPlayer::Position() const {
    return player_ ? player_->position() : 0;
}

int64_t QtMediaPlayer::Duration() const {
    return player_ ? player_->duration() : 0;
}

bool QtMediaPlayer::IsSeekable() const {
    return player_ && player_->isSeekable();
}

void QtMediaPlayer::SetPosition(int64_t milliseconds) {
    if (!player_) {
        return;
    }
    player_->setPosition(milliseconds);
    // The area's seek bar and the program's own calls both come through here, so either kind of
    // jump is announced.
    emit Seeked(milliseconds);
}

void QtMediaPlayer::SetVolume(double level) {
    // Kept here as well as applied, since each new player starts with an audio output that has yet
    // to be given the level.
    volume_ = std::clamp(level, 0.0, 1.0);
    ApplyVolume();
}

void QtMediaPlayer::SetMuted(bool muted) {
    muted_ = muted;
    ApplyVolume();
}

void QtMediaPlayer::ApplyVolume() {
    if (area_) {
        // A move of the volume slider comes back to the area here without going round again,
        // because PlayerArea::SetVolume blocks the slider's signals.
        area_->SetVolume(volume_);
        area_->SetMuted(muted_);
    }
    if (player_) {
        // The level moves in steps the ear hears as even; the audio output takes a linear gain.
        QAudioOutput* audio = player_->audioOutput();
        audio->setVolume(static_cast<float>(QAudio::convertVolume(
            volume_, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale)));
        audio->setMuted(muted_);
    }
    emit PlaybackChanged();
}

void QtMediaPlayer::Load(const QUrl& source) {
    loaded_ = false;
    // Overwrites the wish left from the previous player, which is why RestartStream reads it
    // before calling Load.
    playRequested_ = autoStart_;
    player_ = std::make_unique<QMediaPlayer>();
    auto* player = player_.get();
    // The output is the player's child and is deleted with it. It has to be set before
    // ApplyVolume, which fetches it from the player.
    player->setAudioOutput(new QAudioOutput(player));
    ApplyVolume();
    if (area_) {
        // The idle player gives up the video widget before the new one takes it.
        if (idle_) {
            idle_->setVideoOutput(nullptr);
        }
        player->setVideoOutput(area_->VideoWidget());
        WireToArea(player);
    }
    connect(player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayer::PlaybackChanged);
    connect(player, &QMediaPlayer::durationChanged, this, &MediaPlayer::PlaybackChanged);
    connect(player, &QMediaPlayer::seekableChanged, this, &MediaPlayer::PlaybackChanged);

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
            } else if (load == load_ && (status == QMediaPlayer::LoadedMedia ||
                                         status == QMediaPlayer::BufferedMedia)) {
                // Marks media that really opened; RestartStream does not retry an address that
                // never got this far.
                loaded_ = true;
            }
        },
        Qt::QueuedConnection);

    // The source comes after the connections, so that whatever it sets off at once is not missed.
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
                // Paused and stopped look the same on the button: both offer play.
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
    // Disconnecting before stop() keeps the state change it causes from reaching this object or
    // the area.
    disconnect(player, nullptr, this, nullptr);
    if (area_) {
        disconnect(player, nullptr, area_, nullptr);
        area_->Reset();
        area_->SetLoaded(false);
    }
    player->stop();
    player->setVideoOutput(nullptr);
    player->deleteLater();
    if (area_) {
        // Made at the first release and then reused, this player without media holds the video
        // widget until the next Load.
        if (!idle_) {
            idle_ = std::make_unique<QMediaPlayer>();
        }
        idle_->setVideoOutput(area_->VideoWidget());
    }
}

void QtMediaPlayer::RaiseErrorLater(const QString& description) {
    const std::uint64_t load = load_;
    // The stamp is taken now and compared when the call runs, so a SetFileName in between cancels
    // the error.
    QMetaObject::invokeMethod(
        this, [this, load, description] { Fail(load, description); }, Qt::QueuedConnection);
}

bool QtMediaPlayer::RestartStream() {
    // Only an address that had loaded gets a restart, and only once; a local file goes straight to
    // the error.
    if (!player_ || restarted_ || !loaded_ || !IsUrl(fileName_)) {
        return false;
    }
    restarted_ = true;
    // The source and the wish to play are read first, as ReleasePlayer gives up the player and
    // Load resets the wish.
    const QUrl source = player_->source();
    const bool play = playRequested_;
    ++load_;
    ReleasePlayer();
    Load(source);
    if (play) {
        Play();
    }
    return true;
}

void QtMediaPlayer::Fail(std::uint64_t load, const QString& description) {
    // The stamp is checked first, so a late error from an earlier load cannot use up the current
    // stream's restart.
    if (load != load_ || RestartStream()) {
        return;
    }
    // Further errors queued by the same player no longer match, so one failure raises Error once.
    ++load_;
    ReleasePlayer();
    readyState_ = kReadyUninitialized;
    errorDescription_ = description.toStdString();
    emit PlaybackChanged();
    // Comes last, when the description and ready state are settled, since a handler may read them
    // or load another file at once.
    emit Error();
}

void QtMediaPlayer::ReachEnd(std::uint64_t load) {
    if (load == load_) {
        // Unlike Fail, this keeps the player, so the file stays loaded after its end.
        emit EndOfStream(0);
    }
}

} // namespace listora
