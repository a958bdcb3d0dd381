/*
 * Tests moving, sorting and shuffling an EntryList with the help of a second, scratch list. Lists
 * are written as text, entries parted by spaces and selected ones in brackets; LoadEntries reads
 * that form and EntriesText writes it back, so a whole result is compared as one string. What
 * remains in the scratch list differs: a move leaves its copy of the old order there, while a sort
 * or shuffle must leave it empty for the next call. The shuffle tests use fixed seeds, so their
 * results repeat.
 */
#include "ListRebuild.h"
#include "EntryText.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

using namespace listora;
using namespace listora::test;

namespace {

// Leaves the selection out, unlike EntriesText, so lists can be compared by their texts alone.
std::vector<std::string> Texts(const EntryList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) {
        out.push_back(list.List(i));
    }
    return out;
}

// Both results start from the same list: down is one move down from before, not from up.
struct MoveCase {
    const char* before;
    const char* up;
    const char* down;
};

// An entry swaps with an unselected neighbour, and a selected run at the edge holds its place. In
// "[A] B [C] D [E]" moved up, A stays, C passes B and E passes D, which gives "[A] [C] B [E] D".
const MoveCase kMoves[] = {
    {"A [B] C [D] E", "[B] A [D] C E", "A C [B] E [D]"},
    {"[A] [B] C [D] E", "[A] [B] [D] C E", "C [A] [B] E [D]"},
    {"A B C [D] [E]", "A B [D] [E] C", "A B C [D] [E]"},
    {"[A] B [C] D [E]", "[A] [C] B [E] D", "B [A] D [C] [E]"},
    {"A [B] [C] D E", "[B] [C] A D E", "A D [B] [C] E"},
    {"[A] [B] [C] [D] [E]", "[A] [B] [C] [D] [E]", "[A] [B] [C] [D] [E]"},
    {"A B C D E", "A B C D E", "A B C D E"},
    {"", "", ""},
    {"A", "A", "A"},
    {"[A]", "[A]", "[A]"},
    {"[A] B [C]", "[A] [C] B", "B [A] [C]"}, // a run comes to touch the one at the edge
    {"X [X] X", "[X] X X", "X X [X]"},       // equal texts move by position
};

} // namespace

TEST(MoveSelected, MovesEveryRunOnePlaceAndKeepsRunsAtTheEdge) {
    for (const MoveCase& c : kMoves) {
        for (const MoveDirection direction : {MoveDirection::Up, MoveDirection::Down}) {
            const bool up = direction == MoveDirection::Up;
            SCOPED_TRACE(std::string(c.before) + (up ? " up" : " down"));
            // New lists for each direction, so the move down does not start from the result of the
            // move up.
            EntryList list, scratch;
            LoadEntries(list, c.before);
            const std::vector<int> order = MoveSelected(list, scratch, direction);
            EXPECT_EQ(EntriesText(list), up ? c.up : c.down);
            // The scratch list keeps the copy; the order names each entry's old place in it.
            EXPECT_EQ(EntriesText(scratch), c.before);
            // Asserted first, because the loop indexes order by the list's rows. For "A [B] C [D]
            // E" moved up the order is 1 0 3 2 4: row 0 now holds B, which was at 1.
            ASSERT_EQ(order.size(), size_t(list.ListCount()));
            for (int k = 0; k < list.ListCount(); ++k) {
                EXPECT_EQ(list.List(k), scratch.List(order[k]));
                // With equal texts, as in "X [X] X", the text check cannot tell the entries apart;
                // the selection shows whether the right one moved.
                EXPECT_EQ(list.Selected(k), scratch.Selected(order[k]));
            }
            // As after any refill: the caret on the first entry, the last one appended last.
            EXPECT_EQ(list.ListIndex(), list.ListCount() > 0 ? 0 : -1);
            EXPECT_EQ(list.NewIndex(), list.ListCount() - 1);
        }
    }
}

TEST(MoveSelected, RepeatedMovesWalkAnEntryToTheEdgeWhereItStays) {
    // The same scratch list serves all eight moves, so a move must cope with the copy the last one
    // left in it.
    EntryList list, scratch;
    LoadEntries(list, "A B C [D]");
    const char* const upwards[] = {"A B [D] C", "A [D] B C", "[D] A B C", "[D] A B C"};
    for (const char* expected : upwards) {
        MoveSelected(list, scratch, MoveDirection::Up);
        EXPECT_EQ(EntriesText(list), expected);
    }
    const char* const downwards[] = {"A [D] B C", "A B [D] C", "A B C [D]", "A B C [D]"};
    for (const char* expected : downwards) {
        MoveSelected(list, scratch, MoveDirection::Down);
        EXPECT_EQ(EntriesText(list), expected);
    }
}

