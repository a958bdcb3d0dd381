#pragma once

#include <QObject>

#include <cstdint>
#include <string>

class QWidget;

namespace listora {

// The embedded media player as the program uses it: a file name that loads the file, a start
// call, a ready state, the last error's description and a start-up switch; end-of-stream and
// error events. Beside these, the transport the player area's own controls offer, so that
// menus and the desktop's media controls can drive the player the same way.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kReadyComplete = 3; // the loaded file can start now

    enum class State { Stopped, Playing, Paused };

    using QObject::QObject;

    // Writing a path loads that file; writing "" unloads it and stops. Reading returns the
    // text last written, unchanged.
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual std::string FileName() const = 0;

    virtual void Play() = 0;
    virtual int ReadyState() const = 0;
    virtual std::string ErrorDescription() const = 0;

    // With the switch off, a loaded file starts only through Play().
    virtual void SetAutoStart(bool autoStart) = 0;

    // The player area (video and transport controls) that the main window lays out.
    virtual QWidget* View() = 0;

    // Transport of the loaded file; without one these do nothing and read as stopped at 0.
    virtual State PlayState() const = 0;
    virtual void Pause() = 0;
    // Stops and goes back to the start; the file stays loaded.
    virtual void Stop() = 0;
    virtual int64_t Position() const = 0; // milliseconds
    virtual int64_t Duration() const = 0; // milliseconds; 0 while unknown
    virtual bool IsSeekable() const = 0;
    virtual void SetPosition(int64_t milliseconds) = 0;

    // The volume control's level from 0 to 1, and muting; both outlast the files loaded.
    virtual double Volume() const = 0;
    virtual void SetVolume(double level) = 0;
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;

signals:
    void EndOfStream(int result);
    void Error();
    // The file, its state, length or seekability, the volume or muting changed. Only a note:
    // it may come from inside any call, so whoever acts on it does so later.
    void PlaybackChanged();
    // The position jumped, by a seek of the program's or of the user's.
    void Seeked(int64_t milliseconds);
};

} // namespace listora
