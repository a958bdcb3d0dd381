/*
 * Rebuilds the entry list for moving, removing, sorting and shuffling. Moves first work out an
 * order, a vector giving the old position for each new one, and then refill the list from a
 * scratch copy in that order. Removal is split into steps that read the same copy: plan what plays
 * next, refill with what stays, and translate old positions. Sorting and shuffling fill a second
 * list, empty the first and append the entries again.
 */
#include "ListRebuild.h"

#include "EntryList.h"
#include "Random.h"

#include <algorithm>
#include <bit>

namespace listora {

namespace {

// The end of the run of selected entries that starts at `first`.
int RunEnd(const EntryList& copy, int first) {
    int last = first;
    while (last + 1 < copy.ListCount() && copy.Selected(last + 1)) {
        ++last;
    }
    return last;
}

void PushRange(std::vector<int>& order, int first, int last) {
    for (int k = first; k <= last; ++k) {
        order.push_back(k);
    }
}

// With entries 0 to 3 and 1 and 2 selected, the result is 1, 2, 0, 3. A run ends at an unselected
// entry or the end of the list, so whenever a later run starts, the entry just above it is
// unselected and was the last one pushed. That is what makes the pop below correct.
std::vector<int> MovedUpOrder(const EntryList& copy) {
    const int count = copy.ListCount();
    std::vector<int> order;
    order.reserve(count);
    int i = 0;
    while (i < count) {
        if (!copy.Selected(i)) {
            order.push_back(i++);
            continue;
        }
        const int last = RunEnd(copy, i);
        if (i > 0) {
            order.pop_back(); // the unselected entry above the run goes below it
            PushRange(order, i, last);
            order.push_back(i - 1);
        } else {
            PushRange(order, i, last);
        }
        i = last + 1;
    }
    return order;
}

// With entries 0 to 3 and 1 and 2 selected, the result is 0, 3, 1, 2. The entry below a run is
// pushed ahead of it, so no pop is needed as in MovedUpOrder.
std::vector<int> MovedDownOrder(const EntryList& copy) {
    const int count = copy.ListCount();
    const int lastPosition = count - 1;
    std::vector<int> order;
    order.reserve(count);
    int i = 0;
    while (i < lastPosition) {
        if (!copy.Selected(i)) {
            order.push_back(i++);
            continue;
        }
        const int last = RunEnd(copy, i);
        if (last < lastPosition) {
            order.push_back(last + 1);
            PushRange(order, i, last);
            // Steps over the run and the entry below it, which has already been placed.
            i = last + 2;
        } else {
            PushRange(order, i, last);
            i = count;
        }
    }
    // The loop stops short of the last position, so an entry there that no run has taken is added
    // here. When a run has placed it, i is already count; in an empty list lastPosition is -1 and
    // nothing is added.
    if (i == lastPosition) {
        order.push_back(lastPosition);
    }
    return order;
}

void AppendInOrder(const EntryList& copy, const std::vector<int>& order, EntryList& list) {
    for (const int from : order) {
        list.AddItem(copy.List(from));
        if (copy.Selected(from)) {
            list.Selected(list.ListCount() - 1, true);
        }
    }
}

// The positions still in the scratch list, in order, with the n-th of them found and taken out
// in O(log n): a Fenwick tree of ones over the original positions.
class RemainingPositions {
public:
    explicit RemainingPositions(int count)
        : tree_(count + 1, 0), topStep_(count > 0 ? std::bit_floor(unsigned(count)) : 0) {
        // Each node passes its finished sum on to its parent, which builds the tree in one pass.
        // For four positions, nodes 1 to 4 hold 1, 2, 1 and 4.
        for (int i = 1; i <= count; ++i) {
            ++tree_[i];
            const int parent = i + (i & -i);
            if (parent <= count) {
                tree_[parent] += tree_[i];
            }
        }
    }

