#pragma once

#include "EntryList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

class RandomSource;

// The rebuilds behind the editing commands. None reorders a list in place: each takes every
// entry out, which empties the list, and appends them again in the new order, so NewIndex and
// the selection marks come out as after any refill; the moves, removals and undone reorders put
// the caret back on its entry (or the next one that stays), so that the keys go on from there. Each
// runs in O(n log n) at most and moves the texts instead of copying them. The reorders return the
// order they made: the old position of each entry, by its new position. A removal reorders nothing,
// so it closes the gaps in place and leaves the list in the same state.

enum class MoveDirection { Up, Down };

// Moves every run of selected entries one place up (down) past the unselected entry beside it; a
// run that touches the top (bottom) stays, the others still move. Exactly the selected entries
// stay selected. `index`, when it names an entry, is carried to where that entry goes.
std::vector<int> MoveSelected(EntryList& list, MoveDirection direction, int16_t& index);

// What a removal of the selected entries takes out and where play goes on, decided before the
// player is moved on (which changes the selection).
struct RemovalPlan {
    std::vector<bool> removed;   // by position: the entries selected when the plan was made
    bool playingRemoved = false; // the playing entry is one of them
    int successor = -1;          // what plays next, a position before the removal; -1: none
};

// `playing` is the position of the entry that holds the playing file, -1 when none does; only
// that entry counts, not other entries with the same text. Play goes on with the first entry
// that stays below it, else with the nearest one that stays above it.
RemovalPlan PlanRemoval(const EntryList& list, int playing);
// The same for the entries marked in `removed`, by position, whatever their selection.
RemovalPlan PlanRemoval(std::vector<bool> removed, int playing);

// Takes the planned entries out of `list` in place and selects, of those left, exactly the one
// that stood at `playing` (none for -1). `index`, when it names an entry, goes to where that
// entry stands afterwards, or for a removed entry to where the next entry that stays does. No
// text is compared or copied: the cost is the plan's marks and the entries that move up. The
// removed entries go to `taken` when it is given (for the undo history), else they are freed.
void RemovePlanned(EntryList& list, const RemovalPlan& plan, int playing, int16_t& index,
                   std::vector<EntryList::TakenEntry>* taken = nullptr);

// Moves the selected entries, in their order, to stand before the entry at `row` (at the end
// for the entry count), the others keeping theirs. Exactly the selected entries stay selected.
// `index`, when it names an entry, is carried to where that entry goes.
std::vector<int> MoveSelectedTo(EntryList& list, int row, int16_t& index);

// Puts the entries in `order` (order[k]: the position of the entry that goes to k), each keeping
// its selection; `index`, when it names an entry, is carried to where that entry goes.
std::vector<int> ApplyOrder(EntryList& list, const std::vector<int>& order, int16_t& index);

enum class SortDirection { Ascending, Descending };

// Reorders `list` through the sorted list `sorted`: ascending takes its entries from the top,
// descending from the bottom, so descending is the exact reverse of ascending, ties included.
// The list ends unselected; `sorted` ends empty.
std::vector<int> SortEntries(EntryList& list, EntryList& sorted, SortDirection direction);

// Reseeds `random` with 200, then draws the entries out one by one, each remaining entry equally
// likely, and appends them to `list` in the order drawn. The list ends unselected.
std::vector<int> ShuffleEntries(EntryList& list, RandomSource& random);

} // namespace listora
