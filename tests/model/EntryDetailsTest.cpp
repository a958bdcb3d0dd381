/*
 * Checks how an entry's details are put together from the playlist, the file's tags and the path.
 * The playlist and the tags are passed as pointers that may be null, and each field falls back on
 * its own, so a playlist title can stand beside a tag's artist. Lengths come out in milliseconds,
 * with -1 for unknown.
 */
#include "EntryDetails.h"

#include "EntryInfo.h"
#include "MediaTags.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(EntryDetailsTest, PlaylistLengthsReadTheirLeadingNumberOfSeconds) {
    const struct {
        const char* written;
        int64_t ms;
    } cases[] = {{"213", 213000}, {"213.5", 213500}, {"17 tvg-id=\"Sport\"", 17000},
                 {"-1", -1},      {"", -1},          {"abc", -1},
                 {"nan", -1},     {"1e300", -1},     {"0", 0}};
    // Text after the number is ignored, so 17 with an attribute behind it gives 17 * 1000 ms. "0"
    // is a known length, unlike the cases that give -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(PlaylistLengthMs(c.written), c.ms);
    }
}

TEST(EntryDetailsTest, ThePlaylistWinsOverTheTagsAndTheFileNameStandsInForATitle) {
    MediaTags tags{"Tag Title", "Artist", "Album", 3, 61000};
    EntryInfo titled{"List Title", "200", ""};
    EntryInfo unknownLength{"", "-1", ""};

    EntryDetails both = DetailsOf("/m/01 Song.mp3", &titled, &tags, PathStyle::Posix);
    EXPECT_EQ(both.title, "List Title");
    EXPECT_EQ(both.artist, "Artist");
    EXPECT_EQ(both.album, "Album");
    EXPECT_EQ(both.track, 3);
    EXPECT_EQ(both.lengthMs, 200000);

    EntryDetails tagsOnly = DetailsOf("/m/01 Song.mp3", &unknownLength, &tags, PathStyle::Posix);
    EXPECT_EQ(tagsOnly.title, "Tag Title");
    EXPECT_EQ(tagsOnly.lengthMs, 61000); // "-1" says nothing, so the tag's length stands

    // With neither source the title is the file name without its last extension; a name whose only
    // dot leads it and a URL stay whole.
    EntryDetails bare = DetailsOf("/m/01 Song.mp3", nullptr, nullptr, PathStyle::Posix);
    EXPECT_EQ(bare.title, "01 Song");
    EXPECT_EQ(bare.lengthMs, -1);
    EXPECT_EQ(DetailsOf("C:\\m\\a.b.wav", nullptr, nullptr, PathStyle::Windows).title, "a.b");
    EXPECT_EQ(DetailsOf("/m/.hidden", nullptr, nullptr, PathStyle::Posix).title, ".hidden");
    EXPECT_EQ(DetailsOf("http://radio.example/live", nullptr, nullptr, PathStyle::Posix).title,
              "http://radio.example/live");
}

TEST(EntryDetailsTest, WhatAnXspfTrackSaysWinsOverTheTagsFieldByField) {
    MediaTags tags{"Tag Title", "Tag Artist", "Tag Album", 3, 61000};
    EntryInfo track;
    track.creator = "List Artist";
    track.trackNum = "7";
    const EntryDetails details = DetailsOf("/m/a.flac", &track, &tags, PathStyle::Posix);
    EXPECT_EQ(details.title, "Tag Title");
    EXPECT_EQ(details.artist, "List Artist");
    EXPECT_EQ(details.album, "Tag Album");
    EXPECT_EQ(details.track, 7);
    track.album = "List Album";
    // A track text that is no number counts as not given, so the tag's 3 stands.
    track.trackNum = "none";
    EXPECT_EQ(DetailsOf("/m/a.flac", &track, &tags, PathStyle::Posix).album, "List Album");
    EXPECT_EQ(DetailsOf("/m/a.flac", &track, &tags, PathStyle::Posix).track, 3);
}
