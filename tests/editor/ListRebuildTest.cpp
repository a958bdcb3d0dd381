/*
 * Checks the operations that take an entry list apart and fill it again: moving, dragging,
 * sorting, shuffling and removing entries. LoadEntries builds a list from a short text in which a
 * bracketed name is a selected entry, and EntriesText writes a list back that way, so one string
 * comparison covers both order and selection. Many tests load the same text twice, rebuild one
 * list and use the untouched one as the reference. The moves, the drag and the planned removal
 * also take an index by reference, and the tests of the moves and the drag check that it follows
 * its entry.
 */
#include "ListRebuild.h"
#include "EntryText.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace listora;
using namespace listora::test;

namespace {

// One list and what it must look like after a single move up and after a single move down. Both
// start from the first text; the down result does not continue from the up result.
struct MoveCase {
    const char* before;
    const char* up;
    const char* down;
};

// In the first row B passes A and D passes C on the way up. In the second, A and B already touch
// the top and stay, while D still passes C. A list with nothing selected, or with everything
// selected, comes out unchanged.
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

// Taking the entries hands over text and selection, and must also reset the counts, the caret and
// the last insert position, so that the same list can be filled again.
TEST(EntryListTakeAll, HandsOverTheEntriesInOrderAndLeavesTheListAsAfterClear) {
    EntryList list;
    LoadEntries(list, "b [a] c");
    const std::vector<EntryList::TakenEntry> taken = list.TakeAll();
    ASSERT_EQ(taken.size(), 3U);
    EXPECT_EQ(taken[1].text, "a");
    EXPECT_TRUE(taken[1].selected);
    EXPECT_FALSE(taken[2].selected);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.NewIndex(), -1);

    // A sorted list hands its entries over in sorted order, not in the order they were added.
    // Letter case is ignored: by plain character codes C would come first.
    EntryList sorted(EntryList::Order::Sorted);
    for (const char* text : {"b", "C", "a"}) {
        sorted.AddItem(text);
    }
    std::vector<std::string> texts;
    for (const EntryList::TakenEntry& entry : sorted.TakeAll()) {
        texts.push_back(entry.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "C"}));
}

// The expected state is not written out but built the long way, by emptying a second list and
// adding back the entries that stay. RemoveMarked has to match it in texts, selection, caret and
// last insert position.
TEST(EntryListRemoveMarked, LeavesTheListAsARefillWithTheEntriesThatStayWould) {
    // In order: both selected entries, only the last entry, none, and all. With no mark set the
    // selection must still go, because a refill would lose it too.
    const std::vector<bool> marks[] = {{true, false, true, false, false},
                                       {false, false, false, false, true},
                                       {false, false, false, false, false},
                                       {true, true, true, true, true}};
    for (const std::vector<bool>& removed : marks) {
        EntryList list, refilled;
        for (EntryList* l : {&list, &refilled}) {
            LoadEntries(*l, "[a] b [c] d e");
            // The caret is set on both lists first, so that the comparison below also covers what
            // the removal does to a caret already in place.
            l->MoveCaret(3);
        }
        list.RemoveMarked(removed);
        std::vector<EntryList::TakenEntry> taken = refilled.TakeAll();
        for (size_t i = 0; i < taken.size(); ++i) {
            if (!removed[i]) {
                // Only the text goes back in, so the selection flag of the taken entry is dropped
                // here.
                refilled.AddItem(std::move(taken[i].text));
            }
        }
        EXPECT_EQ(EntriesText(list), EntriesText(refilled));
        EXPECT_EQ(list.SelCount(), 0);
        EXPECT_EQ(list.ListIndex(), refilled.ListIndex());
        EXPECT_EQ(list.NewIndex(), refilled.NewIndex());
    }
}

