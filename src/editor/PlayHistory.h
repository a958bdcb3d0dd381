#pragma once

#include <deque>
#include <optional>
#include <string>

namespace listora {

class EntryList;

// The entries that started playing, the latest last, so that Previous can go back along the
// entries actually played. Each is kept with its text and the position it played at: an entry
// that moved since is found by its text, one that left the list is passed over.
class PlayHistory {
public:
    // The entry at `index` started. The same entry again in a row is kept once, where it is now.
    void Played(int index, const std::string& entry);
    // Where the entry played before the latest one stands in `list` now; nullopt when none of
    // the earlier entries is still there.
    std::optional<int> Back(const EntryList& list) const;
    // Forgets the entries played after the one Back found, so that it becomes the latest.
    void GoBack(const EntryList& list);
    void Clear() { played_.clear(); }

private:
    struct PlayedEntry {
        std::string entry;
        int index;
    };
    struct Found {
        size_t slot;
        int index;
    };

    std::optional<Found> FindBack(const EntryList& list) const;

    std::deque<PlayedEntry> played_;
};

} // namespace listora