TEST(SortEntries, IgnoresLetterCaseComparesWholePathsAndKeepsDuplicatesTogether) {
    struct Case {
        const char* before;
        const char* ascending;
    };
    const Case cases[] = {
        {"b.mp3 A.mp3 c.mp3", "A.mp3 b.mp3 c.mp3"},
        {"C:\\B\\a.mp3 C:\\A\\z.mp3", "C:\\A\\z.mp3 C:\\B\\a.mp3"},
        {"y.mp3 x.mp3 w.mp3 x.mp3 y.mp3", "w.mp3 x.mp3 x.mp3 y.mp3 y.mp3"},
        {"[b] a [c]", "a b c"}, // the selection does not survive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EntryList list, sorted(EntryList::Order::Sorted);
        LoadEntries(list, c.before);
        SortEntries(list, sorted, SortDirection::Ascending);
        EXPECT_EQ(EntriesText(list), c.ascending);
        EXPECT_EQ(sorted.ListCount(), 0);
    }
}

TEST(SortEntries, DescendingIsTheExactReverseOfAscendingTiesIncluded) {
    // Several texts that compare equal without regard to case.
    const char* const before = "b.mp3 A.mp3 B.MP3 a.mp3 c.mp3 b.mp3 A.MP3";
    EntryList ascending, descending, sorted(EntryList::Order::Sorted);
    LoadEntries(ascending, before);
    LoadEntries(descending, before);
    SortEntries(ascending, sorted, SortDirection::Ascending);
    // Uses the same sorted list again, which works because the first sort left it empty.
    SortEntries(descending, sorted, SortDirection::Descending);
    std::vector<std::string> reversed = Texts(descending);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Texts(ascending), reversed);
    // Two lists can be exact reverses and still be in a wrong order, so the letters are checked
    // too: three texts start with a or A, three with b or B, and one with c.
    std::string initials;
    for (const std::string& text : Texts(ascending)) {
        // tolower is undefined for negative values, which a plain char can hold.
        initials += static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    }
    EXPECT_EQ(initials, "aaabbbc") << EntriesText(ascending);
}

TEST(ShuffleEntries, KeepsExactlyTheEntriesAndLeavesTheScratchListEmpty) {
    RandomSource random(11);
    EntryList list, scratch;
    LoadEntries(list, "a [b] a c d e a");
    std::vector<std::string> before = Texts(list);
    ShuffleEntries(list, scratch, random);
    std::vector<std::string> after = Texts(list);
    // Sorting both copies compares them as bags, so losing one of the three entries named a would
    // show.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(scratch.ListCount(), 0);
}

TEST(ShuffleEntries, DrawsLikeTakingTheDrawnEntryOutOfTheScratchList) {
    // The same draws taken out of a plain vector, one erase at a time.
    RandomSource random(5), reference(5);
    EntryList list, scratch;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        list.AddItem("e" + std::to_string(i));
        expected.push_back("e" + std::to_string(i));
    }
    for (int round = 0; round < 2; ++round) {
        ShuffleEntries(list, scratch, random);
        // The reference is reseeded at the start of each round, and the orders agree only if
        // ShuffleEntries draws the same numbers. The second round starts from the result of the
        // first, in list and expected alike.
        reference.Reseed(200);
        std::vector<std::string> pool = expected;
        expected.clear();
        while (!pool.empty()) {
            const int n = static_cast<int>(pool.size());
            // A draw from 0 up to but not including 1 is scaled to the entries left and cut to a
            // whole number: 0.5 with 300 left takes index 150.
            const int r = static_cast<int>(reference.Next() * static_cast<float>(n));
            expected.push_back(pool[r]);
            pool.erase(pool.begin() + r);
        }
        EXPECT_EQ(Texts(list), expected) << "round " << round;
    }
}

TEST(ShuffleEntries, GivesEveryOrderOfThreeEntriesTheSameChance) {
    constexpr int kShuffles = 12000;
    RandomSource random(2024);
    EntryList list, scratch;
    LoadEntries(list, "a b c");
    std::map<std::string, int> seen;
    for (int i = 0; i < kShuffles; ++i) {
        ShuffleEntries(list, scratch, random);
        ++seen[EntriesText(list)];
    }
    // An order that never came up would have no entry in the map and so add nothing to the sum
    // below; this makes sure that all six are there.
    ASSERT_EQ(seen.size(), 6U);
    const double expected = kShuffles / 6.0;
    double chiSquare = 0;
    for (const auto& [order, count] : seen) {
        // Each order is expected 12000 / 6 = 2000 times; a count of 2100 would add 100 * 100 /
        // 2000 = 5.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.52); // 5 degrees of freedom, p = 0.001
}