TEST(MoveSelected, MovesEveryRunOnePlaceAndKeepsRunsAtTheEdge) {
    for (const MoveCase& c : kMoves) {
        for (const MoveDirection direction : {MoveDirection::Up, MoveDirection::Down}) {
            const bool up = direction == MoveDirection::Up;
            SCOPED_TRACE(std::string(c.before) + (up ? " up" : " down"));
            EntryList before, list;
            LoadEntries(before, c.before);
            LoadEntries(list, c.before);
            // An index that points at no entry has to come back unchanged.
            int16_t outside = -1;
            MoveSelected(list, direction, outside);
            EXPECT_EQ(EntriesText(list), up ? c.up : c.down);
            EXPECT_EQ(outside, -1);
            // As after any refill: the last one appended last.
            EXPECT_EQ(list.NewIndex(), list.ListCount() - 1);
            // A followed index and the caret land on their own entry.
            for (int16_t i = 0; i < before.ListCount(); ++i) {
                // Each position needs a freshly loaded list, since the move changes it. Caret and
                // followed index start on the same entry and must end on the same row.
                EntryList moved;
                LoadEntries(moved, c.before);
                moved.MoveCaret(i);
                int16_t followed = i;
                MoveSelected(moved, direction, followed);
                EXPECT_EQ(moved.List(followed), before.List(i)) << "index " << i;
                // Where texts are equal, as in the row of X entries, the text alone cannot show
                // which entry was followed; the selection tells the selected one from the others.
                EXPECT_EQ(moved.Selected(followed), before.Selected(i)) << "index " << i;
                EXPECT_EQ(moved.ListIndex(), followed) << "index " << i;
            }
        }
    }
}

// The same list is moved again and again, so each step starts from the result of the one before.
// The last text in each array repeats the one before it: at the edge a further move changes
// nothing.
TEST(MoveSelected, RepeatedMovesWalkAnEntryToTheEdgeWhereItStays) {
    EntryList list;
    int16_t index = 0;
    LoadEntries(list, "A B C [D]");
    const char* const upwards[] = {"A B [D] C", "A [D] B C", "[D] A B C", "[D] A B C"};
    for (const char* expected : upwards) {
        MoveSelected(list, MoveDirection::Up, index);
        EXPECT_EQ(EntriesText(list), expected);
    }
    const char* const downwards[] = {"A [D] B C", "A B [D] C", "A B C [D]", "A B C [D]"};
    for (const char* expected : downwards) {
        MoveSelected(list, MoveDirection::Down, index);
        EXPECT_EQ(EntriesText(list), expected);
    }
}

// The drop row counts positions in the list as it was before the drag. For row 3 of "A [B] C [D]
// E" the unselected entries above it, A and C, come first, then B and D together, then E. A row
// equal to the number of entries drops them at the end.
TEST(MoveSelectedTo, PutsTheSelectedEntriesTogetherBeforeTheDropRow) {
    struct Case {
        const char* before;
        int row;
        const char* after;
    };
    const Case cases[] = {
        {"A [B] C [D] E", 0, "[B] [D] A C E"},
        {"A [B] C [D] E", 5, "A C E [B] [D]"},
        {"A [B] C [D] E", 2, "A [B] [D] C E"},
        {"A [B] C [D] E", 3, "A C [B] [D] E"}, // dropped on one of the dragged entries
        {"A [B] [C] D E F", 5, "A D E [B] [C] F"},
        {"A B C", 1, "A B C"}, // nothing selected
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " to " + std::to_string(c.row));
        EntryList before, list;
        LoadEntries(before, c.before);
        LoadEntries(list, c.before);
        int16_t index = 3;
        MoveSelectedTo(list, c.row, index);
        EXPECT_EQ(EntriesText(list), c.after);
        // The followed index starts at row 3, which exists only in lists of more than three
        // entries, so the shorter cases skip this check.
        if (before.ListCount() > 3) {
            EXPECT_EQ(list.List(index), before.List(3));
        }
    }
}

