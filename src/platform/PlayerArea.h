#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QVBoxLayout;
class QToolButton;
class QVideoWidget;

namespace listora {

// "m:ss" for a play time in milliseconds; minutes are not wrapped into hours.
QString FormatPlayTime(qint64 milliseconds);

// The player's area: the video and a transport bar (play/pause, stop, seek bar with elapsed and
// total time, mute, volume). It only shows the state it is given and reports what the user asks
// for; the player that owns it does the wiring.
class PlayerArea final : public QWidget {
    Q_OBJECT

public:
    explicit PlayerArea(QWidget* parent = nullptr);

    // The video widget, made at the first call: making one starts the media stack, which the
    // window need not wait for before it is first drawn. Until then a plain black area stands in
    // its place.
    QVideoWidget* VideoWidget();

    // Back to a stopped, unseekable file at 0 of 0, as before a file starts loading.
    void Reset();
    // Whether a file is loaded: without one the transport controls are disabled.
    void SetLoaded(bool loaded);
    void SetPlaying(bool playing);
    void SetSeekable(bool seekable);
    void SetDuration(qint64 milliseconds);
    void SetPosition(qint64 milliseconds);
    // The volume level from 0 to 1 as the ear hears it, and muting; whatever set them, the
    // controls show them without reporting a change.
    void SetVolume(double level);
    void SetMuted(bool muted);

signals:
    void PlayRequested();
    void PauseRequested();
    void StopRequested();
    void SeekRequested(qint64 milliseconds);
    void VolumeChanged(double level);
    void MuteRequested(bool muted);

private:
    void OnPlayPauseClicked();
    void OnSeekAction();

    QWidget* videoPlace_; // the stand-in, until the video widget is made
    QVideoWidget* video_ = nullptr;
    QToolButton* playPause_;
    QToolButton* stop_;
    QSlider* seek_;
    QLabel* elapsed_;
    QLabel* total_;
    QToolButton* mute_;
    QSlider* volume_;
    QVBoxLayout* layout_;
    qint64 position_ = 0;
    bool playing_ = false;
    bool seekable_ = false;
    bool loaded_ = false;
    bool muted_ = false;
};

} // namespace listora
