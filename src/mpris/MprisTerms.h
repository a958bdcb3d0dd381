#pragma once

#include "MprisPlayer.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace listora {

// How the player's state reads in the media player interface of the session bus.

// The play modes as LoopStatus and Shuffle: Loop and Shuffle go round the list ("Playlist"),
// Single repeats its entry ("Track"), no mode stops at the end of each entry ("None").
QString LoopStatusOf(const PlayModeMarks& mode);
bool ShuffleOf(const PlayModeMarks& mode);
// The mode a new LoopStatus asks for: Shuffle stays on for "Playlist". nullopt for a value
// the interface does not know.
std::optional<PlayModeMarks> ModeForLoopStatus(const PlayModeMarks& mode, const QString& status);
// The mode Shuffle on or off asks for: off goes back to Loop from Shuffle, else changes nothing.
PlayModeMarks ModeForShuffle(const PlayModeMarks& mode, bool shuffle);

QString PlaybackStatusOf(MprisState::Status status);
// The object path naming the track, or the interface's "no track" path.
QString TrackIdOf(const MprisTrack& track);
// The track's metadata: trackid always; url, title, length, artist and album where known.
QVariantMap MetadataOf(const MprisTrack& track);

// Every property of the player interface that is announced when it changes (the position is
// not: it moves all the time, and jumps are signalled on their own).
QVariantMap AnnouncedPlayerProperties(const MprisState& state);
// The properties of `after` whose values differ from `before`.
QVariantMap ChangedProperties(const QVariantMap& before, const QVariantMap& after);

} // namespace listora