// Element k of the returned vector is the old position of the entry now at row k. A caller can use
// it to carry over data kept by row.
TEST(Rebuilds, ReturnTheOldPositionOfEachEntryByItsNewOne) {
    RandomSource random(7);
    EntryList sorted(EntryList::Order::Sorted);
    int16_t index = 0;
    const std::pair<const char*, std::function<std::vector<int>(EntryList&)>> rebuilds[] = {
        {"move up", [&](EntryList& l) { return MoveSelected(l, MoveDirection::Up, index); }},
        {"move down", [&](EntryList& l) { return MoveSelected(l, MoveDirection::Down, index); }},
        {"drag", [&](EntryList& l) { return MoveSelectedTo(l, 1, index); }},
        {"sort ascending",
         [&](EntryList& l) { return SortEntries(l, sorted, SortDirection::Ascending); }},
        {"sort descending",
         [&](EntryList& l) { return SortEntries(l, sorted, SortDirection::Descending); }},
        {"shuffle", [&](EntryList& l) { return ShuffleEntries(l, random); }},
    };
    for (const auto& [name, rebuild] : rebuilds) {
        SCOPED_TRACE(name);
        EntryList before, list;
        // The texts "a" and "A" tie in a sort that ignores case but differ as strings, so a wrong
        // position among ties would still show.
        LoadEntries(before, "e [B] a [D] c b2 [A]");
        LoadEntries(list, "e [B] a [D] c b2 [A]");
        const std::vector<int> order = rebuild(list);
        ASSERT_EQ(order.size(), 7u);
        // Once sorted, the positions must be exactly 0 to 6, which proves that no entry was lost
        // or listed twice. The loop below then checks that each one is in its right place.
        std::vector<int> seen(order);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(list.List(k), before.List(order[k])) << k;
        }
    }
}

// Whole paths are compared, so the file in folder A comes before the one in folder B although
// z.mp3 sorts after a.mp3.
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
        // The sorted list is only working space and must be left empty, or its entries would turn
        // up in the next sort that uses it.
        EXPECT_EQ(sorted.ListCount(), 0);
    }
}

TEST(SortEntries, DescendingIsTheExactReverseOfAscendingTiesIncluded) {
    // Several texts that compare equal without regard to case.
    const char* const before = "b.mp3 A.mp3 B.MP3 a.mp3 c.mp3 b.mp3 A.MP3";
    // Both sorts share one working list, so this also relies on the first sort leaving it empty.
    EntryList ascending, descending, sorted(EntryList::Order::Sorted);
    LoadEntries(ascending, before);
    LoadEntries(descending, before);
    SortEntries(ascending, sorted, SortDirection::Ascending);
    SortEntries(descending, sorted, SortDirection::Descending);
    // The texts are compared with their letter case, so entries that tie, such as b.mp3 and B.MP3,
    // must also come in exactly the opposite order.
    std::vector<std::string> reversed = Texts(descending);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Texts(ascending), reversed);
    // The lowered first letters check the grouping without fixing an order among ties: three a,
    // three b and one c. The cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF.
    std::string initials;
    for (const std::string& text : Texts(ascending)) {
        initials += static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    }
    EXPECT_EQ(initials, "aaabbbc") << EntriesText(ascending);
}

