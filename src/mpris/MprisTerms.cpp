/*
 * Translates between the player's own state and the words, paths and maps of the media player
 * interface. The functions keep no state: AnnouncedPlayerProperties builds one map from the
 * conversions for single properties, and ChangedProperties compares two such maps. The ModeFor
 * functions go the other way and turn a value written on the bus into a complete set of play mode
 * marks.
 */
#include "MprisTerms.h"

#include <QDBusObjectPath>
#include <QStringList>

namespace listora {

namespace {

const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString LoopStatusOf(const PlayModeMarks& mode) {
    // Loop and shuffle are asked before single, so marks with both loop and single set read as
    // "Playlist".
    if (mode.loop || mode.shuffle) {
        return QStringLiteral("Playlist");
    }
    if (mode.single) {
        return QStringLiteral("Track");
    }
    return QStringLiteral("None");
}

bool ShuffleOf(const PlayModeMarks& mode) {
    return ShuffleInForce(mode);
}

std::optional<PlayModeMarks> ModeForLoopStatus(const PlayModeMarks& mode, const QString& status) {
    if (status == QLatin1String("None")) {
        return PlayModeMarks{};
    }
    if (status == QLatin1String("Track")) {
        return kSingleMode;
    }
    if (status == QLatin1String("Playlist")) {
        // The mode is replaced as a whole, but LoopStatus alone must not switch shuffling off:
        // "Playlist" written while shuffle is in force gives kShuffleMode, and from any other mode
        // kLoopMode.
        return ShuffleInForce(mode) ? kShuffleMode : kLoopMode;
    }
    return std::nullopt;
}

PlayModeMarks ModeForShuffle(const PlayModeMarks& mode, bool shuffle) {
    if (shuffle) {
        return kShuffleMode;
    }
    return ShuffleInForce(mode) ? kLoopMode : mode;
}

QString PlaybackStatusOf(MprisState::Status status) {
    switch (status) {
    case MprisState::Status::Playing:
        return QStringLiteral("Playing");
    case MprisState::Status::Paused:
        return QStringLiteral("Paused");
    case MprisState::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QString TrackIdOf(const MprisTrack& track) {
    // Numbers count from 0 here, so the track numbered 0 has a path of its own ending in
    // "/Track/0"; only negative numbers mean that no track is there.
    if (track.number < 0) {
        return kNoTrack;
    }
    return QStringLiteral("/org/listora/Listora/Track/%1").arg(track.number);
}

QVariantMap MetadataOf(const MprisTrack& track) {
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(TrackIdOf(track))));
    // Without a track the id is the one entry of the map.
    if (track.number < 0) {
        return metadata;
    }
    metadata.insert(QStringLiteral("xesam:url"), Utf8(track.url));
    metadata.insert(QStringLiteral("xesam:title"), Utf8(track.title));
    if (track.lengthMs >= 0) {
        // The bus counts in microseconds: 2500 ms become 2500000. A length of 0 is sent, a
        // negative one is left out as unknown.
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(track.lengthMs * 1000));
    }
    if (!track.artist.empty()) {
        // The interface defines the artist as a list of strings, so even a single name goes out as
        // a list.
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{Utf8(track.artist)});
    }
    if (!track.album.empty()) {
        metadata.insert(QStringLiteral("xesam:album"), Utf8(track.album));
    }
    return metadata;
}

QVariantMap AnnouncedPlayerProperties(const MprisState& state) {
    return {
        {QStringLiteral("PlaybackStatus"), PlaybackStatusOf(state.status)},
        {QStringLiteral("LoopStatus"), LoopStatusOf(state.mode)},
        {QStringLiteral("Shuffle"), ShuffleOf(state.mode)},
        {QStringLiteral("Metadata"), MetadataOf(state.track)},
        {QStringLiteral("Volume"), state.volume},
        {QStringLiteral("CanGoNext"), state.canGoNext},
        {QStringLiteral("CanGoPrevious"), state.canGoPrevious},
        {QStringLiteral("CanPlay"), state.canPlay},
        {QStringLiteral("CanPause"), state.canPause},
        {QStringLiteral("CanSeek"), state.canSeek},
    };
}

QVariantMap ChangedProperties(const QVariantMap& before, const QVariantMap& after) {
    QVariantMap changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto old = before.constFind(it.key());
        // A key that before lacks counts as changed, so an empty before yields all of after. A key
        // found only in before is not reported; maps made by AnnouncedPlayerProperties have the
        // same keys and never differ that way.
        if (old == before.cend() || old.value() != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    return changed;
}

} // namespace listora
