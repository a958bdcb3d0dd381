/*
 * Runs the undo steps of a playlist against short lists of lettered entries, where a string such
 * as "ADBCEF" stands for a whole list. A table pairs the list before and after a command with a
 * factory for its step, and two tests walk that table: one replays the step, the other checks its
 * position mapping. The remaining tests measure a reorder step's size and check the ordering
 * helper.
 */
#include "ListSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace listora;

namespace {

// Entries named by one letter each, with texts long enough to live outside the string object.
const std::string kTail = "/a/path/long/enough/to/be/held/on/the/heap.mp3";

Entries Make(const std::string& letters) {
    Entries entries;
    for (char c : letters) {
        entries.push_back({std::string(1, c) + kTail, false, nullptr, nullptr});
    }
    return entries;
}

// The letters of the entries; '?' for an entry whose text did not come through whole.
std::string Letters(const Entries& entries) {
    std::string out;
    for (const auto& entry : entries) {
        // Both the length and the ending are compared, so a text emptied by a move shows up as '?'
        // in the result.
        out += entry.text.size() == kTail.size() + 1 && entry.text.ends_with(kTail)
                   ? entry.text.front()
                   : '?';
    }
    return out;
}

// The factory builds a fresh step for each test, because a step is owned by one pointer and works
// on the list it is given.
struct StepCase {
    const char* name;
    const char* before;
    std::function<std::unique_ptr<ListStep>()> make;
    const char* after;
};

const StepCase kCases[] = {
    {"one entry moved up two places", "ABCDEF",
     [] {
         // The order lists old positions by new position: place 1 takes old entry 3, so D lands
         // behind A.
         return MakeReorderStep({0, 3, 1, 2, 4, 5});
     },
     "ADBCEF"},
    {"whole list reversed", "ABCDE",
     [] {
         return MakeReorderStep({4, 3, 2, 1, 0});
     },
     "EDCBA"},
    {"first and last swapped", "ABCD",
     [] {
         return MakeReorderStep({3, 1, 2, 0});
     },
     "DBCA"},
    {"entries removed here and there", "ABCDEF",
     [] {
         return MakeRemovalStep({0, 2, 5}, Make("ACF"));
     },
     "BDE"},
    {"every entry removed", "ABC",
     [] {
         return MakeRemovalStep({0, 1, 2}, Make("ABC"));
     },
     ""},
    {"entries appended", "A", [] { return MakeAppendStep(1); }, "ABC"},
};

} // namespace

TEST(ListStepsTest, RedoGivesTheStateAfterAndUndoTheStateBeforeAgainAndAgain) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ListStep> step = c.make();
        ASSERT_NE(step, nullptr);
        Entries entries = Make(c.after); // the command has run
        for (int round = 0; round < 2; ++round) {
            // Undo comes first because the list starts in its state after the command. An append
            // step is made from the old length alone, so this is also where it meets the entries
            // that Redo must bring back.
            step->Undo(entries);
            EXPECT_EQ(Letters(entries), c.before);
            step->Redo(entries);
            EXPECT_EQ(Letters(entries), c.after);
        }
    }
}

TEST(ListStepsTest, ForwardAndBackwardFollowEachEntry) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ListStep> step = c.make();
        Entries after = Make(c.after);
        step->Undo(after);
        const std::string before = Letters(after);
        const std::string done = c.after;
        for (int p = 0; p < static_cast<int>(before.size()); ++p) {
            const int forward = step->Forward(p);
            // Letters are unique within a list, so a search gives the expected position. With A, C
            // and F removed, B goes from 1 to 0 and A maps to -1.
            const size_t found = done.find(before[p]);
            EXPECT_EQ(forward, found == std::string::npos ? -1 : static_cast<int>(found)) << p;
        }
        for (int p = 0; p < static_cast<int>(done.size()); ++p) {
            const int backward = step->Backward(p);
            const size_t found = before.find(done[p]);
            EXPECT_EQ(backward, found == std::string::npos ? -1 : static_cast<int>(found)) << p;
        }
    }
}

TEST(ListStepsTest, AReorderKeepsOnlyTheStretchThatMoved) {
    EXPECT_EQ(MakeReorderStep({0, 1, 2}), nullptr);
    EXPECT_EQ(MakeReorderStep({}), nullptr);
    std::vector<int> order(32767);
    for (int i = 0; i < 32767; ++i) {
        order[i] = i;
    }
    std::swap(order[100], order[101]);
    const size_t small = MakeReorderStep(order)->Bytes();
    std::reverse(order.begin(), order.end());
    const size_t whole = MakeReorderStep(order)->Bytes();
    EXPECT_LT(small, 200u);
    // A full reversal needs at least two bytes a position, 65534 in all, while the swap of two
    // neighbours stays under 200.
    EXPECT_GE(whole, 32767u * 2);
}

TEST(ListStepsTest, InOrderPutsEachEntryWhereTheOrderSays) {
    EXPECT_EQ(Letters(InOrder(Make("ABCD"), {2, 0, 3, 1})), "CADB");
}
