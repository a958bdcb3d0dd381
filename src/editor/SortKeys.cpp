/*
 * Computes orders and duplicate marks for an entry list without changing it; the caller applies
 * the results. For a sort, each entry is first turned into a SortValue holding prepared collation
 * keys, and a stable sort of row numbers then compares those values. Duplicates are found by
 * reducing each entry to a text key and looking for keys seen before. That key is worked out from
 * the text alone, so no file has to exist.
 */
#include "SortKeys.h"

#include "EntryDetails.h"
#include "EntryList.h"
#include "TagStore.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_set>

namespace listora {

namespace {

// One entry's place in a sort: a text (none: goes last) and numbers that break its ties.
struct SortValue {
    std::optional<QCollatorSortKey> text;
    int64_t number = 0; // a length, or an album's track
    // Filled only when sorting by artist, where it holds the album.
    std::optional<QCollatorSortKey> second;
    // The track within that album; it decides only when artist and album both tie.
    int64_t third = 0;
};

// An empty text gives no key at all, which CompareKeys places after every real one; an empty
// collation key would not give that order.
std::optional<QCollatorSortKey> KeyOf(const QCollator& collator, std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return collator.sortKey(SortKeyText(text));
}

// Known values first, then by the key itself.
int CompareKeys(const std::optional<QCollatorSortKey>& a,
                const std::optional<QCollatorSortKey>& b) {
    if (!a || !b) {
        // A missing key counts as 1 and a present one as 0. With only a missing the result is 1,
        // so a goes after b; with both missing it is 0 and the next tie-breaker decides.
        return (a ? 0 : 1) - (b ? 0 : 1);
    }
    return a->compare(*b);
}

// File name and path need only the entry's text, so they return before DetailsOf gathers tags and
// list information. The fields a key doesn't use keep their defaults, which compare equal in Less.
SortValue ValueOf(const EntryList& list, const TagStore& tags, SortKey key, PathStyle style,
                  const QCollator& collator, int index) {
    const std::string& path = list.List(index);
    SortValue value;
    switch (key) {
    case SortKey::FileName:
        value.text = KeyOf(collator, FileTitleOf(path, style));
        return value;
    case SortKey::Path:
        value.text = KeyOf(collator, path);
        return value;
    default:
        break;
    }
    const EntryDetails details = DetailsOf(path, list.Info(index), tags.Find(path), style);
    switch (key) {
    case SortKey::Title:
        value.text = KeyOf(collator, details.title);
        break;
    case SortKey::Artist:
        value.text = KeyOf(collator, details.artist);
        value.second = KeyOf(collator, details.album);
        value.third = details.track;
        break;
    case SortKey::Album:
        value.text = KeyOf(collator, details.album);
        value.number = details.track;
        break;
    default: // length: unknown ones last
        // With this key no entry has a text, so the number alone decides, and INT64_MAX puts an
        // unknown length behind every known one.
        value.number = details.lengthMs < 0 ? INT64_MAX : details.lengthMs;
        break;
    }
    return value;
}

// Compares text, number, second and third in that fixed order. Album puts its track in number,
// while artist leaves number at 0 so that the album in second is compared before the track in
// third.
bool Less(const SortValue& a, const SortValue& b) {
    if (const int text = CompareKeys(a.text, b.text); text != 0) {
        return text < 0;
    }
    if (a.number != b.number) {
        return a.number < b.number;
    }
    if (const int second = CompareKeys(a.second, b.second); second != 0) {
        return second < 0;
    }
    return a.third < b.third;
}

} // namespace

std::vector<int> OrderBy(const EntryList& list, const TagStore& tags, SortKey key,
                         PathStyle style) {
    const QCollator collator = MakeEntryCollator();
    const int count = list.ListCount();
    std::vector<SortValue> values;
    values.reserve(count);
    // The keys are built once per entry, as the sort compares each entry many times and building a
    // collation key is the costly part.
    for (int i = 0; i < count; ++i) {
        values.push_back(ValueOf(list, tags, key, style, collator, i));
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Row numbers are sorted, not entries, and ties keep their list order. Lengths 300, 200, 300
    // give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&values](int a, int b) { return Less(values[a], values[b]); });
    return order;
}

std::vector<int> ReversedOrder(int count) {
    std::vector<int> order(count);
    // Filling from the back puts 0 last: a count of 3 gives 2, 1, 0.
    std::iota(order.rbegin(), order.rend(), 0);
    return order;
}

std::string SameFileKey(std::string_view entry, PathStyle style) {
    if (IsUrl(entry)) {
        return std::string(entry);
    }
    const char separator = Separator(style);
    const auto isSeparator = [&](char c) {
        return c == separator || (style == PathStyle::Windows && c == '/');
    };
    // A drive ("C:") or the root stays in front; the parts after it are resolved.
    std::string key;
    size_t i = 0;
    if (style == PathStyle::Windows && entry.size() >= 2 && entry[1] == ':') {
        key.append(entry.substr(0, 2));
        i = 2;
    }
    // Kept apart from the drive, because "C:a" is relative to the drive's current folder while
    // "C:\a" starts at its root, and the two must not share a key.
    const bool rooted = i < entry.size() && isSeparator(entry[i]);
    std::vector<std::string_view> parts;
    while (i < entry.size()) {
        while (i < entry.size() && isSeparator(entry[i])) {
            ++i;
        }
        size_t end = i;
        while (end < entry.size() && !isSeparator(entry[end])) {
            ++end;
        }
        const std::string_view part = entry.substr(i, end - i);
        if (part == "..") {
            // A ".." removes the part before it, so "/a/b/../c" becomes "/a/c". At the root there
            // is nothing to remove and it is dropped, so "/../a" becomes "/a"; the relative
            // "a/../../b" becomes "../b".
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!rooted) {
                parts.push_back(part); // a relative path may climb above its start
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = end;
    }
    if (rooted) {
        key += separator;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            key += separator;
        }
        key.append(parts[k]);
    }
    if (style == PathStyle::Windows) {
        // Folds only the ASCII letters, so "C:/Music/A.mp3" and "c:\music\a.mp3" share a key,
        // while accented letters that differ in case stay different.
        std::transform(key.begin(), key.end(), key.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
    }
    return key;
}

std::vector<bool> LaterDuplicates(const EntryList& list, PathStyle style) {
    const int count = list.ListCount();
    std::vector<bool> later(count);
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    for (int i = 0; i < count; ++i) {
        // insert reports false for a key already in the set, so the first of several equal entries
        // stays unmarked: a, b, a gives false, false, true.
        later[i] = !seen.insert(SameFileKey(list.List(i), style)).second;
    }
    return later;
}

} // namespace listora
