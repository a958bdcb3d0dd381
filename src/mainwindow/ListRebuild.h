#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

class EntryList;
class RandomSource;

// The rebuilds behind the editing commands. None reorders a list in place: the entries go out to
// a scratch list, the list is emptied and refilled, so its caret, NewIndex and selection marks
// come out as after any refill. Each runs in O(n log n) or better: the lists are only appended
// to, read by index and cleared, never shortened one entry at a time.

enum class MoveDirection { Up, Down };

// Moves every run of selected entries one place up (down) past the unselected entry beside it; a
// run that touches the top (bottom) stays, the others still move. Exactly the selected entries
// stay selected. `scratch` is emptied and left holding the copy of the list before the move.
// Returns, for each position after the move, the position the entry had before.
std::vector<int> MoveSelected(EntryList& list, EntryList& scratch, MoveDirection direction);

// Where an entry at `index` before a move stands after it; an index outside the list is kept.
int16_t PositionAfterMove(const std::vector<int>& order, int16_t index);

// Appends every entry of `from` to `to`, selected where it is selected in `from`.
void CopyWithSelection(const EntryList& from, EntryList& to);

struct RemovalPlan {
    bool playingRemoved = false; // a selected entry holds the playing file
    int successor = -1;          // what plays next, a position in the copy; -1: nothing stays
};

// Decides, before the selected entries of `copy` go, where play goes on: with the first entry
// that stays below the last selected entry holding `playing`, else with the nearest one that
// stays above it.
RemovalPlan PlanRemoval(const EntryList& copy, const std::string& playing);

// Appends the unselected entries of `copy` to `list`, selecting those that hold `playing`.
void RefillUnselected(const EntryList& copy, EntryList& list, const std::string& playing);

// Where the entry at `index` in `copy` stands once its selected entries are gone: the number of
// entries that stay above it. An index outside the copy is kept.
int16_t PositionAfterRemoval(const EntryList& copy, int16_t index);

enum class SortDirection { Ascending, Descending };

// Reorders `list` through the sorted list `sorted`: ascending takes its entries from the top,
// descending from the bottom, so descending is the exact reverse of ascending, ties included.
// Both lists end unselected; `sorted` ends empty.
void SortEntries(EntryList& list, EntryList& sorted, SortDirection direction);

// Reseeds `random` with 200, then draws the entries out of `scratch` one by one, each remaining
// entry equally likely, and appends them to `list` in the order drawn. `scratch` ends empty.
void ShuffleEntries(EntryList& list, EntryList& scratch, RandomSource& random);

} // namespace listora
