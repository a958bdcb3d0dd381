// The media player interface's terms and adaptors over a fake player, with no bus.
#include "FakeMprisPlayer.h"
#include "MprisAdaptors.h"
#include "MprisTerms.h"

#include <QDBusObjectPath>
#include <gtest/gtest.h>

#include <functional>

using namespace listora;
using namespace listora::test;

namespace {

constexpr PlayModeMarks kNoMode{};

// Number 4 becomes the end of the track's object path, and 61500 ms becomes 61500000 microseconds
// in the metadata. Artist and album stay empty so that tests can check that they are left out.
MprisTrack PlayingTrack() {
    MprisTrack track;
    track.number = 4;
    track.url = "file:///music/a%20b.mp3";
    track.title = "a b";
    track.lengthMs = 61500;
    return track;
}

// Checks both directions of the mapping: a mode is read as the pair LoopStatus and Shuffle, and
// writing that pair back must give a mode that reads as the same pair. The mode itself may differ,
// as with loop and shuffle both marked, which reads as Playlist without shuffle.
TEST(MprisTerms, PlayModesReadAsLoopStatusAndShuffleAndComeBack) {
    struct Case {
        PlayModeMarks mode;
        const char* loopStatus;
        bool shuffle;
    };
    const Case cases[] = {
        {kLoopMode, "Playlist", false},
        {kShuffleMode, "Playlist", true},
        {kSingleMode, "Track", false},
        {kNoMode, "None", false},
        {{.loop = true, .shuffle = true}, "Playlist", false}, // Loop is tested first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopStatus);
        EXPECT_EQ(LoopStatusOf(c.mode).toStdString(), c.loopStatus);
        EXPECT_EQ(ShuffleOf(c.mode), c.shuffle);
        // Setting what is read gives a mode that reads the same.
        const auto back = ModeForLoopStatus(ShuffleOf(c.mode) ? kShuffleMode : c.mode,
                                            QString::fromLatin1(c.loopStatus));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(LoopStatusOf(*back).toStdString(), c.loopStatus);
        // Playlist stands for going round the list as well as for shuffling, so the loop status
        // alone cannot restore the mode; the shuffle value is applied as a second step.
        EXPECT_EQ(ShuffleOf(ModeForShuffle(*back, c.shuffle)), c.shuffle);
    }
}

// LoopStatus and Shuffle are two properties over one choice of mode, so writing one can change
// what the other reads. Track written while shuffling gives kSingleMode, for example, and Shuffle
// then reads false.
TEST(MprisTerms, SettingLoopStatusOrShuffleChoosesOneMode) {
    struct Case {
        const char* name;
        PlayModeMarks from;
        // The result is optional because an unknown loop status is refused with nullopt. Setting
        // shuffle cannot be refused, so its helper below wraps the mode to fit the same type.
        std::function<std::optional<PlayModeMarks>(const PlayModeMarks&)> set;
        std::optional<PlayModeMarks> to;
    };
    // Each helper returns a function that remembers the value to set. The status is captured as a
    // pointer, which is fine for string literals because they live as long as the program.
    const auto loopStatus = [](const char* status) {
        return [status](const PlayModeMarks& m) {
            return ModeForLoopStatus(m, QString::fromLatin1(status));
        };
    };
    const auto shuffle = [](bool on) {
        return [on](const PlayModeMarks& m) { return std::optional(ModeForShuffle(m, on)); };
    };
    // The less obvious rows: Playlist leaves a shuffling player shuffling, since shuffle already
    // reads as Playlist, and switching shuffle off falls back to kLoopMode, so the loop status
    // stays Playlist. Switching shuffle off when it was not on keeps the mode as it is, here
    // kSingleMode.
    const Case cases[] = {
        {"Playlist from none", kNoMode, loopStatus("Playlist"), kLoopMode},
        {"Playlist keeps shuffling", kShuffleMode, loopStatus("Playlist"), kShuffleMode},
        {"Track from shuffle", kShuffleMode, loopStatus("Track"), kSingleMode},
        {"None clears every mark", kLoopMode, loopStatus("None"), kNoMode},
        {"an unknown status", kLoopMode, loopStatus("Forever"), std::nullopt},
        {"shuffle on", kSingleMode, shuffle(true), kShuffleMode},
        {"shuffle off goes round the list", kShuffleMode, shuffle(false), kLoopMode},
        {"shuffle off elsewhere changes nothing", kSingleMode, shuffle(false), kSingleMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(c.from), c.to);
    }
}

TEST(MprisTerms, MetadataNamesTheTrackAndWhatIsKnownOfIt) {
    MprisTrack track = PlayingTrack();
    QVariantMap metadata = MetadataOf(track);
    // The track id has to be a D-Bus object path, not a string, so the value is taken out as
    // QDBusObjectPath.
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/listora/Listora/Track/4");
    EXPECT_EQ(metadata.value("xesam:url").toString(), "file:///music/a%20b.mp3");
    EXPECT_EQ(metadata.value("xesam:title").toString(), "a b");
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 61500000);
    EXPECT_FALSE(metadata.contains("xesam:artist"));
    EXPECT_FALSE(metadata.contains("xesam:album"));

