/*
 * Checks how a random number becomes a list index, which play mode wins at the end of a stream
 * when several are marked, and whether the random source is uniform and covers its range.
 */
#include "PlayMode.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <array>

using namespace listora;

TEST(PlayMode, ShuffleIndexIsTheFloorOfCountTimesRInsideTheList) {
    struct Case {
        int count;
        float r;
        int16_t k;
    };
    // 3 x 0.6666666 stays just under 2 and gives 1, while 3 x 0.6666667 reaches 2. The largest
    // float below 1 times 32767 is about 32766.998 and still gives 32766, the last index.
    const Case cases[] = {
        {4, 0.0f, 0},
        {4, 0.2499f, 0},
        {4, 0.25f, 1},
        {4, 0.9999f, 3},
        {3, 0.6666666f, 1},
        {3, 0.6666667f, 2},
        {1, 0.99f, 0},
        {4, 1.0f, 0},  // outside the list becomes 0
        {4, -0.1f, 0}, // below 0 becomes 0
        {32767, 0.99999994f, 32766},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.r));
        EXPECT_EQ(ShuffleIndex(c.count, c.r), c.k);
    }
}

TEST(PlayMode, LoopIsTestedBeforeShuffleAndShuffleBeforeSingle) {
    RandomSource random(1);
    using Kind = EndOfStreamStep::Kind;
    const auto step = [&](PlayModeMarks marks) {
        return NextOnEndOfStream(marks, 5, 2, random, 0);
    };
    // With 5 entries and entry 2 playing, Loop goes on to 3 though the other two marks are set as
    // well.
    EXPECT_EQ(step({true, true, true}).index, 3);
    EXPECT_EQ(step({true, true, true}).kind, Kind::Play);
    EXPECT_EQ(step({false, false, true}).index, 2);
    EXPECT_EQ(step({false, false, false}).kind, Kind::Nothing);
}

TEST(PlayMode, ShuffleDrawsAreUniformOverTheList) {
    RandomSource random(42);
    std::array<int, 5> hits{};
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        const auto step = NextOnEndOfStream({false, true, false}, 5, 0, random, uint64_t(i));
        ASSERT_GE(step.index, 0);
        ASSERT_LT(step.index, 5);
        ++hits[step.index];
    }
    double chiSquare = 0;
    for (int h : hits) {
        const double expected = draws / 5.0;
        chiSquare += (h - expected) * (h - expected) / expected;
    }
    // Each entry is expected 10000 times; counts of 10350 and 9650 for two of them would add 12.25
    // each and fail with 24.5.
    EXPECT_LT(chiSquare, 18.47); // 4 degrees of freedom, p = 0.001
}

TEST(PlayMode, RandomValuesLieInZeroToOne) {
    RandomSource random(3);
    float low = 1, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // About 100 of 100000 uniform draws fall below 0.001, so a source that misses either end shows
    // up here.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}
