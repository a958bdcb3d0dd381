/*
 * Checks the search over a playlist: a filter splits its text into words, and an entry shows when
 * each word is found in its path or tags, whichever field holds it. Visible returns row indexes
 * and can be limited to the rows of an earlier result, which suits a filter that narrows the
 * earlier one.
 */
#include "EntryFilter.h"

#include "EntryList.h"
#include "TagStore.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(EntryFilterTest, AnEntryShowsWhenItsFieldsHoldEveryWordInAnyCase) {
    EntryList list;
    for (const char* entry : {"/m/Été.mp3", "/m/b.mp3", "/m/c.mp3", "http://radio/Jazz"}) {
        list.AddItem(entry);
    }
    TagStore tags;
    tags.Take({{"/m/b.mp3", {1, 1}, true, {"Night Train", "The Band", "Live", 1, 1000}}});
    const auto shown = [&](const char* text) {
        return EntryFilter(QString::fromUtf8(text)).Visible(list, tags, PathStyle::Posix);
    };
    EXPECT_EQ(shown("train band"), std::vector<int>{1}); // title and artist
    EXPECT_EQ(shown("LIVE"), std::vector<int>{1});       // album
    EXPECT_EQ(shown("été"), std::vector<int>{0});        // a path, letter case ignored
    EXPECT_EQ(shown("jazz"), std::vector<int>{3});
    EXPECT_EQ(shown("mp3"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown("train\nlive"), std::vector<int>{1}); // blanks of any kind part words
    EXPECT_TRUE(shown("tRain zzz").empty());
    EXPECT_TRUE(EntryFilter("  ").IsEmpty());

    // Row 1 holds "mp3" too, but is left out because it is no candidate.
    const std::vector<int> candidates{0, 2};
    EXPECT_EQ(EntryFilter("mp3").Visible(list, tags, PathStyle::Posix, &candidates), candidates);
}

TEST(EntryFilterTest, OnlyAFilterThatAsksForMoreNarrowsAnother) {
    // Word order does not matter, and a longer word narrows a shorter one it contains: whatever
    // holds "band" also holds "ban".
    const struct {
        const char* wider;
        const char* narrower;
        bool narrows;
    } cases[] = {
        {"ban", "band", true},  {"band", "band live", true},  {"band live", "live band", true},
        {"band", "ban", false}, {"band live", "band", false}, {"", "x", true},
        {"x", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wider) + " -> " + c.narrower);
        EXPECT_EQ(EntryFilter(c.narrower).Narrows(EntryFilter(c.wider)), c.narrows);
    }
}
