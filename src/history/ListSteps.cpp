/*
 * Implements the three kinds of step that carry a list's entries back and forth across an edit. A
 * reorder keeps only positions, while a removal or an append also owns whichever entries are out
 * of the list at the moment. Entries move between the vector and the step and are not copied, so
 * Undo and Redo must alternate on the same step, beginning with Undo because the command itself
 * has already run. Forward and Backward only translate a position and leave the entries alone.
 */
#include "ListSteps.h"

#include <algorithm>
#include <iterator>

namespace listora {

namespace {

// What a string holds outside its own object.
size_t HeldBytes(const std::string& text) {
    // Short texts live inside the string object, whose capacity is then that of an empty string,
    // and count as 0. Longer ones add one byte for the terminator.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

size_t EntriesBytes(const Entries& entries) {
    size_t bytes = entries.capacity() * sizeof(EntryList::TakenEntry);
    for (const EntryList::TakenEntry& entry : entries) {
        bytes += HeldBytes(entry.text);
        if (entry.info) {
            bytes += sizeof(EntryInfo);
            entry.info->ForEachText(
                [&bytes](const std::string& text) { bytes += HeldBytes(text); });
        }
    }
    return bytes;
}

// The stretch [first, first + order.size()) of the list was put in `order`, old positions.
class ReorderStep final : public ListStep {
public:
    // The positions in `order` count from the start of the list, not from `first`, and must be a
    // rearrangement of exactly that stretch.
    ReorderStep(int first, std::vector<int16_t> order) : first_(first), order_(std::move(order)) {}

    void Redo(Entries& entries) override {
        Entries moved;
        moved.reserve(order_.size());
        // With first_ 1 and order_ 3, 1, 2, the list A B C D becomes A D B C.
        for (int16_t old : order_) {
            moved.push_back(std::move(entries[old]));
        }
        std::move(moved.begin(), moved.end(), entries.begin() + first_);
    }

    void Undo(Entries& entries) override {
        // The stretch is moved aside first, since writing straight into it would overwrite entries
        // that have not moved yet. From A D B C, D goes back to 3, B to 1 and C to 2.
        Entries moved(std::make_move_iterator(entries.begin() + first_),
                      std::make_move_iterator(entries.begin() + first_ + Length()));
        for (int k = 0; k < Length(); ++k) {
            entries[order_[k]] = std::move(moved[k]);
        }
    }

    int Forward(int position) const override {
        if (!InStretch(position)) {
            return position;
        }
        // The search succeeds for any position in the stretch, as order_ holds each of them once.
        // With order_ 3, 1, 2 from position 1, old position 3 is found at index 0 and now stands
        // at 1.
        const auto it = std::find(order_.begin(), order_.end(), position);
        return first_ + static_cast<int>(it - order_.begin());
    }

    int Backward(int position) const override {
        return InStretch(position) ? order_[position - first_] : position;
    }

    size_t Bytes() const override { return sizeof(*this) + order_.capacity() * sizeof(int16_t); }

private:
    int Length() const { return static_cast<int>(order_.size()); }
    bool InStretch(int position) const {
        return position >= first_ && position < first_ + Length();
    }

    int first_;
    std::vector<int16_t> order_;
};

// The entries at `positions` were taken out. They are held here while the step is done.
class RemovalStep final : public ListStep {
public:
    RemovalStep(std::vector<int16_t> positions, Entries removed)
        : positions_(std::move(positions)), removed_(std::move(removed)) {}

    void Redo(Entries& entries) override {
        Entries kept;
        kept.reserve(entries.size() - positions_.size());
        // Undo left removed_ empty, so the entries pushed below are the only ones in it and line
        // up with positions_.
        removed_.reserve(positions_.size());
        size_t next = 0;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            // One pass is enough because positions_ ascends: only the next position due has to be
            // compared.
            if (next < positions_.size() && positions_[next] == i) {
                removed_.push_back(std::move(entries[i]));
                ++next;
            } else {
                kept.push_back(std::move(entries[i]));
            }
        }
        entries = std::move(kept);
    }

    void Undo(Entries& entries) override {
        if (entries.empty()) {
            // A cleared list: the held entries are the whole list, in order.
            entries = std::move(removed_);
            removed_ = Entries();
            return;
        }
        // Merged in place from the back, so that each entry that stays moves once.
        size_t kept = entries.size();
        size_t held = removed_.size();
        entries.resize(kept + held);
        // Take A C with B and D held for 1 and 3. D goes to 3, C moves from 1 to 2, B goes to 1,
        // and the loop ends with A already in place. While something is held, the source of a move
        // lies before its target, so no entry is overwritten before it has moved.
        for (size_t i = entries.size(); held > 0; --i) {
            if (static_cast<size_t>(positions_[held - 1]) == i - 1) {
                entries[i - 1] = std::move(removed_[--held]);
            } else {
                entries[i - 1] = std::move(entries[--kept]);
            }
        }
        // A fresh vector also gives back the memory, and Redo counts on finding it empty.
        removed_ = Entries();
    }

    int Forward(int position) const override {
        // The distance to the found place is the number of entries removed in front. With 1 and 3
        // removed, position 2 becomes 1, and position 3 gives -1.
        const auto it = std::lower_bound(positions_.begin(), positions_.end(), position);
        if (it != positions_.end() && *it == position) {
            return -1;
        }
        return position - static_cast<int>(it - positions_.begin());
    }

    int Backward(int position) const override {
        int old = position;
        // Each removed position at or before the running result pushes it up by one. With 1 and 3
        // removed, position 1 becomes 2, and the loop stops at 3. A removal brings nothing in, so
        // -1 does not occur.
        for (int16_t removed : positions_) {
            if (removed > old) {
                break;
            }
            ++old;
        }
        return old;
    }

    size_t Bytes() const override {
        return sizeof(*this) + positions_.capacity() * sizeof(int16_t) + EntriesBytes(removed_);
    }

private:
    std::vector<int16_t> positions_;
    Entries removed_;
};

// Entries were appended to the first `countBefore`. They are held here while the step is undone.
class AppendStep final : public ListStep {
public:
    explicit AppendStep(int countBefore) : countBefore_(countBefore) {}

