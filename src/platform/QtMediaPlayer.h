#pragma once

#include "MediaPlayer.h"

#include <QMediaPlayer>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <string>

namespace listora {

class LocalFileSource;
class PlayerArea;

// The media player on Qt Multimedia, shown in its own PlayerArea.
//
// Loading is asynchronous in the backend, yet callers read the ready state right after writing
// the file name and start the file only if it is 3. So the ready state is decided at once from
// what can be known at once: a readable regular file, or an address with a scheme such as
// "http://" (a stream), reads 3 ("can start now"), because Play() on a source still loading
// starts it as soon as it is loaded. Anything else reads 0 and raises the error event. A file the
// backend cannot decode raises the error event when the backend says so, with the backend's reason,
// and then reads 0 as well.
//
// Each file loaded gets a fresh backend player, and every event carries the number of the load
// it belongs to: an error or end of stream that arrives late for an earlier file is dropped, so
// it can never mark the current file bad. Events are always delivered on the GUI thread and
// never from inside SetFileName or Play, so callers finish their step before handling them.
class QtMediaPlayer final : public MediaPlayer {
    Q_OBJECT

public:
    // With a widget parent, the area starts as that widget's child; either way the player owns
    // the area and deletes it unless a window that took it over has deleted it first.
    explicit QtMediaPlayer(QObject* parent = nullptr);
    ~QtMediaPlayer() override;

    void SetFileName(const std::string& fileName) override;
    std::string FileName() const override { return fileName_; }

    void Play() override;
    int ReadyState() const override { return readyState_; }
    std::string ErrorDescription() const override { return errorDescription_; }

    // On by default, as the player is usually asked to start what it loads; with it off a
    // loaded file starts only through Play().
    void SetAutoStart(bool autoStart) override { autoStart_ = autoStart; }

    QWidget* View() override;

    State PlayState() const override;
    void Pause() override;
    void Stop() override;
    int64_t Position() const override;
    int64_t Duration() const override;
    bool IsSeekable() const override;
    void SetPosition(int64_t milliseconds) override;
    double Volume() const override { return volume_; }
    void SetVolume(double level) override;
    bool IsMuted() const override { return muted_; }
    void SetMuted(bool muted) override;

private:
    // A fresh backend player for source, wired to the player area.
    void Load(const QUrl& source);
    void WireToArea(QMediaPlayer* player);
    void ReleasePlayer();
    void RaiseErrorLater(const QString& description);
    void Fail(std::uint64_t load, const QString& description);
    void ReachEnd(std::uint64_t load);
    // A stream from a server that cannot seek fails when the backend seeks in it, as it does
    // when the video area gets its window surface; the backend may still call it seekable. So
    // a stream that had loaded and then failed starts again from its beginning, once for each
    // file named. False when the failure is of another kind.
    bool RestartStream();
    void ApplyVolume();

    QPointer<PlayerArea> area_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<LocalFileSource> source_; // the local file the backend reads, if any
    // Holds the video area whenever no file is loaded. A backend player that lets go of the
    // area leaves its video sink half set up (after a failed file, in READY), and GStreamer
    // complains when the area is destroyed; in an idle player with no source it rests stopped.
    // Made with the first player let go, as the media stack starts only when first needed.
    std::unique_ptr<QMediaPlayer> idle_;
    std::string fileName_;
    std::string errorDescription_;
    int readyState_ = 0;
    bool autoStart_ = true;
    bool loaded_ = false;        // the backend loaded the current file
    bool playRequested_ = false; // the current file should be playing
    bool restarted_ = false;     // the current file's stream was started again once
    double volume_ = 1.0;
    bool muted_ = false;
    // Numbers each load; a load that failed is numbered out so its later events are dropped.
    std::uint64_t load_ = 0;
};

} // namespace listora
