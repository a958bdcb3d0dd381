/*
 * Builds a video place above a row of transport controls and keeps two directions apart: setters
 * change what the controls show, while the user's clicks and drags leave as signals. A click on
 * play does not change the button; that waits until SetPlaying is called with the new state. The
 * position and the loaded, seekable, playing and muted states are kept beside the widgets, because
 * later calls combine them or need them again.
 */
#include "PlayerArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace listora {

namespace {

constexpr int kVolumeSteps = 100;

// A slider counts in int, so a time is held between 0 and 2147483647 ms, a little under 25 days.
int ToSliderValue(qint64 milliseconds) {
    return static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

} // namespace

QString FormatPlayTime(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    // 125000 ms is 125 seconds and reads "2:05"; 3725000 ms reads "62:05", and a negative time
    // reads "0:00".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

PlayerArea::PlayerArea(QWidget* parent)
    : QWidget(parent), videoPlace_(new QWidget(this)), playPause_(new QToolButton(this)),
      stop_(new QToolButton(this)), seek_(new QSlider(Qt::Horizontal, this)),
      elapsed_(new QLabel(this)), total_(new QLabel(this)), mute_(new QToolButton(this)),
      volume_(new QSlider(Qt::Horizontal, this)), layout_(new QVBoxLayout(this)) {
    QPalette black = videoPlace_->palette();
    black.setColor(QPalette::Window, Qt::black);
    videoPlace_->setPalette(black);
    // Without this the child would show its parent's background and the black palette would not be
    // painted.
    videoPlace_->setAutoFillBackground(true);
    playPause_->setObjectName(QStringLiteral("playPauseButton"));
    stop_->setObjectName(QStringLiteral("stopButton"));
    seek_->setObjectName(QStringLiteral("seekSlider"));
    elapsed_->setObjectName(QStringLiteral("elapsedLabel"));
    total_->setObjectName(QStringLiteral("totalLabel"));
    mute_->setObjectName(QStringLiteral("muteButton"));
    volume_->setObjectName(QStringLiteral("volumeSlider"));

    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setToolTip(tr("Stop"));
    volume_->setRange(0, kVolumeSteps);
    volume_->setValue(kVolumeSteps);
    volume_->setToolTip(tr("Volume"));
    volume_->setMaximumWidth(80);
    seek_->setToolTip(tr("Position"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 0, 2, 0);
    bar->addWidget(playPause_);
    bar->addWidget(stop_);
    bar->addWidget(elapsed_);
    bar->addWidget(seek_, 1);
    bar->addWidget(total_);
    bar->addWidget(mute_);
    bar->addWidget(volume_);

    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    layout_->addWidget(videoPlace_, 1);
    layout_->addLayout(bar);

    connect(playPause_, &QToolButton::clicked, this, &PlayerArea::OnPlayPauseClicked);
    connect(stop_, &QToolButton::clicked, this, &PlayerArea::StopRequested);
    // Clicks, keys and drags all pass through an action; value changes made by SetPosition
    // do not, so the player's own progress never echoes back as a seek.
    connect(seek_, &QSlider::actionTriggered, this, &PlayerArea::OnSeekAction);
    connect(volume_, &QSlider::valueChanged, this,
            [this](int value) { emit VolumeChanged(static_cast<double>(value) / kVolumeSteps); });
    connect(mute_, &QToolButton::clicked, this, [this] { emit MuteRequested(!muted_); });

    // Uses the setters to give the controls their first icons, texts and enabled states, so the
    // widgets must exist by now.
    Reset();
    SetLoaded(false);
    SetMuted(false);
}

QVideoWidget* PlayerArea::VideoWidget() {
    if (!video_) {
        video_ = new QVideoWidget(this);
        delete layout_->replaceWidget(videoPlace_, video_);
        delete std::exchange(videoPlace_, nullptr);
        // A child added to a window that is already visible stays hidden until it is shown.
        video_->show();
    }
    return video_;
}

void PlayerArea::SetVolume(double level) {
    // Unblocked, the slider would report its rounded value as a user's change: a level of 0.426 is
    // set as 43 and would come back as 0.43.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * kVolumeSteps)));
}

void PlayerArea::SetMuted(bool muted) {
    muted_ = muted;
    mute_->setIcon(
        style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    mute_->setToolTip(muted ? tr("Unmute") : tr("Mute"));
}

void PlayerArea::Reset() {
    SetPlaying(false);
    SetSeekable(false);
    SetPosition(0);
    SetDuration(0);
}

void PlayerArea::SetLoaded(bool loaded) {
    loaded_ = loaded;
    playPause_->setEnabled(loaded);
    stop_->setEnabled(loaded);
    // The seek bar needs a file that is both loaded and seekable. SetSeekable applies the same
    // rule, so the two can be called in either order.
    seek_->setEnabled(loaded && seekable_);
}

void PlayerArea::SetPlaying(bool playing) {
    playing_ = playing;
    playPause_->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playPause_->setToolTip(playing ? tr("Pause") : tr("Play"));
}

void PlayerArea::SetSeekable(bool seekable) {
    seekable_ = seekable;
    seek_->setEnabled(loaded_ && seekable);
}

void PlayerArea::SetDuration(qint64 milliseconds) {
    seek_->setRange(0, ToSliderValue(milliseconds));
    total_->setText(FormatPlayTime(milliseconds));
    // The backend may report positions before the length; the narrower range had cut them off.
    SetPosition(position_);
}

void PlayerArea::SetPosition(qint64 milliseconds) {
    position_ = milliseconds;
    // While the user holds the handle, playback must not pull it away; the stored position and the
    // elapsed time still move on.
    if (!seek_->isSliderDown()) {
        seek_->setValue(ToSliderValue(milliseconds));
    }
    elapsed_->setText(FormatPlayTime(milliseconds));
}

void PlayerArea::OnPlayPauseClicked() {
    if (playing_) {
        emit PauseRequested();
    } else {
        emit PlayRequested();
    }
}

void PlayerArea::OnSeekAction() {
    // actionTriggered comes before the slider's value is updated, so value() would still give the
    // old place; sliderPosition() already has the new one.
    emit SeekRequested(seek_->sliderPosition());
}

} // namespace listora