    void Redo(Entries& entries) override {
        std::move(held_.begin(), held_.end(), std::back_inserter(entries));
        held_ = Entries();
    }

    void Undo(Entries& entries) override {
        // The tail has to be moved out before the resize below cuts it off.
        held_.assign(std::make_move_iterator(entries.begin() + countBefore_),
                     std::make_move_iterator(entries.end()));
        entries.resize(countBefore_);
    }

    int Forward(int position) const override { return position; }
    // Undoing takes the appended entries out again, so a position among them has no earlier place.
    int Backward(int position) const override { return position >= countBefore_ ? -1 : position; }
    size_t Bytes() const override { return sizeof(*this) + EntriesBytes(held_); }

private:
    int countBefore_;
    Entries held_;
};

} // namespace

// Each old position may appear only once in `order`, because its entry is moved out. The source
// vector is left with emptied entries and should not be read afterwards.
Entries InOrder(Entries&& entries, const std::vector<int>& order) {
    Entries ordered;
    ordered.reserve(order.size());
    for (int old : order) {
        ordered.push_back(std::move(entries[old]));
    }
    return ordered;
}

std::unique_ptr<ListStep> MakeReorderStep(const std::vector<int>& order) {
    const int count = static_cast<int>(order.size());
    int first = 0;
    while (first < count && order[first] == first) {
        ++first;
    }
    if (first == count) {
        return nullptr;
    }
    int last = count - 1;
    // No bounds check is needed: the entry at `first` is known to be out of place, so the loop
    // stops there at the latest. For 0, 2, 1, 3 this gives first 1 and last 2, and only 2, 1 is
    // kept.
    while (order[last] == last) {
        --last;
    }
    return std::make_unique<ReorderStep>(
        first, std::vector<int16_t>(order.begin() + first, order.begin() + last + 1));
}

std::unique_ptr<ListStep> MakeRemovalStep(std::vector<int16_t> positions, Entries removed) {
    return std::make_unique<RemovalStep>(std::move(positions), std::move(removed));
}

std::unique_ptr<ListStep> MakeAppendStep(int countBefore) {
    return std::make_unique<AppendStep>(countBefore);
}

void AppendEntries(EntryList& list, Entries&& entries) {
    list.AddTaken(std::move(entries));
}

} // namespace listora
