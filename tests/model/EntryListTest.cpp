/*
 * Checks the playlist's entry list in its two orders, as inserted and sorted. Entries carry
 * selection flags, while the list keeps one caret and the index of the last insertion, and these
 * have to stay right as entries come and go. A sorted list puts off placing new entries until it
 * is next read, so several tests mix additions with reads to check that the delay does not show.
 * An observer is told of the changes so that a view can follow them.
 */
#include "EntryList.h"
#include "EntryText.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <random>

using namespace listora;
using namespace listora::test;

namespace {

// The order of the texts matters in a sorted list too, where equal entries stay in the order they
// were added.
void Fill(EntryList& list, std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        list.AddItem(t);
    }
}

// Gives 0 when the call throws nothing; an exception of another type passes through to the test.
int ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(EntryList, NewListIsEmptyWithNoCaretAndNoInsertion) {
    const EntryList list;
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.NewIndex(), -1);
    EXPECT_EQ(list.List(0), "");
}

TEST(EntryList, AppendInsertAndRemoveTrackNewIndexAndKeepDuplicates) {
    EntryList list;
    Fill(list, {"a", "b", "a"});
    EXPECT_EQ(list.NewIndex(), 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "a"}));

    // An index puts the entry before the one now there, and an index equal to ListCount() appends.
    list.AddItem("x", 1);
    EXPECT_EQ(list.NewIndex(), 1);
    list.AddItem("end", list.ListCount());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "x", "b", "a", "end"}));

    // Removing an entry forgets the last insertion, even though "end", which NewIndex named, is
    // still in the list.
    list.RemoveItem(0);
    EXPECT_EQ(list.NewIndex(), -1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"x", "b", "a", "end"}));
    list.AddItem("y");
    EXPECT_EQ(list.NewIndex(), 4);
    list.Clear();
    EXPECT_EQ(list.NewIndex(), -1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(EntryList, SelectionFlagsStayWithTheirEntriesAndNeverMoveTheCaret) {
    EntryList list;
    Fill(list, {"a", "b", "c", "d"});
    list.MoveCaret(3);
    list.Selected(0, true);
    list.Selected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_EQ(list.NewIndex(), 3);

    list.Selected(2, true); // setting twice counts once
    EXPECT_EQ(list.SelCount(), 2);

    list.AddItem("new", 1); // entries keep their flags as others move around them
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Selected(1));
    EXPECT_TRUE(list.Selected(3));
    EXPECT_EQ(list.List(list.ListIndex()), "d"); // the caret stays on its entry

    // "a" takes its flag with it, so the count falls from 2 to 1, and "c" moves from row 3 to row
    // 2 with its own flag.
    list.RemoveItem(0);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(2));
    EXPECT_EQ(list.List(list.ListIndex()), "d");

    list.Clear();
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(EntryList, CaretIsZeroAfterRefillAndAlwaysDesignatesAnEntry) {
    EntryList list;
    Fill(list, {"a", "b"});
    list.MoveCaret(1);
    list.Clear();
    Fill(list, {"c", "d", "e"});
    // The caret was on row 1 before Clear; filling the list again puts it on the first entry
    // instead of back there.
    EXPECT_EQ(list.ListIndex(), 0);

    list.MoveCaret(2);
    // The caret's own entry goes and it was the last, so the caret falls back to the new last row,
    // 1. Once the list is empty it is -1.
    list.RemoveItem(2);
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveItem(0);
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(EntryList, OutOfRangeIndexesFailWithRuntimeErrors) {
    EntryList list;
    Fill(list, {"a", "b"});
    // A bad index gives one error number when entries are added or removed and another when flags
    // are read or set. For adding to a list of two, 2 is still valid and 3 is the first that
    // fails.
    EXPECT_EQ(ErrorNumberOf([&] { list.RemoveItem(2); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(ErrorNumberOf([&] { list.RemoveItem(-1); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(ErrorNumberOf([&] { list.Selected(2); }), ErrorNumber::InvalidPropertyIndex);
    EXPECT_EQ(ErrorNumberOf([&] { list.Selected(-1, true); }), ErrorNumber::InvalidPropertyIndex);
    EXPECT_EQ(ErrorNumberOf([&] { list.AddItem("x", 3); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(ErrorNumberOf([&] { list.AddItem("x", -1); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.List(-1), ""); // reading outside the list gives an empty text
    EXPECT_EQ(list.List(2), "");
}

TEST(EntryList, HoldsAtMost32767EntriesAndKeepsThemWhenFull) {
    // Both orders are tried because a sorted list places its entries later, yet has to refuse the
    // one too many at the time it is added.
    for (auto order : {EntryList::Order::Insertion, EntryList::Order::Sorted}) {
        EntryList list(order);
        for (int i = 0; i < EntryList::kMaxEntries; ++i) {
            list.AddItem(std::to_string(i));
        }
        EXPECT_EQ(list.ListCount(), 32767);
        EXPECT_EQ(ErrorNumberOf([&] { list.AddItem("one more"); }), ErrorNumber::Overflow);
        EXPECT_EQ(ErrorNumberOf([&] { list.AddItem("one more", 0); }), ErrorNumber::Overflow);
        EXPECT_EQ(list.ListCount(), 32767);
        // "0" comes first in either order: it was added first, and it also sorts before the other
        // numbers.
        EXPECT_EQ(list.List(0), "0");
    }
}

TEST(EntryList, SortedListInsertsInCaseInsensitiveCollationOrder) {
    EntryList list(EntryList::Order::Sorted);
    Fill(list, {"b", "A", "c"});
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(list.NewIndex(), 2);

    EntryList paths(EntryList::Order::Sorted);
    Fill(paths, {"C:\\b", "C:\\1", "C:\\\\x", "C:\\B", "c:\\a"});
    EXPECT_EQ(paths.NewIndex(), 2); // "c:\a" went before both b's
    // Backslash before digits before letters; equal texts stay next to each other.
    EXPECT_EQ(Texts(paths),
              (std::vector<std::string>{"C:\\\\x", "C:\\1", "c:\\a", "C:\\b", "C:\\B"}));
}

TEST(EntryList, SortedListKeepsEntriesThatAreNotUtf8ApartAndInOrder) {
    // Latin-1 names beside the UTF-8 spelling of "été", which equals its Latin-1 spelling and
    // so follows it; "éte" with one accent comes before both. The bytes stay as they were.
    EntryList list(EntryList::Order::Sorted);
    // Bytes that are not valid UTF-8 are compared as Latin-1 letters, so \xe0 sorts with "a",
    // before "b", and \xfc sorts with "u", at the end.
    Fill(list, {"/m/\xfc.mp3", "/m/\xe9t\xe9.mp3", "/m/\xe0.mp3", "/m/b.mp3",
                "/m/\xc3\xa9t\xc3\xa9.mp3", "/m/\xe9te.mp3"});
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"/m/\xe0.mp3", "/m/b.mp3", "/m/\xe9te.mp3",
                                                     "/m/\xe9t\xe9.mp3", "/m/\xc3\xa9t\xc3\xa9.mp3",
                                                     "/m/\xfc.mp3"}));
}

TEST(EntryList, SortedListPlacesEachEntryAfterItsEquals) {
    EntryList list(EntryList::Order::Sorted);
    Fill(list, {"x", "B", "a", "b"});
    EXPECT_EQ(list.NewIndex(), 2); // after "B", not before it
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "B", "b", "x"}));
    // "a" is its equal and already stands at 0, so "A" goes to 1.
    list.AddItem("A");
    EXPECT_EQ(list.NewIndex(), 1);
}

TEST(EntryList, SortedListKeepsFlagsAndOrderThroughMergesAndRemovals) {
    EntryList list(EntryList::Order::Sorted);
    Fill(list, {"d", "b", "f", "a", "e", "c"});
    // Flags are set by sorted place, so the six entries must be in order by now: a b c d e f, with
    // b at 1 and e at 4.
    list.Selected(1, true);  // b
    list.Selected(4, true);  // e
    Fill(list, {"ba", "0"}); // merged when next read: the flags stay with their entries
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"0", "a", "b", "ba", "c", "d", "e", "f"}));
    std::vector<bool> marks(8);
    marks[2] = marks[6] = true;
    EXPECT_EQ(list.SelectedMarks(), marks);

    list.RemoveItem(3);                                   // ba
    // Five marks for seven entries: those beyond the end of the marks stay.
    list.RemoveMarked({true, false, false, true, false}); // 0 and c
    Fill(list, {"cc", "aa"}); // placed by their own texts, not by those of the removed entries
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "aa", "b", "cc", "d", "e", "f"}));
    EXPECT_EQ(list.NewIndex(), 1);
    // No flag is left after the removals, although b and e, flagged earlier, are still in the
    // list.
    EXPECT_EQ(list.SelectedMarks(), std::vector<bool>(7));
}

