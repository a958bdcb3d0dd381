#include "PlayHistory.h"

#include "EntryList.h"

namespace listora {

namespace {

// Enough to walk back through any evening's listening; older entries are let go.
constexpr size_t kMaxPlayed = 1000;

} // namespace

void PlayHistory::Played(int index, const std::string& entry) {
    // The same file again (replayed, or played again where a sort moved it) is one stop back.
    if (!played_.empty() && played_.back().entry == entry) {
        played_.back().index = index;
        return;
    }
    played_.push_back({entry, index});
    if (played_.size() > kMaxPlayed) {
        played_.pop_front();
    }
}

std::optional<PlayHistory::Found> PlayHistory::FindBack(const EntryList& list) const {
    for (size_t slot = played_.size(); slot-- > 1;) {
        const PlayedEntry& earlier = played_[slot - 1];
        if (earlier.index < list.ListCount() && list.List(earlier.index) == earlier.entry) {
            return Found{slot - 1, earlier.index};
        }
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.List(i) == earlier.entry) {
                return Found{slot - 1, i};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> PlayHistory::Back(const EntryList& list) const {
    const std::optional<Found> found = FindBack(list);
    if (!found) {
        return std::nullopt;
    }
    return found->index;
}

void PlayHistory::GoBack(const EntryList& list) {
    const std::optional<Found> found = FindBack(list);
    if (!found) {
        return;
    }
    played_.erase(played_.begin() + static_cast<std::ptrdiff_t>(found->slot) + 1, played_.end());
    played_.back().index = found->index;
}

} // namespace listora
