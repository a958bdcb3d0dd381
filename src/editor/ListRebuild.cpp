#include "ListRebuild.h"

#include "EntryList.h"
#include "Random.h"

#include <algorithm>
#include <numeric>

namespace listora {

namespace {

using Taken = std::vector<EntryList::TakenEntry>;

// The end of the run of selected entries that starts at `first`.
int RunEnd(const Taken& entries, int first) {
    int last = first;
    while (last + 1 < static_cast<int>(entries.size()) && entries[last + 1].selected) {
        ++last;
    }
    return last;
}

void PushRange(std::vector<int>& order, int first, int last) {
    for (int k = first; k <= last; ++k) {
        order.push_back(k);
    }
}

// The old positions of the entries in their order after the move.
std::vector<int> MovedUpOrder(const Taken& entries) {
    const int count = static_cast<int>(entries.size());
    std::vector<int> order;
    order.reserve(count);
    int i = 0;
    while (i < count) {
        if (!entries[i].selected) {
            order.push_back(i++);
            continue;
        }
        const int last = RunEnd(entries, i);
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

std::vector<int> MovedDownOrder(const Taken& entries) {
    const int count = static_cast<int>(entries.size());
    const int lastPosition = count - 1;
    std::vector<int> order;
    order.reserve(count);
    int i = 0;
    while (i < lastPosition) {
        if (!entries[i].selected) {
            order.push_back(i++);
            continue;
        }
        const int last = RunEnd(entries, i);
        if (last < lastPosition) {
            order.push_back(last + 1);
            PushRange(order, i, last);
            i = last + 2;
        } else {
            PushRange(order, i, last);
            i = count;
        }
    }
    if (i == lastPosition) {
        order.push_back(lastPosition);
    }
    return order;
}

// The entries taken out of a list for a rebuild, and where its caret stood.
struct TakenList {
    Taken entries;
    int caret;
};

TakenList TakeEntries(EntryList& list) {
    const int caret = list.ListIndex();
    return {list.TakeAll(), caret};
}

// Refills `list` in `order`, each entry keeping its selection; `index` and the caret follow
// their entries, so that the keys go on from where the user was.
void Rebuild(EntryList& list, TakenList&& taken, const std::vector<int>& order, int16_t& index) {
    int16_t followed = index;
    int caret = -1;
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        EntryList::TakenEntry& entry = taken.entries[order[k]];
        const bool selected = entry.selected;
        list.AddTaken(std::move(entry));
        if (selected) {
            list.Selected(k, true);
        }
        if (order[k] == index) {
            followed = static_cast<int16_t>(k);
        }
        if (order[k] == taken.caret) {
            caret = k;
        }
    }
    index = followed;
    if (caret >= 0) {
        list.MoveCaret(caret);
    }
}

} // namespace

std::vector<int> MoveSelected(EntryList& list, MoveDirection direction, int16_t& index) {
    TakenList taken = TakeEntries(list);
    std::vector<int> order = direction == MoveDirection::Up ? MovedUpOrder(taken.entries)
                                                            : MovedDownOrder(taken.entries);
    Rebuild(list, std::move(taken), order, index);
    return order;
}

std::vector<int> MoveSelectedTo(EntryList& list, int row, int16_t& index) {
    TakenList taken = TakeEntries(list);
    const Taken& entries = taken.entries;
    const int count = static_cast<int>(entries.size());
    std::vector<int> order;
    order.reserve(count);
    for (int i = 0; i < row && i < count; ++i) {
        if (!entries[i].selected) {
            order.push_back(i);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (entries[i].selected) {
            order.push_back(i);
        }
    }
    for (int i = std::max(row, 0); i < count; ++i) {
        if (!entries[i].selected) {
            order.push_back(i);
        }
    }
    Rebuild(list, std::move(taken), order, index);
    return order;
}

std::vector<int> ApplyOrder(EntryList& list, const std::vector<int>& order, int16_t& index) {
    Rebuild(list, TakeEntries(list), order, index);
    return order;
}

RemovalPlan PlanRemoval(const EntryList& list, int playing) {
    return PlanRemoval(list.SelectedMarks(), playing);
}

RemovalPlan PlanRemoval(std::vector<bool> removed, int playing) {
    const int count = static_cast<int>(removed.size());
    RemovalPlan plan;
    plan.removed = std::move(removed);
    if (playing < 0 || playing >= count || !plan.removed[playing]) {
        return plan;
    }
    plan.playingRemoved = true;
    for (int i = playing + 1; i < count; ++i) {
        if (!plan.removed[i]) {
            plan.successor = i;
            return plan;
        }
    }
    // Nothing stays below: go on with the nearest entry that stays above rather than with one
    // that is about to go.
    for (int i = playing - 1; i >= 0; --i) {
        if (!plan.removed[i]) {
            plan.successor = i;
            return plan;
        }
    }
    return plan;
}

void RemovePlanned(EntryList& list, const RemovalPlan& plan, int playing, int16_t& index,
                   std::vector<EntryList::TakenEntry>* taken) {
    // Where the indexed and the playing entry and the caret go: past the entries that stay
    // above them. A removed caret goes on to the next entry that stays.
    const int caret = list.ListIndex();
    const int end = std::min(static_cast<int>(plan.removed.size()),
                             std::max({static_cast<int>(index), playing, caret}) + 1);
    int staying = 0;
    int16_t followed = index;
    int playingAfter = -1;
    int caretAfter = -1;
    for (int i = 0; i < end; ++i) {
        if (i == index) {
            followed = static_cast<int16_t>(staying);
        }
        if (i == playing && !plan.removed[i]) {
            playingAfter = staying;
        }
        if (i == caret) {
            caretAfter = staying;
        }
        staying += plan.removed[i] ? 0 : 1;
    }
    list.RemoveMarked(plan.removed, taken);
    if (playingAfter >= 0) {
        list.Selected(playingAfter, true);
    }
    if (caretAfter >= 0 && list.ListCount() > 0) {
        list.MoveCaret(std::min(caretAfter, list.ListCount() - 1));
    }
    index = followed;
}

std::vector<int> SortEntries(EntryList& list, EntryList& sorted, SortDirection direction) {
    sorted.Clear();
    for (EntryList::TakenEntry& entry : list.TakeAll()) {
        sorted.AddTaken(std::move(entry));
    }
    std::vector<int> order = sorted.AddedOrder();
    Taken inOrder = sorted.TakeAll();
    if (direction == SortDirection::Descending) {
        std::reverse(inOrder.begin(), inOrder.end());
        std::reverse(order.begin(), order.end());
    }
    list.AddTaken(std::move(inOrder));
    return order;
}

std::vector<int> ShuffleEntries(EntryList& list, RandomSource& random) {
    Taken entries = list.TakeAll();
    const int count = static_cast<int>(entries.size());
    random.Reseed(200);
    // Draw the order on positions first: undrawn[0, n) are the positions not drawn yet, and a
    // drawn one leaves its place to the last of them.
    std::vector<int> undrawn(count);
    std::iota(undrawn.begin(), undrawn.end(), 0);
    std::vector<int> drawn;
    drawn.reserve(count);
    for (int n = count; n > 0; --n) {
        int r = 0;
        do {
            r = static_cast<int>(random.Next() * static_cast<float>(n));
        } while (r <= -1 || r >= n);
        drawn.push_back(undrawn[r]);
        undrawn[r] = undrawn[n - 1];
    }
    // The entries are then read in a scattered order; fetching a few ahead hides the misses.
    constexpr int kAhead = 8;
    for (int k = 0; k < count; ++k) {
        if (k + kAhead < count) {
            __builtin_prefetch(&entries[drawn[k + kAhead]]);
        }
        list.AddTaken(std::move(entries[drawn[k]]));
    }
    return drawn;
}

} // namespace listora
