#include "FolderWalkPace.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

using std::chrono::milliseconds;

TEST(FolderWalkPaceTest, EventsRunAtAWalksFirstPointThenOncePerSlice) {
    std::chrono::steady_clock::time_point now{};
    FolderWalkPace pace([&now] { return now; }, milliseconds(20));

    pace.Start();
    EXPECT_TRUE(pace.Due()) << "the first point of a walk";
    pace.Ran();
    now += milliseconds(19);
    EXPECT_FALSE(pace.Due());
    now += milliseconds(1);
    EXPECT_TRUE(pace.Due());

    // The slice counts from the end of the last run, however long that run took.
    now += milliseconds(500);
    pace.Ran();
    now += milliseconds(10);
    EXPECT_FALSE(pace.Due());

    pace.Start();
    EXPECT_TRUE(pace.Due()) << "the next walk starts with a run";
}

} // namespace
} // namespace listora