    // The two escaped bytes are the UTF-8 form of é, so this fails if the text is converted as
    // Latin-1. The artist comes back as a list even for a single name.
    track.artist = "Caf\xC3\xA9 Trio";
    track.album = "Live";
    // A negative length means that it is not known; the entry is then left out instead of being
    // sent as a negative time.
    track.lengthMs = -1;
    metadata = MetadataOf(track);
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Café Trio"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Live");
    EXPECT_FALSE(metadata.contains("mpris:length"));

    // Even without a track there is a track id, the path set aside for "no track", and it is the
    // only entry.
    metadata = MetadataOf(MprisTrack{});
    EXPECT_EQ(metadata.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

TEST(MprisTerms, OnlyWhatChangedIsAnnounced) {
    MprisState state;
    state.track = PlayingTrack();
    const QVariantMap before = AnnouncedPlayerProperties(state);
    // Two maps built from the same state must compare equal, including the nested Metadata map
    // with its object path; otherwise an unchanged player would be announced again.
    EXPECT_TRUE(ChangedProperties(before, AnnouncedPlayerProperties(state)).isEmpty());

    state.status = MprisState::Status::Playing;
    state.canGoNext = true;
    // Metadata is one property, so a change of the length alone makes the whole map count as
    // changed.
    state.track.lengthMs = 2000;
    const QVariantMap changed = ChangedProperties(before, AnnouncedPlayerProperties(state));
    EXPECT_EQ(changed.keys(), (QStringList{"CanGoNext", "Metadata", "PlaybackStatus"}));
    EXPECT_EQ(changed.value("PlaybackStatus").toString(), "Playing");
    // The position moves all the time during playback, so it is kept out of the announcements;
    // clients read it when they need it and hear of jumps through Seeked.
    EXPECT_FALSE(AnnouncedPlayerProperties(state).contains("Position"));
}

// The members are public because the tables below reach them through a reference to this class
// from lambdas in the derived test classes, where protected access would not compile. The adaptors
// belong to the object they are created on, which deletes them; the player is declared first and
// so outlives them.
class MprisAdaptorTest : public ::testing::Test {
public:
    FakeMprisPlayer player;
    QObject object;
    MprisRootAdaptor* root = new MprisRootAdaptor(
        &object, player, {"Listora", "listora", {"file", "http"}, {"audio/mpeg", "audio/x-wav"}});
    MprisPlayerAdaptor* adaptor = new MprisPlayerAdaptor(&object, player);
};

TEST_F(MprisAdaptorTest, PropertiesReadThePlayer) {
    struct Case {
        // A plain function pointer is enough to pick the adaptor, as the two lambdas below capture
        // nothing. The fixture is passed in when the case runs.
        QObject* (*adaptorOf)(MprisAdaptorTest&);
        const char* property;
        std::function<void(FakeMprisPlayer&)> set;
        QVariant expect;
    };
    // The return type is spelled out because a lambda returning the adaptor's own pointer type
    // would not convert to the function pointer in Case.
    const auto rootOf = [](MprisAdaptorTest& t) -> QObject* { return t.root; };
    const auto playerOf = [](MprisAdaptorTest& t) -> QObject* { return t.adaptor; };
    const auto none = [](FakeMprisPlayer&) {};
    // Rows with none read a fresh state, so they show fixed answers or defaults: Stopped is the
    // starting status, and the three rates are all 1.0, which leaves a client no other speed to
    // choose. Position is given as qlonglong, in microseconds: 1500 ms reads as 1500000.
    const Case cases[] = {
        {rootOf, "Identity", none, "Listora"},
        {rootOf, "DesktopEntry", none, "listora"},
        {rootOf, "CanQuit", none, true},
        {rootOf, "CanRaise", none, true},
        {rootOf, "HasTrackList", none, false},
        {rootOf, "SupportedUriSchemes", none, QStringList{"file", "http"}},
        {rootOf, "SupportedMimeTypes", none, QStringList{"audio/mpeg", "audio/x-wav"}},
        {playerOf, "PlaybackStatus", none, "Stopped"},
        {playerOf, "PlaybackStatus",
         [](FakeMprisPlayer& p) { p.state.status = MprisState::Status::Paused; }, "Paused"},
        {playerOf, "LoopStatus", [](FakeMprisPlayer& p) { p.state.mode = kSingleMode; }, "Track"},
        {playerOf, "Shuffle", [](FakeMprisPlayer& p) { p.state.mode = kShuffleMode; }, true},
        {playerOf, "Volume", [](FakeMprisPlayer& p) { p.state.volume = 0.4; }, 0.4},
        {playerOf, "Position", [](FakeMprisPlayer& p) { p.positionMs = 1500; }, qlonglong(1500000)},
        {playerOf, "Rate", none, 1.0},
        {playerOf, "MinimumRate", none, 1.0},
        {playerOf, "MaximumRate", none, 1.0},
        {playerOf, "CanGoNext", [](FakeMprisPlayer& p) { p.state.canGoNext = true; }, true},
        {playerOf, "CanGoPrevious", [](FakeMprisPlayer& p) { p.state.canGoPrevious = true; }, true},
        {playerOf, "CanPlay", [](FakeMprisPlayer& p) { p.state.canPlay = true; }, true},
        {playerOf, "CanPause", [](FakeMprisPlayer& p) { p.state.canPause = true; }, true},
        {playerOf, "CanSeek", [](FakeMprisPlayer& p) { p.state.canSeek = true; }, true},
        {playerOf, "CanControl", none, true},
        {playerOf, "Metadata", [](FakeMprisPlayer& p) { p.state.track = PlayingTrack(); },
         MetadataOf(PlayingTrack())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // Each case starts from a fresh state, so a value set by an earlier row cannot make a
        // later one pass.
        player.state = MprisState{};
        player.positionMs = 0;
        c.set(player);
        // Reading by name goes through Qt's property system. An unknown name gives an invalid
        // QVariant, so a property that is renamed or missing fails its row.
        EXPECT_EQ(c.adaptorOf(*this)->property(c.property), c.expect);
    }
}

TEST_F(MprisAdaptorTest, MethodsAndWritablePropertiesReachThePlayer) {
    struct Case {
        const char* name;
        std::function<void(MprisAdaptorTest&)> act;
        // What the fake player must have recorded, in order; an empty list means that the adaptor
        // dropped the request.
        std::vector<std::string> calls;
    };
    const QDBusObjectPath current(TrackIdOf(PlayingTrack()));
    // Times arrive in microseconds and reach the player in milliseconds: -10000000 becomes -10000
    // and 5000000 becomes 5000. Volumes are held between 0 and 1, so -2.0 arrives as 0 and 1.5 as
    // 1, while an unknown loop status or a position before the start reaches the player as no call
    // at all.
    const Case cases[] = {
        {"Raise", [](auto& t) { t.root->Raise(); }, {"Raise"}},
        {"Quit", [](auto& t) { t.root->Quit(); }, {"Quit"}},
        {"Play", [](auto& t) { t.adaptor->Play(); }, {"Play"}},
        {"Pause", [](auto& t) { t.adaptor->Pause(); }, {"Pause"}},
        {"PlayPause", [](auto& t) { t.adaptor->PlayPause(); }, {"PlayPause"}},
        {"Stop", [](auto& t) { t.adaptor->Stop(); }, {"Stop"}},
        {"Next", [](auto& t) { t.adaptor->Next(); }, {"Next"}},
        {"Previous", [](auto& t) { t.adaptor->Previous(); }, {"Previous"}},
        {"Seek in microseconds", [](auto& t) { t.adaptor->Seek(-10000000); }, {"SeekBy -10000"}},
        {"SetPosition on the current track",
         [current](auto& t) { t.adaptor->SetPosition(current, 5000000); },
         {"SeekTo 5000"}},
        {"SetPosition for a stale track",
         [](auto& t) {
             // The playing track is number 4, so this path names another one, as when a client's
             // request arrives after the track has changed. The position itself is valid, so the
             // path alone is the reason for dropping it.
             t.adaptor->SetPosition(QDBusObjectPath("/org/listora/Listora/Track/3"), 1);
         },
         {}},
        {"SetPosition before the start",
         [current](auto& t) { t.adaptor->SetPosition(current, -1); },
         {}},
        {"OpenUri",
         [](auto& t) { t.adaptor->OpenUri("file:///music/x.m3u"); },
         {"OpenUri file:///music/x.m3u"}},
        {"LoopStatus",
         [](auto& t) { t.adaptor->setProperty("LoopStatus", "Track"); },
         {"SetMode 1"}},
        {"LoopStatus unknown", [](auto& t) { t.adaptor->setProperty("LoopStatus", "All"); }, {}},
        {"Shuffle", [](auto& t) { t.adaptor->setProperty("Shuffle", true); }, {"SetMode S"}},
        {"Volume", [](auto& t) { t.adaptor->setProperty("Volume", 0.25); }, {"SetVolume 0.250000"}},
        {"Volume below 0",
         [](auto& t) { t.adaptor->setProperty("Volume", -2.0); },
         {"SetVolume 0.000000"}},
        {"Volume above the top",
         [](auto& t) { t.adaptor->setProperty("Volume", 1.5); },
         {"SetVolume 1.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.calls.clear();
        player.state = MprisState{};
        // Seeking must be allowed and the track must be the one behind current; otherwise the Seek
        // and SetPosition rows that expect a call would fail.
        player.state.canSeek = true;
        player.state.track = PlayingTrack();
        c.act(*this);
        EXPECT_EQ(player.calls, c.calls);
    }

    // Without seeking, a seek does nothing.
    player.calls.clear();
    // The track from the last pass is still set, so current still matches and canSeek alone
    // decides that both requests are dropped.
    player.state.canSeek = false;
    adaptor->Seek(1000000);
    adaptor->SetPosition(current, 1000000);
    EXPECT_TRUE(player.calls.empty());
}

} // namespace
