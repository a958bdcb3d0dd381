/*
 * Presents the main window to the desktop's media controls. State and Track build a fresh snapshot
 * from the editor and the media player at each call, while changes are announced by passing the
 * window's and the player's signals on as Changed and Seeked. Transport commands go through the
 * editor, and volume goes straight to the player. Quit and OpenUri may have to wait for the user,
 * so they are queued on the event loop and return at once.
 */
#include "MainWindowMpris.h"

#include "EntryDetails.h"
#include "PlaylistFormat.h"
#include "frmMain.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

namespace listora {

MainWindowMpris::MainWindowMpris(frmMain& window, PathStyle style)
    : MprisPlayer(&window), window_(window), style_(style) {
    connect(&window_, &frmMain::PlaybackChanged, this, &MprisPlayer::Changed);
    connect(&window_.mpPlayer(), &MediaPlayer::Seeked, this, &MprisPlayer::Seeked);
}

MprisTrack MainWindowMpris::Track() const {
    PlaylistEditor& editor = window_.Editor();
    MprisTrack track;
    // A negative row means that no entry is playing; the track then goes back with its other
    // fields at their defaults.
    track.number = editor.PlayingRow();
    if (track.number < 0) {
        return track;
    }
    const std::string& entry = editor.PlayList().List(track.number);
    const EntryDetails details =
        DetailsOf(entry, editor.PlayList().Info(track.number), editor.Tags().Find(entry), style_);
    track.url = IsUrl(entry)
                    ? entry
                    : QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(entry)))
                          .toString(QUrl::FullyEncoded)
                          .toStdString();
    track.title = details.title;
    track.artist = details.artist;
    track.album = details.album;
    const int64_t duration = window_.mpPlayer().Duration();
    // The player's own duration wins once it is above zero; until then the length from the entry's
    // details stands in.
    track.lengthMs = duration > 0 ? duration : details.lengthMs;
    return track;
}

MprisState MainWindowMpris::State() const {
    const MediaPlayer& player = window_.mpPlayer();
    PlaylistEditor& editor = window_.Editor();
    const TransportAbilities can = editor.Abilities();
    MprisState state;
    switch (player.PlayState()) {
    case MediaPlayer::State::Playing:
        state.status = MprisState::Status::Playing;
        break;
    case MediaPlayer::State::Paused:
        state.status = MprisState::Status::Paused;
        break;
    case MediaPlayer::State::Stopped:
        state.status = MprisState::Status::Stopped;
        break;
    }
    state.mode = editor.PlayMode().Marks();
    // Muted reads as silent; setting a volume ends the muting.
    state.volume = player.IsMuted() ? 0.0 : player.Volume();
    state.canGoNext = can.canGoNext;
    state.canGoPrevious = can.canGoPrevious;
    state.canPlay = can.canPlay;
    state.canPause = can.canPause;
    state.canSeek = can.canSeek;
    state.track = Track();
    return state;
}

int64_t MainWindowMpris::PositionMs() const {
    return window_.mpPlayer().Position();
}

void MainWindowMpris::Raise() {
    // Shown first, because a hidden window can be neither raised nor activated.
    window_.show();
    window_.raise();
    window_.activateWindow();
}

// The window is the timer's context object, so the queued close is dropped if the window is
// destroyed before it runs.
void MainWindowMpris::Quit() {
    // Later, so that the caller has its answer before the save prompt waits for the user.
    QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
}

void MainWindowMpris::OpenUri(const QString& uri) {
    const QUrl url(uri);
    const std::string entry =
        url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString() : uri.toStdString();
    // A playlist opens as the document, through the save prompt; a media file or stream joins
    // the list and plays, as one dropped on it.
    QTimer::singleShot(0, &window_, [window = &window_, entry, style = style_] {
        PlaylistEditor& editor = window->Editor();
        if (FormatOfPath(entry, style)) {
            // The check has to come before OpenFile replaces the document; if it returns false,
            // nothing is opened.
            if (editor.CheckOpenChangedFile()) {
                editor.OpenFile(entry);
            }
        } else {
            editor.AddDropped({entry});
        }
    });
}

void MainWindowMpris::Play() {
    window_.Editor().Play();
}

void MainWindowMpris::Pause() {
    window_.Editor().Pause();
}

void MainWindowMpris::PlayPause() {
    window_.Editor().PlayPause();
}

void MainWindowMpris::Stop() {
    window_.Editor().Stop();
}

void MainWindowMpris::Next() {
    window_.Editor().Next();
}

void MainWindowMpris::Previous() {
    window_.Editor().Previous();
}

void MainWindowMpris::SeekBy(int64_t milliseconds) {
    window_.Editor().SeekBy(milliseconds);
}

void MainWindowMpris::SeekTo(int64_t milliseconds) {
    window_.Editor().SeekTo(milliseconds);
}

void MainWindowMpris::SetMode(const PlayModeMarks& mode) {
    window_.Editor().SetPlayMode(mode);
}

void MainWindowMpris::SetVolume(double level) {
    MediaPlayer& player = window_.mpPlayer();
    // State reports a volume of 0 while the player is muted, so without this the new level would
    // not show.
    player.SetMuted(false);
    player.SetVolume(level);
}

} // namespace listora