TEST(EntryList, SortedListMatchesOneByOneInsertionOnRandomInput) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Few characters, some in both cases, make equal and nearly equal texts frequent, which is
    // where a wrong place would show.
    const char alphabet[] = "aAbB\\1 _.z";
    const QCollator collator = MakeEntryCollator();
    EntryList list(EntryList::Order::Sorted);
    std::vector<std::string> reference;
    for (int i = 0; i < 400; ++i) {
        std::string text;
        // Counts down from 0 to 3 through 0, so a text has one to four characters and is not
        // empty. The alphabet's closing null is left out by the - 1 below.
        for (int n = rng() % 4; n >= 0; --n) {
            text += alphabet[rng() % (sizeof alphabet - 1)];
        }
        // Reference: before the first entry that compares greater.
        const auto at = std::upper_bound(reference.begin(), reference.end(), text,
                                         [&](const std::string& a, const std::string& b) {
                                             return collator.compare(QString::fromStdString(a),
                                                                     QString::fromStdString(b)) < 0;
                                         });
        const auto expectedIndex = at - reference.begin();
        reference.insert(at, text);
        list.AddItem(text);
        // Reads happen at i = 0, 37, 74 and so on up to 370, so in between 37 additions gather
        // before the list has to place them.
        if (i % 37 == 0) { // reading in between must not disturb the order
            ASSERT_EQ(list.NewIndex(), expectedIndex);
        }
    }
    EXPECT_EQ(Texts(list), reference);
}

