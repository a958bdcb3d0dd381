#include "TagStore.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

TagResult Answer(const std::string& path, FileStamp stamp, bool readable, MediaTags tags = {}) {
    return {path, stamp, readable, std::move(tags)};
}

// Answers taken in turn: whether each changed what the list shows, and what the file then has.
TEST(TagStore, TakesAnswersAndSaysWhenTagsChanged) {
    TagStore store;
    constexpr FileStamp kMissing{-1, -1};
    const MediaTags song{"Song", "Artist", "Album", 3, 61000};
    struct Step {
        TagResult answer;
        bool changed;
        const char* title; // null: no tags found
    } steps[] = {
        {Answer("/m/a.mp3", kMissing, false), false, nullptr},    // missing: nothing to show
        {Answer("/m/a.mp3", {10, 1}, true, song), true, "Song"},  // it came
        {Answer("/m/a.mp3", {10, 2}, true, song), false, "Song"}, // touched, same tags
        {Answer("/m/a.mp3", {11, 3}, true, {}), true, nullptr},   // tags emptied: none
        {Answer("/m/a.mp3", {12, 4}, false), false, nullptr},     // unreadable: still none
        {Answer("/m/a.mp3", {13, 5}, true, {"New", "", "", 0, -1}), true, "New"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.answer.stamp.modifiedNs);
        EXPECT_EQ(store.Take({step.answer}), step.changed);
        const MediaTags* found = store.Find("/m/a.mp3");
        if (step.title) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->title, step.title);
        } else {
            EXPECT_EQ(found, nullptr);
        }
        EXPECT_EQ(store.Stamp("/m/a.mp3"), step.answer.stamp);
    }
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_EQ(store.Find("/m/b.mp3"), nullptr);
    EXPECT_EQ(store.Stamp("/m/b.mp3"), FileStamp{}); // never read
}

} // namespace
} // namespace listora
