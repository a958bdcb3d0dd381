#pragma once

#include "EntryList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace listora {

using Entries = std::vector<EntryList::TakenEntry>;

// What one editing command did to the playlist's entries, kept small enough that a long history
// of a full list stays cheap: the order of the positions that moved, the entries taken out with
// their positions, or how many entries were appended. A step works on the entries taken out of
// the list, in list order, and turns them from the state before the command into the state after
// it (Redo) and back (Undo).
class ListStep {
public:
    virtual ~ListStep() = default;
    virtual void Redo(Entries& entries) = 0;
    virtual void Undo(Entries& entries) = 0;
    // Where the entry at `position` before the command stands after it; -1 when it was taken out.
    virtual int Forward(int position) const = 0;
    // Where the entry at `position` after the command stood before it; -1 when it came in.
    virtual int Backward(int position) const = 0;
    // The memory the step holds, entries included.
    virtual size_t Bytes() const = 0;
};

// The entries put in `order`: order[k] is the old position of the entry that goes to position k.
Entries InOrder(Entries&& entries, const std::vector<int>& order);

// A reorder, from the full order of old positions; only the stretch that moved is kept. Null
// when nothing moved.
std::unique_ptr<ListStep> MakeReorderStep(const std::vector<int>& order);

// A removal of `removed` (the entries taken out, in list order) from the ascending `positions`
// they held before it.
std::unique_ptr<ListStep> MakeRemovalStep(std::vector<int16_t> positions, Entries removed);

// Entries appended at the end of a list of `countBefore` entries.
std::unique_ptr<ListStep> MakeAppendStep(int countBefore);

// Appends the entries to `list` (unselected) in order with their information, texts moved.
void AppendEntries(EntryList& list, Entries&& entries);

} // namespace listora
