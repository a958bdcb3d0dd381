// The transport commands: play, pause, stop, Next and Previous by the play mode, seeking and
// the volume.
#include "PlaylistEditor.h"

#include "MediaPlayer.h"

namespace listora {

bool PlaylistEditor::Loaded() const {
    return !player_.FileName().empty() && player_.ReadyState() == MediaPlayer::kReadyComplete;
}

void PlaylistEditor::PlayPause() {
    if (player_.PlayState() == MediaPlayer::State::Playing) {
        Pause();
    } else {
        Play();
    }
}

// Resumes a loaded file and otherwise loads one from the list. A loaded file that already plays is
// left alone, so calling this twice does no harm.
void PlaylistEditor::Play() {
    if (Loaded()) {
        if (player_.PlayState() != MediaPlayer::State::Playing) {
            player_.Play();
        }
        return;
    }
    // Nothing loaded (or its file failed): the entry handed to the player last is tried again.
    if (lstPlayList.ListCount() > 0) {
        // A negative index, meaning nothing was handed over yet, becomes 0, so the first entry
        // plays.
        PlayAt(std::max<int16_t>(doc.intPlayIndex, 0));
    }
}

void PlaylistEditor::Pause() {
    if (player_.PlayState() == MediaPlayer::State::Playing) {
        player_.Pause();
    }
}

void PlaylistEditor::Stop() {
    if (Loaded() && player_.PlayState() != MediaPlayer::State::Stopped) {
        player_.Stop();
    }
}

// Under shuffle this makes a real draw from random_, so it isn't const and must be called only
// when the result will be played. Abilities works out its answer for Next without it for that
// reason.
std::optional<int16_t> PlaylistEditor::NextIndex() {
    const PlayModeMarks& marks = playMode_.Marks();
    const int count = lstPlayList.ListCount();
    if (ShuffleInForce(marks)) {
        // An empty list has nothing to draw from, so it is answered before NextOnEndOfStream is
        // asked.
        if (count == 0) {
            return std::nullopt;
        }
        return NextOnEndOfStream(marks, count, doc.intPlayIndex, random_, clock_()).index;
    }
    return NextInOrder(marks, count, doc.intPlayIndex);
}

// Only looks at where Previous would go. The step back through the played entries is taken in
// Previous, so Abilities can ask this as often as it likes.
std::optional<int16_t> PlaylistEditor::PreviousIndex() const {
    const PlayModeMarks& marks = playMode_.Marks();
    if (ShuffleInForce(marks)) {
        const std::optional<int> back = played_.Back(lstPlayList);
        if (!back) {
            return std::nullopt;
        }
        return static_cast<int16_t>(*back);
    }
    return PreviousInOrder(marks, lstPlayList.ListCount(), doc.intPlayIndex);
}

void PlaylistEditor::PlayAt(std::optional<int16_t> index) {
    if (!index) {
        return;
    }
    doc.intPlayIndex = *index;
    PlayFile(doc.intPlayIndex);
}

void PlaylistEditor::Next() {
    PlayAt(NextIndex());
}

void PlaylistEditor::Previous() {
    const std::optional<int16_t> index = PreviousIndex();
    if (index && ShuffleInForce(playMode_.Marks())) {
        // Done after PreviousIndex has read its answer and before PlayAt, because PlayFile reports
        // a started entry to played_ again.
        played_.GoBack(lstPlayList);
    }
    PlayAt(index);
}

void PlaylistEditor::SeekBy(int64_t milliseconds) {
    if (Loaded() && player_.IsSeekable()) {
        player_.SetPosition(SeekTarget(player_.Position(), milliseconds, player_.Duration()));
    }
}

// A target outside the file is ignored, not clamped as in SeekBy: with a duration of 60000,
// SeekTo(70000) does nothing, while a relative seek past the end lands on 60000. A duration of 0
// or less counts as unknown, and then only the lower bound applies.
void PlaylistEditor::SeekTo(int64_t milliseconds) {
    const int64_t duration = player_.Duration();
    if (Loaded() && player_.IsSeekable() && milliseconds >= 0 &&
        (duration <= 0 || milliseconds <= duration)) {
        player_.SetPosition(milliseconds);
    }
}

void PlaylistEditor::StepVolume(bool up) {
    player_.SetVolume(SteppedVolume(player_.Volume(), up));
}

void PlaylistEditor::ToggleMute() {
    player_.SetMuted(!player_.IsMuted());
}

TransportAbilities PlaylistEditor::Abilities() const {
    const bool loaded = Loaded();
    const MediaPlayer::State state = player_.PlayState();
    const PlayModeMarks& marks = playMode_.Marks();
    const int count = lstPlayList.ListCount();
    TransportAbilities can;
    can.canPlay = loaded || count > 0;
    can.canPause = loaded;
    can.canStop = loaded && state != MediaPlayer::State::Stopped;
    can.canSeek = loaded && player_.IsSeekable();
    // Shuffle's Next can always draw; the other answers do not depend on the draw.
    can.canGoNext =
        ShuffleInForce(marks) ? count > 0 : NextInOrder(marks, count, doc.intPlayIndex).has_value();
    can.canGoPrevious = PreviousIndex().has_value();
    // These limits match the range SteppedVolume clamps to, so a direction is offered only while a
    // step can still move the level.
    can.canVolumeUp = player_.Volume() < 1.0;
    can.canVolumeDown = player_.Volume() > 0.0;
    return can;
}

} // namespace listora