    // Takes out the remaining position with `nth` remaining positions before it.
    int TakeNth(int nth) {
        const int size = static_cast<int>(tree_.size());
        int position = 0; // the remaining positions up to here number at most nth
        for (int step = static_cast<int>(topStep_); step > 0; step >>= 1) {
            // Comparing with <= also steps over positions already taken, which count zero. With
            // four positions and nth 2, the first call returns 2; the same call again passes the
            // emptied node 3 and returns 3.
            if (position + step < size && tree_[position + step] <= nth) {
                position += step;
                nth -= tree_[position];
            }
        }
        // Tree nodes are 1-based, so the 0-based position found is node position + 1; it and the
        // nodes whose sums include it lose one.
        for (int i = position + 1; i < size; i += i & -i) {
            --tree_[i];
        }
        return position;
    }

private:
    std::vector<int> tree_;
    unsigned topStep_;
};

} // namespace

void CopyWithSelection(const EntryList& from, EntryList& to) {
    const int count = from.ListCount();
    for (int i = 0; i < count; ++i) {
        to.AddItem(from.List(i));
        if (from.Selected(i)) {
            to.Selected(to.ListCount() - 1, true);
        }
    }
}

std::vector<int> MoveSelected(EntryList& list, EntryList& scratch, MoveDirection direction) {
    scratch.Clear();
    // The copy has to be complete before the list is cleared, since both the order and the refill
    // read from it.
    CopyWithSelection(list, scratch);
    std::vector<int> order =
        direction == MoveDirection::Up ? MovedUpOrder(scratch) : MovedDownOrder(scratch);
    list.Clear();
    AppendInOrder(scratch, order, list);
    return order;
}

int16_t PositionAfterMove(const std::vector<int>& order, int16_t index) {
    // The order maps new to old, so the place where the old index is found is the new position: in
    // 1, 2, 0, 3 the entry from 0 now stands at 2.
    const auto it = std::find(order.begin(), order.end(), index);
    return it == order.end() ? index : static_cast<int16_t>(it - order.begin());
}

RemovalPlan PlanRemoval(const EntryList& copy, const std::string& playing) {
    const int count = copy.ListCount();
    int lastPlaying = -1;
    for (int i = 0; i < count; ++i) {
        if (copy.Selected(i) && copy.List(i) == playing) {
            lastPlaying = i;
        }
    }
    RemovalPlan plan;
    if (lastPlaying < 0) {
        return plan;
    }
    plan.playingRemoved = true;
    // With A, B, C, where B and C are selected and B is playing, nothing stays below B, so the
    // second loop chooses A at 0.
    for (int i = lastPlaying + 1; i < count; ++i) {
        if (!copy.Selected(i)) {
            plan.successor = i;
            return plan;
        }
    }
    // Nothing stays below: go on with the nearest entry that stays above rather than with one
    // that is about to go.
    for (int i = lastPlaying - 1; i >= 0; --i) {
        if (!copy.Selected(i)) {
            plan.successor = i;
            return plan;
        }
    }
    return plan;
}

void RefillUnselected(const EntryList& copy, EntryList& list, const std::string& playing) {
    const int count = copy.ListCount();
    for (int i = 0; i < count; ++i) {
        if (copy.Selected(i)) {
            continue;
        }
        list.AddItem(copy.List(i));
        // Entries are matched by their text, so all staying duplicates of the playing file become
        // selected.
        if (copy.List(i) == playing) {
            list.Selected(list.ListCount() - 1, true);
        }
    }
}

int16_t PositionAfterRemoval(const EntryList& copy, int16_t index) {
    if (index < 0 || index >= copy.ListCount()) {
        return index;
    }
    // With 1 and 2 selected, index 3 becomes 1. A selected index gives the place its next staying
    // neighbour moves to, so index 2 also becomes 1.
    int16_t staying = 0;
    for (int i = 0; i < index; ++i) {
        if (!copy.Selected(i)) {
            ++staying;
        }
    }
    return staying;
}

void SortEntries(EntryList& list, EntryList& sorted, SortDirection direction) {
    const int count = list.ListCount();
    sorted.Clear();
    for (int i = 0; i < count; ++i) {
        sorted.AddItem(list.List(i));
    }
    list.Clear();
    for (int k = 0; k < count; ++k) {
        // Nothing is compared here; the order is whatever `sorted` gave the entries as they were
        // added.
        list.AddItem(sorted.List(direction == SortDirection::Ascending ? k : count - 1 - k));
    }
    sorted.Clear();
}

void ShuffleEntries(EntryList& list, EntryList& scratch, RandomSource& random) {
    scratch.Clear();
    const int count = list.ListCount();
    for (int i = 0; i < count; ++i) {
        scratch.AddItem(list.List(i));
    }
    list.Clear();
    random.Reseed(200);
    RemainingPositions remaining(count);
    for (int n = count; n > 0; --n) {
        int r = 0;
        do {
            // A product outside 0 to n - 1 is drawn again, so TakeNth gets a count that exists. n
            // falls by one for each entry taken and so stays equal to the number remaining.
            r = static_cast<int>(random.Next() * static_cast<float>(n));
        } while (r <= -1 || r >= n);
        list.AddItem(scratch.List(remaining.TakeNth(r)));
    }
    scratch.Clear();
}

} // namespace listora
