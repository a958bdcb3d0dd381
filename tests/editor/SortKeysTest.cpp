#include "SortKeys.h"

#include "EntryInfo.h"
#include "EntryList.h"
#include "EntryText.h"
#include "TagStore.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

// Five songs: tags for most, a playlist title on one, nothing at all on the last.
struct Songs {
    Songs() {
        const auto tag = [](const char* path, MediaTags fileTags) {
            return TagResult{path, {1, 1}, true, std::move(fileTags)};
        };
        tags.Take({tag("/m/1.mp3", {"delta", "Beta", "Zed", 2, 300000}),
                   tag("/m/2.mp3", {"Alpha", "beta", "Abc", 1, 90000}),
                   tag("/m/3.mp3", {"charlie", "Alpha", "Zed", 1, -1}),
                   tag("/m/4.mp3", {"", "", "", 0, 90000})});
        list.AddItem("/m/1.mp3");
        list.AddItem("/m/2.mp3");
        list.AddItem("/m/3.mp3", std::make_unique<EntryInfo>(EntryInfo{"Bravo", "", ""}));
        list.AddItem("/z/4.mp3"); // not the tagged /m/4.mp3: titled by its name
        list.AddItem("/m/4.mp3");
    }
    std::string Sorted(SortKey key) const {
        std::string text;
        for (int position : OrderBy(list, tags, key, PathStyle::Posix)) {
            text += std::to_string(position + 1);
        }
        return text;
    }
    EntryList list;
    TagStore tags;
};

} // namespace

TEST(SortKeysTest, EachKeySortsAscendingStablyWithUnknownValuesLast) {
    const Songs songs;
    const struct {
        SortKey key;
        const char* order; // the old positions, 1-based, in their new order
    } cases[] = {
        {SortKey::Title,
         "45231"}, // "4" and "4" (both by name), Alpha, Bravo (the playlist's), delta
        {SortKey::Artist, "32145"},   // Alpha; beta and Beta by album Abc before Zed; none last
        {SortKey::Album, "23145"},    // Abc; Zed by track: 3 (1) before 1 (2); none last
        {SortKey::Length, "25134"},   // 90 s, 90 s in list order, 300 s, then unknown
        {SortKey::FileName, "12345"}, // the two 4.mp3 stay in list order
        {SortKey::Path, "12354"},     // /m/4.mp3 before /z/4.mp3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(songs.Sorted(c.key), c.order);
    }
    EXPECT_EQ(ReversedOrder(4), (std::vector<int>{3, 2, 1, 0}));
}

TEST(SortKeysTest, SameFileKeysResolveDotsAndSeparatorsButNotAddresses) {
    const struct {
        const char* entry;
        PathStyle style;
        const char* key;
    } cases[] = {
        {"/music/./a.mp3", PathStyle::Posix, "/music/a.mp3"},
        {"/music/x/../a.mp3", PathStyle::Posix, "/music/a.mp3"},
        {"//music//a.mp3", PathStyle::Posix, "/music/a.mp3"},
        {"/../a.mp3", PathStyle::Posix, "/a.mp3"},
        {"../a/../b.mp3", PathStyle::Posix, "../b.mp3"},
        {"/Music/A.mp3", PathStyle::Posix, "/Music/A.mp3"}, // letter case counts here
        {"C:\\Music\\.\\X\\..\\A.MP3", PathStyle::Windows, "c:\\music\\a.mp3"},
        {"C:/Music/a.mp3", PathStyle::Windows, "c:\\music\\a.mp3"},
        {"http://host/a/../b.mp3", PathStyle::Posix, "http://host/a/../b.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(SameFileKey(c.entry, c.style), c.key);
    }
}

TEST(SortKeysTest, OnlyLaterEntriesNamingAnEarlierFileAreDuplicates) {
    EntryList list;
    LoadEntries(list, "/m/a.mp3 /m/b.mp3 /m/./a.mp3 http://h/a http://h/a /m/b.mp3 /m/A.mp3");
    EXPECT_EQ(LaterDuplicates(list, PathStyle::Posix),
              (std::vector<bool>{false, false, true, false, true, true, false}));
}
