// The main window's transport: the Playback menu and the toolbar's transport buttons, enabled
// as far as they can act, and the play mode's check marks.
#include "frmMain.h"

#include "PlaylistModel.h"
#include "ToolbarIcons.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

namespace listora {

// Passes each playback command to the editor, then shows what the transport can do next. A command
// refreshes the controls at once through ShowPlayback. Signals from the player, the play mode and
// the playlist model go to PlaybackMayHaveChanged instead, which starts a zero-interval
// single-shot timer, so several signals in a row end in one refresh when the event loop next runs.
// That refresh also emits PlaybackChanged, which a direct ShowPlayback does not. ConnectPlayback
// must come first, since it creates the timer that PlaybackMayHaveChanged starts.
void frmMain::mnuPlaybackComponents_Click(int index) {
    PlaylistEditor& editor = *editor_;
    switch (index) {
    case PlaybackItem::PlayPause:
        editor.PlayPause();
        break;
    case PlaybackItem::Stop:
        editor.Stop();
        break;
    case PlaybackItem::Previous:
        editor.Previous();
        break;
    case PlaybackItem::Next:
        editor.Next();
        break;
    case PlaybackItem::SeekBack:
        editor.SeekBy(-kSeekStepMs);
        break;
    case PlaybackItem::SeekForward:
        editor.SeekBy(kSeekStepMs);
        break;
    case PlaybackItem::VolumeUp:
        editor.StepVolume(true);
        break;
    case PlaybackItem::VolumeDown:
        editor.StepVolume(false);
        break;
    case PlaybackItem::Mute:
        editor.ToggleMute();
        break;
    default:
        break;
    }
    // Reached for an unmatched index too. Mute's check mark is set from the player in this call,
    // so it shows the player's state and not merely that the item was clicked.
    ShowPlayback();
}

void frmMain::ConnectPlayback() {
    playbackRefresh_ = new QTimer(this);
    playbackRefresh_->setSingleShot(true);
    playbackRefresh_->setInterval(0);
    connect(playbackRefresh_, &QTimer::timeout, this, [this] {
        ShowPlayback();
        emit PlaybackChanged();
    });
    connect(player_.get(), &MediaPlayer::PlaybackChanged, this, &frmMain::PlaybackMayHaveChanged);
    connect(&editor_->PlayMode(), &PlayModeState::Changed, this, [this](const PlayModeMarks& m) {
        ShowPlayMode(m);
        PlaybackMayHaveChanged();
    });
    // Entries coming, going or moving change where Next and Previous lead; tags change what
    // the playing entry is called.
    connect(playlistModel_, &PlaylistModel::ListChanged, this, &frmMain::PlaybackMayHaveChanged);
    // No signal has arrived yet, so the first state is shown directly.
    ShowPlayback();
}

void frmMain::PlaybackMayHaveChanged() {
    playbackRefresh_->start();
}

// The marks are independent of each other: with loop and single both true, both items are checked.
void frmMain::ShowPlayMode(const PlayModeMarks& marks) {
    mnuSongsComponents[SongsItem::Loop]->setChecked(marks.loop);
    mnuSongsComponents[SongsItem::Shuffle]->setChecked(marks.shuffle);
    mnuSongsComponents[SongsItem::Single]->setChecked(marks.single);
    ToolButton(ToolPosition::LoopMode)
        ->setToolTip(QStringLiteral("Play mode: ") + QLatin1String(PlayModeName(marks)));
}

void frmMain::ShowPlayback() {
    const TransportAbilities can = editor_->Abilities();
    // Position 0 stands for a command without a toolbar button: the seek and volume items pass it,
    // and only their menu item is enabled or disabled.
    const auto enable = [this](int item, int position, bool enabled) {
        mnuPlaybackComponents[item]->setEnabled(enabled);
        if (position > 0) {
            ToolAction(position)->setEnabled(enabled);
        }
    };
    enable(PlaybackItem::PlayPause, ToolPosition::PlayPause, can.canPlay);
    enable(PlaybackItem::Stop, ToolPosition::Stop, can.canStop);
    enable(PlaybackItem::Previous, ToolPosition::Previous, can.canGoPrevious);
    enable(PlaybackItem::Next, ToolPosition::Next, can.canGoNext);
    enable(PlaybackItem::SeekBack, 0, can.canSeek);
    enable(PlaybackItem::SeekForward, 0, can.canSeek);
    enable(PlaybackItem::VolumeUp, 0, can.canVolumeUp);
    enable(PlaybackItem::VolumeDown, 0, can.canVolumeDown);
    mnuPlaybackComponents[PlaybackItem::Mute]->setChecked(player_->IsMuted());
    // The button shows what a click would do.
    const bool playing = player_->PlayState() == MediaPlayer::State::Playing;
    // Any state other than Playing gives the play icon and the Play tooltip.
    ToolAction(ToolPosition::PlayPause)->setIcon(ToolbarIcon(playing ? kImagePause : kImagePlay));
    ToolAction(ToolPosition::PlayPause)
        ->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}

} // namespace listora
