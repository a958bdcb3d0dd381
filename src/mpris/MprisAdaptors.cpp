/*
 * Puts the player on D-Bus through two adaptors, one for the application and one for playback.
 * Property reads take the player's current state and translate it with the helpers of MprisTerms,
 * while calls and property writes go on to the player. The adaptors keep only a reference to the
 * player, so it must outlive them. Times cross here between the player's milliseconds and the
 * bus's microseconds.
 */
#include "MprisAdaptors.h"

#include "MprisPlayer.h"
#include "MprisTerms.h"

#include <algorithm>

namespace listora {

namespace {

constexpr qlonglong kMicrosecondsPerMs = 1000;

} // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MprisPlayer& player, MprisIdentity identity)
    : QDBusAbstractAdaptor(object), player_(player), identity_(std::move(identity)) {}

void MprisRootAdaptor::Raise() {
    player_.Raise();
}

void MprisRootAdaptor::Quit() {
    player_.Quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MprisPlayer& player)
    : QDBusAbstractAdaptor(object), player_(player) {
    // Passing this as context ends the connection with the adaptor, so the lambda never runs on a
    // destroyed one. A jump to 2500 ms is announced as 2500000.
    connect(&player_, &MprisPlayer::Seeked, this,
            [this](int64_t milliseconds) { emit Seeked(milliseconds * kMicrosecondsPerMs); });
}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return PlaybackStatusOf(player_.State().status);
}

QString MprisPlayerAdaptor::LoopStatus() const {
    return LoopStatusOf(player_.State().mode);
}

void MprisPlayerAdaptor::SetLoopStatus(const QString& status) {
    // A status that yields no mode is ignored and leaves the player's mode as it was.
    if (const auto mode = ModeForLoopStatus(player_.State().mode, status)) {
        player_.SetMode(*mode);
    }
}

bool MprisPlayerAdaptor::Shuffle() const {
    return ShuffleOf(player_.State().mode);
}

void MprisPlayerAdaptor::SetShuffle(bool shuffle) {
    player_.SetMode(ModeForShuffle(player_.State().mode, shuffle));
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
    return MetadataOf(player_.State().track);
}

double MprisPlayerAdaptor::Volume() const {
    return player_.State().volume;
}

void MprisPlayerAdaptor::SetVolume(double volume) {
    // Below 0 means 0; the player goes no louder than its control's top.
    player_.SetVolume(std::clamp(volume, 0.0, 1.0));
}

qlonglong MprisPlayerAdaptor::Position() const {
    return player_.PositionMs() * kMicrosecondsPerMs;
}

bool MprisPlayerAdaptor::CanGoNext() const {
    return player_.State().canGoNext;
}

bool MprisPlayerAdaptor::CanGoPrevious() const {
    return player_.State().canGoPrevious;
}

bool MprisPlayerAdaptor::CanPlay() const {
    return player_.State().canPlay;
}

bool MprisPlayerAdaptor::CanPause() const {
    return player_.State().canPause;
}

bool MprisPlayerAdaptor::CanSeek() const {
    return player_.State().canSeek;
}

void MprisPlayerAdaptor::Next() {
    player_.Next();
}

void MprisPlayerAdaptor::Previous() {
    player_.Previous();
}

void MprisPlayerAdaptor::Pause() {
    player_.Pause();
}

void MprisPlayerAdaptor::PlayPause() {
    player_.PlayPause();
}

void MprisPlayerAdaptor::Stop() {
    player_.Stop();
}

void MprisPlayerAdaptor::Play() {
    player_.Play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    if (player_.State().canSeek) {
        // The division drops the fraction toward zero: an offset of -1500 moves back 1 ms, and one
        // below 1000 either way becomes 0.
        player_.SeekBy(Offset / kMicrosecondsPerMs);
    }
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    // A position meant for a track that is no longer the current one is stale.
    const MprisState state = player_.State();
    // The seek test and the track comparison use one copy of the state, so both speak of the same
    // moment. A negative position is ignored rather than taken as 0.
    if (state.canSeek && Position >= 0 && TrackId.path() == TrackIdOf(state.track)) {
        player_.SeekTo(Position / kMicrosecondsPerMs);
    }
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) {
    player_.OpenUri(Uri);
}

} // namespace listora