// Sorting both copies of the texts removes the order from the comparison but keeps the counts, so
// the three entries "a" must still be three.
TEST(ShuffleEntries, KeepsExactlyTheEntriesEachAsOftenAsBefore) {
    RandomSource random(11);
    EntryList list;
    LoadEntries(list, "a [b] a c d e a");
    std::vector<std::string> before = Texts(list);
    ShuffleEntries(list, random);
    std::vector<std::string> after = Texts(list);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(ShuffleEntries, ShufflingTheSameListAgainGivesAnotherOrder) {
    // Reseeding with 200 mixes into the generator's state: it does not restart a sequence.
    RandomSource random(5);
    std::vector<std::vector<std::string>> orders;
    for (int round = 0; round < 2; ++round) {
        EntryList list;
        // With 100 distinct entries, two fair shuffles giving the same order by chance is
        // practically impossible. Both rounds start from the same list and share one generator.
        for (int i = 0; i < 100; ++i) {
            list.AddItem("e" + std::to_string(i));
        }
        ShuffleEntries(list, random);
        orders.push_back(Texts(list));
    }
    EXPECT_NE(orders[0], orders[1]);
}

TEST(ShuffleEntries, GivesEveryOrderOfThreeEntriesTheSameChance) {
    constexpr int kShuffles = 12000;
    RandomSource random(2024);
    EntryList list;
    LoadEntries(list, "a b c");
    std::map<std::string, int> seen;
    // The list is not reloaded, so each shuffle starts from the order the last one left. A fair
    // shuffle gives equal chances from any starting order.
    for (int i = 0; i < kShuffles; ++i) {
        ShuffleEntries(list, random);
        ++seen[EntriesText(list)];
    }
    // Three entries have six orders. This has to be checked apart, because the sum below runs only
    // over orders that occurred and would miss one that never did.
    ASSERT_EQ(seen.size(), 6U);
    const double expected = kShuffles / 6.0;
    double chiSquare = 0;
    for (const auto& [order, count] : seen) {
        // Each order is expected 12000 / 6 = 2000 times. One seen 2100 times adds 100 * 100 / 2000
        // = 5 to the sum.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.52); // 5 degrees of freedom, p = 0.001
}

TEST(EntryInformation, TravelsWithItsEntryThroughEveryRebuild) {
    // Entries "t..." carry the title "T" + the rest of their text; "p..." carry nothing.
    const auto load = [](EntryList& list) {
        LoadEntries(list, "p1 [t2] t3 [p4] t5");
        // The entries are taken out, given their information and added back one by one. The list
        // is already empty when the loop starts, and the taken vector lives until it ends.
        for (EntryList::TakenEntry& entry : list.TakeAll()) {
            if (entry.text.front() == 't') {
                entry.info =
                    std::make_unique<EntryInfo>(EntryInfo{"T" + entry.text.substr(1), "", ""});
            }
            // Read before the move, since the entry must not be relied on afterwards. The
            // selection is then set again by hand, because the moves, the drag and the removal act
            // on it.
            const bool selected = entry.selected;
            list.AddTaken(std::move(entry));
            list.Selected(list.ListCount() - 1, selected);
        }
    };
    RandomSource random(3);
    EntryList sorted(EntryList::Order::Sorted);
    int16_t index = 0;
    const std::pair<const char*, std::function<void(EntryList&)>> rebuilds[] = {
        {"move up", [&](EntryList& l) { MoveSelected(l, MoveDirection::Up, index); }},
        {"move down", [&](EntryList& l) { MoveSelected(l, MoveDirection::Down, index); }},
        {"sort ascending", [&](EntryList& l) { SortEntries(l, sorted, SortDirection::Ascending); }},
        {"sort descending",
         [&](EntryList& l) { SortEntries(l, sorted, SortDirection::Descending); }},
        {"shuffle", [&](EntryList& l) { ShuffleEntries(l, random); }},
        {"drag", [&](EntryList& l) { MoveSelectedTo(l, 0, index); }},
        {"remove", [&](EntryList& l) { RemovePlanned(l, PlanRemoval(l, -1), -1, index); }},
    };
    for (const auto& [name, rebuild] : rebuilds) {
        SCOPED_TRACE(name);
        EntryList list;
        load(list);
        rebuild(list);
        // The removal takes out the two selected entries of five, so three must remain; without
        // this check an empty list would pass the loop below.
        EXPECT_GE(list.ListCount(), 3);
        for (int i = 0; i < list.ListCount(); ++i) {
            const std::string& text = list.List(i);
            const EntryInfo* info = list.Info(i);
            if (text.front() == 't') {
                ASSERT_NE(info, nullptr) << text;
                EXPECT_EQ(info->title, "T" + text.substr(1));
            } else {
                // An entry that started without information must not have picked up that of a
                // neighbour.
                EXPECT_EQ(info, nullptr) << text;
            }
        }
    }
}

// The caret stays on its entry through a removal, or goes on to the next entry that stays, else
// to the last one left.
TEST(RemovePlanned, TheCaretGoesOnFromItsEntry) {
    struct Case {
        const char* before;
        int caret;
        const char* caretEntry; // afterwards; "" for an empty list
    };
    // In "A [B] [C] D" with the caret on B, both B and C go, so the caret lands on D. In "A B [C]
    // [D]" nothing after C stays, so it falls back to B.
    const Case cases[] = {
        {"A [B] C D", 3, "D"},   {"A [B] C D", 1, "C"}, {"A [B] [C] D", 1, "D"},
        {"A B [C] [D]", 2, "B"}, {"A [B] C D", 0, "A"}, {"[A] [B]", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " caret " + std::to_string(c.caret));
        EntryList list;
        LoadEntries(list, c.before);
        list.MoveCaret(c.caret);
        int16_t index = -1;
        RemovePlanned(list, PlanRemoval(list, -1), -1, index);
        if (*c.caretEntry == '\0') {
            EXPECT_EQ(list.ListIndex(), -1);
        } else {
            // Stops here if there is no caret, so that the next line does not ask for the text of
            // row -1.
            ASSERT_GE(list.ListIndex(), 0);
            EXPECT_EQ(list.List(list.ListIndex()), c.caretEntry);
        }
    }
}
