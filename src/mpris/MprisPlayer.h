#pragma once

#include "PlayMode.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

namespace listora {

// The entry the player holds, as the desktop's media controls show it.
struct MprisTrack {
    int number = -1;       // its position in the list; -1 when no entry is loaded
    std::string url;       // "file:///..." or the stream's address
    std::string title;     // UTF-8; "" when unknown
    std::string artist;    // UTF-8; "" when unknown
    std::string album;     // UTF-8; "" when unknown
    int64_t lengthMs = -1; // -1 when unknown

    bool operator==(const MprisTrack&) const = default;
};

struct MprisState {
    enum class Status { Stopped, Playing, Paused } status = Status::Stopped;
    PlayModeMarks mode;
    double volume = 1.0; // 0 to 1
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    MprisTrack track;
};

// The program as a media player that the desktop's media controls drive. It knows nothing of
// the bus: the adaptors translate between it and the bus's interfaces.
class MprisPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual MprisState State() const = 0;
    virtual int64_t PositionMs() const = 0;

    virtual void Raise() = 0;
    // Ends the program as its Close does, asking first about unsaved changes.
    virtual void Quit() = 0;
    virtual void OpenUri(const QString& uri) = 0;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void PlayPause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual void SeekBy(int64_t milliseconds) = 0;
    // Ignored outside the loaded file.
    virtual void SeekTo(int64_t milliseconds) = 0;
    virtual void SetMode(const PlayModeMarks& mode) = 0;
    virtual void SetVolume(double level) = 0;

signals:
    // Something State() answers may have changed.
    void Changed();
    void Seeked(int64_t milliseconds);
};

} // namespace listora
