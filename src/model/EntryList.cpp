#include "EntryList.h"

#include "RuntimeError.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <numeric>

namespace listora {

QString EntryText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The text a sorted list compares for an entry: its bytes decoded as UTF-8, except that a byte
// that is no part of a valid UTF-8 sequence stands for its Latin-1 character. Entries of legacy
// playlists then keep apart and in order, where replacement characters would make them equal.
QString SortKeyText(std::string_view bytes) {
    // Written straight into a buffer of the longest length it can take (a byte gives at most one
    // UTF-16 unit), then cut to what was written.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const auto byteAt = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                              : lead >= 0xE0 && lead < 0xF0 ? 3
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                                                            : 0;
        char32_t code = length == 2 ? lead & 0x1F : lead & (0x3F >> length);
        bool valid = length != 0 && i + length <= size;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (byteAt(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byteAt(i + k) & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond the last code point.
        valid = valid && (length < 3 || code >= (length == 3 ? 0x800u : 0x10000u)) &&
                !(code >= 0xD800 && code < 0xE000) && code <= 0x10FFFF;
        if (!valid) {
            *out++ = lead;
            ++i;
            continue;
        }
        if (code > 0xFFFF) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
        i += length;
    }
    text.truncate(out - begin);
    return text;
}

QCollator MakeEntryCollator() {
    QLocale locale = QLocale::system();
    // The C locale compares code points; a user without a locale still gets a real collation.
    if (locale.language() == QLocale::C) {
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

EntryList::EntryList(Order order) : order_(order) {
    if (order_ == Order::Sorted) {
        collator_ = std::make_unique<QCollator>(MakeEntryCollator());
    }
}

void EntryList::CheckRoom() const {
    if (entries_.size() >= static_cast<size_t>(kMaxEntries)) {
        throw RuntimeError(ErrorNumber::Overflow,
                           "The list is full: a list holds at most 32767 entries");
    }
}

void EntryList::CheckIndex(int index, int errorNumber) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        throw RuntimeError(errorNumber, errorNumber == ErrorNumber::InvalidPropertyIndex
                                            ? "Invalid property array index"
                                            : "Invalid procedure call or argument");
    }
}

void EntryList::AddItem(std::string text) {
    Append({std::move(text), false, nullptr, nullptr});
}

void EntryList::AddItem(std::string text, std::unique_ptr<EntryInfo> info) {
    Append({std::move(text), false, std::move(info), nullptr});
}

void EntryList::AddTaken(TakenEntry&& entry) {
    Append(std::move(entry));
}

void EntryList::AddTaken(std::vector<TakenEntry>&& taken) {
    const size_t first = entries_.size();
    if (order_ == Order::Sorted || first + taken.size() > static_cast<size_t>(kMaxEntries)) {
        for (TakenEntry& entry : taken) {
            Append(std::move(entry)); // fails at the limit with the entries before it added
        }
        return;
    }
    if (taken.empty()) {
        return;
    }
    entries_.reserve(first + taken.size());
    selected_.reserve(first + taken.size());
    for (TakenEntry& entry : taken) {
        entries_.push_back({std::move(entry.text), std::move(entry.info), std::move(entry.key),
                            lastSerial_ = nextSerial_++});
        selected_.push_back(false);
    }
    caret_ = std::max(caret_, 0);
    newIndex_ = static_cast<int>(entries_.size()) - 1;
    if (observer_) {
        observer_->EntriesInserted(static_cast<int>(first), static_cast<int>(taken.size()));
    }
}

void EntryList::Append(TakenEntry&& taken) {
    CheckRoom();
    Entry entry{std::move(taken.text), std::move(taken.info), std::move(taken.key), 0};
    if (order_ == Order::Insertion) {
        Insert(std::move(entry), static_cast<int>(entries_.size()));
        return;
    }
    MakeKey(entry);
    entry.serial = lastSerial_ = nextSerial_++;
    entries_.push_back(std::move(entry));
    selected_.push_back(false);
    if (caret_ < 0) {
        caret_ = 0;
    }
    newIndex_ = -2; // known once the pending entries are merged
    NotifyEntries();
}

void EntryList::AddItem(std::string text, int index) {
    CheckRoom();
    if (index < 0 || index > static_cast<int>(entries_.size())) {
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, "Invalid procedure call or argument");
    }
    SortPending();
    Insert({std::move(text), nullptr, nullptr, 0}, index);
}

void EntryList::MakeKey(Entry& entry) const {
    if (!entry.key) {
        entry.key =
            std::make_unique<const QCollatorSortKey>(collator_->sortKey(SortKeyText(entry.text)));
    }
}

void EntryList::Insert(Entry&& entry, int index) {
    if (order_ == Order::Sorted) {
        MakeKey(entry);
    }
    entry.serial = lastSerial_ = nextSerial_++;
    entries_.insert(entries_.begin() + index, std::move(entry));
    selected_.insert(selected_.begin() + index, false);
    if (order_ == Order::Sorted) {
        sortedPrefix_ = entries_.size(); // an explicit index is taken as the caller's choice
    }
    if (caret_ < 0) {
        caret_ = 0;
    } else if (index <= caret_ && entries_.size() > 1) {
        ++caret_; // the caret stays on its entry
    }
    newIndex_ = index;
    if (observer_) {
        observer_->EntriesInserted(index, 1);
    }
}

void EntryList::RemoveItem(int index) {
    SortPending();
    CheckIndex(index, ErrorNumber::InvalidProcedureCall);
    if (selected_[index]) {
        --selCount_;
    }
    entries_.erase(entries_.begin() + index);
    selected_.erase(selected_.begin() + index);
    sortedPrefix_ = std::min(sortedPrefix_, entries_.size());
    if (entries_.empty()) {
        caret_ = -1;
    } else if (index < caret_ || caret_ >= static_cast<int>(entries_.size())) {
        --caret_;
    }
    newIndex_ = -1;
    if (observer_) {
        observer_->EntriesRemoved(index, 1);
    }
}

void EntryList::Reserve(size_t count) {
    const size_t total = std::min(entries_.size() + count, static_cast<size_t>(kMaxEntries));
    entries_.reserve(total);
    selected_.reserve(total);
}

void EntryList::Clear() {
    const int count = static_cast<int>(entries_.size());
    entries_.clear();
    selected_.clear();
    sortedPrefix_ = 0;
    selCount_ = 0;
    caret_ = -1;
    newIndex_ = -1;
    firstSerial_ = nextSerial_;
    if (observer_ && count > 0) {
        observer_->EntriesRemoved(0, count);
    }
}

std::vector<EntryList::TakenEntry> EntryList::TakeAll() {
    SortPending();
    std::vector<TakenEntry> taken;
    // As much room as the list had: an undone removal refills it to that size in place. An empty
    // list is refilled from elsewhere whole.
    if (!entries_.empty()) {
        taken.reserve(entries_.capacity());
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        taken.push_back(
            {std::move(entry.text), selected_[i], std::move(entry.info), std::move(entry.key)});
    }
    Clear();
    return taken;
}

void EntryList::RemoveMarked(const std::vector<bool>& removed, std::vector<TakenEntry>* taken) {
    SortPending();
    const size_t count = entries_.size();
    const auto isRemoved = [&removed](size_t i) { return i < removed.size() && removed[i]; };
    // Freeing a text reads the heap's bookkeeping beside it, which in a long list is far from
    // anything read lately: fetching it a few removals ahead keeps those reads from queueing.
    constexpr size_t kAhead = 16;
    if (taken) {
        taken->reserve(taken->size() +
                       static_cast<size_t>(std::count(removed.begin(), removed.end(), true)));
    }
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!taken && i + kAhead < count && isRemoved(i + kAhead)) {
            const std::string& text = entries_[i + kAhead].text;
            __builtin_prefetch(text.data() - sizeof(size_t));
            __builtin_prefetch(text.data());
            __builtin_prefetch(text.data() + text.capacity());
        }
        if (isRemoved(i)) {
            // Handed over or freed here, so that no entry that stays is moved onto a text still
            // to be freed.
            if (taken) {
                Entry& gone = entries_[i];
                taken->push_back({std::move(gone.text), selected_[i], std::move(gone.info),
                                  std::move(gone.key)});
            } else {
                const Entry gone = std::move(entries_[i]);
            }
            continue;
        }
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    selected_.assign(kept, false);
    sortedPrefix_ = kept;
    selCount_ = 0;
    caret_ = kept > 0 ? 0 : -1;
    newIndex_ = static_cast<int>(kept) - 1;
    NotifyEntries();
}

