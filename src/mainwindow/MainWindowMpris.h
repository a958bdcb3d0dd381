#pragma once

#include "MprisPlayer.h"
#include "Paths.h"

namespace listora {

class frmMain;

// The main window and its editor as the media player the desktop's media controls drive: the
// transport goes to the editor's commands, Raise and Quit to the window.
class MainWindowMpris final : public MprisPlayer {
    Q_OBJECT

public:
    MainWindowMpris(frmMain& window, PathStyle style);

    MprisState State() const override;
    int64_t PositionMs() const override;

    void Raise() override;
    void Quit() override;
    void OpenUri(const QString& uri) override;

    void Play() override;
    void Pause() override;
    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void SeekBy(int64_t milliseconds) override;
    void SeekTo(int64_t milliseconds) override;
    void SetMode(const PlayModeMarks& mode) override;
    void SetVolume(double level) override;

private:
    MprisTrack Track() const;

    frmMain& window_;
    PathStyle style_;
};

} // namespace listora
