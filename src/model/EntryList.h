#pragma once

#include "EntryInfo.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Told about changes of an EntryList, so that a view can follow the model.
class EntryListObserver {
public:
    virtual ~EntryListObserver() = default;
    // Any number of entries may differ: a sorted add, a removal of marked entries.
    virtual void EntriesChanged() = 0;
    virtual void SelectionChanged(int index) = 0; // one entry's selected flag changed
    // `count` new, unselected entries stand at `first`; the later ones moved up.
    virtual void EntriesInserted([[maybe_unused]] int first, [[maybe_unused]] int count) {
        EntriesChanged();
    }
    // The `count` entries from `first` on are gone; the later ones moved down.
    virtual void EntriesRemoved([[maybe_unused]] int first, [[maybe_unused]] int count) {
        EntriesChanged();
    }
};

// Ordered entry texts (bytes, kept exactly as given) with a selected flag each, a caret and the
// position of the last insertion. Indexes and counts are 16-bit: at most 32,767 entries.
//
// A sorted list inserts every appended entry at its place in ascending order, case-insensitive,
// in the user's locale collation; equal entries stay next to each other in insertion order.
// Sorting is deferred until the list is next read, so filling a sorted list costs O(n log n).
// The collation key a sorted list makes for an entry stays with the entry wherever it goes (any
// list, TakeAll, the undo history), so that each entry's key is made once.
class EntryList {
public:
    static constexpr int kMaxEntries = INT16_MAX;

    enum class Order { Insertion, Sorted };

    explicit EntryList(Order order = Order::Insertion);
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    void AddItem(std::string text);
    void AddItem(std::string text, int index);
    // Appends an entry with what its playlist file said about it (null: nothing).
    void AddItem(std::string text, std::unique_ptr<EntryInfo> info);
    void RemoveItem(int index);
    void Clear();
    // Makes room for `count` more entries at once (never beyond the limit), so that adding a
    // long list grows the storage once rather than by doubling.
    void Reserve(size_t count);

    struct TakenEntry {
        std::string text;
        bool selected = false;
        std::unique_ptr<EntryInfo> info;
        // Once a sorted list has made it; held by pointer, as the key itself has no cheap move.
        std::unique_ptr<const QCollatorSortKey> key;
    };
    // Empties the list as Clear does and hands its entries over in order, the texts moved
    // rather than copied, so that a command can refill it in a new order in linear time.
    std::vector<TakenEntry> TakeAll();
    // Appends a taken entry with its information and key, as AddItem does (unselected).
    void AddTaken(TakenEntry&& entry);
    // Appends taken entries in order, as one AddTaken each would, with room made once and one
    // notice of the change.
    void AddTaken(std::vector<TakenEntry>&& entries);
    // Takes out the entries whose positions are marked in `removed` and keeps the others in
    // their order, moving only the entries behind the first of them. The removed ones are
    // handed to `taken` in list order when it is given (their texts moved, not copied), else
    // freed. The list then stands as after a refill with the entries that stay: none selected,
    // the caret on the first entry, NewIndex on the last.
    void RemoveMarked(const std::vector<bool>& removed, std::vector<TakenEntry>* taken = nullptr);

    // The text at index; "" for an index outside the list.
    const std::string& List(int index) const;
    // What the entry's file said about it; null when nothing, or for an index outside the list.
    const EntryInfo* Info(int index) const;
    bool Selected(int index) const;
    void Selected(int index, bool selected);
    // The selected flags of all the entries, by position.
    const std::vector<bool>& SelectedMarks() const;
    // Selects the entries whose positions are marked, as Selected(i, true) for each would.
    void SelectMarked(const std::vector<bool>& marks);

    int16_t ListCount() const { return static_cast<int16_t>(entries_.size()); }
    int16_t SelCount() const { return static_cast<int16_t>(selCount_); }
    int16_t ListIndex() const { return static_cast<int16_t>(caret_); }
    int16_t NewIndex() const;

    bool IsSorted() const { return order_ == Order::Sorted; }
    // For each entry by position, how many entries were added before it since the list was last
    // emptied: a sorted list thus tells where each of its entries came from.
    std::vector<int> AddedOrder() const;

    // The user moved the focus (click or arrow key). The program itself never moves the caret.
    void MoveCaret(int index);

    void SetObserver(EntryListObserver* observer) { observer_ = observer; }

private:
    // What a command that walks the whole list reads and moves, so kept small: the selected flags
    // (read alone by a removal) live beside it.
    struct Entry {
        std::string text;
        std::unique_ptr<EntryInfo> info;             // out of line: most entries have none
        std::unique_ptr<const QCollatorSortKey> key; // made by the first sorted list it entered
        uint32_t serial = 0;                         // insertion order, for locating NewIndex
    };

    void CheckRoom() const;
    void CheckIndex(int index, int errorNumber) const;
    void Insert(Entry&& entry, int index);
    void Append(TakenEntry&& entry);
    // The entry's key, made now when it has none (sorted lists only).
    void MakeKey(Entry& entry) const;
    void SortPending() const;
    void Reorder(const std::vector<uint32_t>& order) const;
    void NotifyEntries();

    Order order_;
    mutable std::vector<Entry> entries_;
    mutable std::vector<bool> selected_; // by position, beside entries_
    mutable size_t sortedPrefix_ = 0;    // sorted lists: entries_[0, sortedPrefix_) are in order
    mutable int newIndex_ = -1;
    int selCount_ = 0;
    int caret_ = -1;
    uint32_t nextSerial_ = 0;
    uint32_t firstSerial_ = 0; // of the first entry added since the list was last emptied
    uint32_t lastSerial_ = 0;
    std::unique_ptr<QCollator> collator_;
    EntryListObserver* observer_ = nullptr;
};

// How an entry's bytes are shown and compared: decoded as UTF-8.
QString EntryText(const std::string& bytes);

// The text a sorted list compares for an entry: its bytes decoded as UTF-8, except that a byte
// that is no part of a valid UTF-8 sequence stands for its Latin-1 character.
QString SortKeyText(std::string_view bytes);

// The collation used by sorted lists: the user's locale, case-insensitive, punctuation such as
// the backslash before digits before letters.
QCollator MakeEntryCollator();

} // namespace listora