const std::string& EntryList::List(int index) const {
    static const std::string empty;
    SortPending();
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return empty;
    }
    return entries_[index].text;
}

const EntryInfo* EntryList::Info(int index) const {
    SortPending();
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return nullptr;
    }
    return entries_[index].info.get();
}

bool EntryList::Selected(int index) const {
    SortPending();
    CheckIndex(index, ErrorNumber::InvalidPropertyIndex);
    return selected_[index];
}

const std::vector<bool>& EntryList::SelectedMarks() const {
    SortPending();
    return selected_;
}

void EntryList::SelectMarked(const std::vector<bool>& marks) {
    SortPending();
    const size_t count = std::min(marks.size(), selected_.size());
    for (size_t i = 0; i < count; ++i) {
        if (marks[i] && !selected_[i]) {
            selected_[i] = true;
            ++selCount_;
            if (observer_) {
                observer_->SelectionChanged(static_cast<int>(i));
            }
        }
    }
}

void EntryList::Selected(int index, bool selected) {
    SortPending();
    CheckIndex(index, ErrorNumber::InvalidPropertyIndex);
    if (selected_[index] == selected) {
        return;
    }
    selected_[index] = selected;
    selCount_ += selected ? 1 : -1;
    if (observer_) {
        observer_->SelectionChanged(index);
    }
}