// A view follows each change exactly: which entries came or went, and where.
TEST(EntryList, ObserverHearsWhereEntriesComeAndGo) {
    // Writes each report as a short text: "+1x1" is one entry inserted at row 1, "-0x2" two
    // entries removed from row 0 on. It is declared before the lists that report to it, so it
    // outlives them.
    struct Recorder : EntryListObserver {
        std::vector<std::string> events;
        void EntriesChanged() override { events.push_back("changed"); }
        void SelectionChanged(int index) override {
            events.push_back("selected " + std::to_string(index));
        }
        void EntriesInserted(int first, int count) override {
            events.push_back("+" + std::to_string(first) + "x" + std::to_string(count));
        }
        void EntriesRemoved(int first, int count) override {
            events.push_back("-" + std::to_string(first) + "x" + std::to_string(count));
        }
    } recorder;
    EntryList list;
    list.SetObserver(&recorder);
    Fill(list, {"a", "b"});
    list.AddItem("c", 1);
    list.Selected(1, true);
    list.Selected(1, true); // no change, no report
    list.RemoveItem(0);
    // Two entries are left, and Clear reports them as one removal, "-0x2", not one by one.
    list.Clear();
    list.Clear(); // nothing left to remove
    const std::vector<std::string> expected = {"+0x1",       "+1x1", "+1x1",
                                               "selected 1", "-0x1", "-0x2"};
    EXPECT_EQ(recorder.events, expected);

    // A sorted list knows an entry's place only when it is next read.
    EntryList sorted(EntryList::Order::Sorted);
    sorted.SetObserver(&recorder);
    recorder.events.clear();
    sorted.AddItem("b");
    // The general report names no rows, so an observer has to read the list again to learn where
    // "b" went.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"changed"});
}

TEST(EntryListAddedOrder, ASortedListTellsWhereEachEntryCameFrom) {
    EntryList sorted(EntryList::Order::Sorted);
    Fill(sorted, {"old"});
    // Without a new start, "old" would have taken number 0 and "c" would be 1.
    sorted.Clear(); // counting starts again
    Fill(sorted, {"c", "A", "b", "a"});
    EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"A", "a", "b", "c"}));
    // Each sorted row gives its entry's place in the order of adding: "A" was added second, so 1,
    // "a" fourth, so 3, then "b" 2 and "c" 0.
    EXPECT_EQ(sorted.AddedOrder(), (std::vector<int>{1, 3, 2, 0}));
}