std::vector<int> EntryList::AddedOrder() const {
    SortPending();
    std::vector<int> order(entries_.size());
    for (size_t k = 0; k < entries_.size(); ++k) {
        order[k] = static_cast<int>(entries_[k].serial - firstSerial_);
    }
    return order;
}

int16_t EntryList::NewIndex() const {
    SortPending();
    return static_cast<int16_t>(newIndex_);
}

void EntryList::MoveCaret(int index) {
    CheckIndex(index, ErrorNumber::InvalidPropertyIndex);
    caret_ = index;
}

void EntryList::SortPending() const {
    if (order_ != Order::Sorted || sortedPrefix_ == entries_.size()) {
        return;
    }
    // The positions are sorted rather than the entries, then each entry moves once; the keys
    // are read through a compact table rather than from the entries.
    std::vector<uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0U);
    std::vector<const QCollatorSortKey*> keys(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        keys[i] = entries_[i].key.get();
    }
    const auto less = [&keys](uint32_t a, uint32_t b) { return keys[a]->compare(*keys[b]) < 0; };
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(sortedPrefix_);
    // Stable, and the merge keeps earlier entries first: each entry lands after its equals.
    std::stable_sort(middle, order.end(), less);
    std::inplace_merge(order.begin(), middle, order.end(), less);
    Reorder(order);
    sortedPrefix_ = entries_.size();
    if (newIndex_ == -2) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [this](const Entry& e) { return e.serial == lastSerial_; });
        newIndex_ = static_cast<int>(it - entries_.begin());
    }
}

// Puts the entry at order[k] at position k, with its flag.
void EntryList::Reorder(const std::vector<uint32_t>& order) const {
    std::vector<Entry> entries;
    entries.reserve(order.size());
    std::vector<bool> selected(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        entries.push_back(std::move(entries_[order[k]]));
        selected[k] = selected_[order[k]];
    }
    entries_ = std::move(entries);
    selected_ = std::move(selected);
}

void EntryList::NotifyEntries() {
    if (observer_) {
        observer_->EntriesChanged();
    }
}

} // namespace listora
