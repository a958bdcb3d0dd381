#include "HostScan.h"

#include "EntryList.h"
#include "HostLines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace listora {

namespace {

// The number after a key's name ("File12" with "file" gives 12); false when the rest of the key
// is not a number.
bool NumberedKey(std::string_view key, std::string_view name, long long& number) {
    if (!StartsWithNoCase(key, name) || key.size() == name.size() || key.size() > name.size() + 9) {
        return false;
    }
    const std::string_view digits = key.substr(name.size());
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

} // namespace

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view TrimmedBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void DropTooLong(HostScan& scan, size_t limit) {
    std::vector<size_t> newIndex(scan.found.size());
    size_t kept = 0;
    for (size_t i = 0; i < scan.found.size(); ++i) {
        newIndex[i] = kept;
        if (scan.found[i].size() > limit) {
            if (scan.tooLong++ == 0) {
                scan.firstTooLong = scan.found[i];
            }
            ++scan.lost;
            newIndex[i] = SIZE_MAX;
        } else {
            scan.found[kept++] = scan.found[i];
        }
    }
    if (scan.tooLong == 0) {
        return;
    }
    scan.found.resize(kept);
    std::erase_if(scan.details, [&](FoundDetail& detail) {
        detail.index = newIndex[detail.index];
        return detail.index == SIZE_MAX;
    });
}

HostScan ScanM3u(std::string_view text) {
    HostScan scan;
    FoundDetail pending{};
    bool hasPending = false;
    // A byte-order mark is dropped wherever a line begins with one (files joined together).
    ForEachHostLine(text, [&](std::string_view line, int) {
        line = WithoutByteOrderMark(line);
        if (IsBlankText(line)) {
            return;
        }
        if (line.front() != '#') {
            if (hasPending) {
                pending.index = scan.found.size();
                scan.details.push_back(pending);
                pending = {};
                hasPending = false;
            }
            scan.found.push_back(line);
            return;
        }
        if (StartsWithNoCase(line, "#extm3u") && IsBlankText(line.substr(7))) {
            scan.m3uHeader = true;
        } else if (StartsWithNoCase(line, "#extinf:")) {
            scan.lost += hasPending ? 1 : 0; // information for no entry
            const std::string_view rest = line.substr(8);
            const size_t comma = rest.find(',');
            pending.length = TrimmedBlanks(rest.substr(0, comma));
            pending.title =
                comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            hasPending = true;
        } else {
            ++scan.lost;
        }
    });
    scan.lost += hasPending ? 1 : 0;
    return scan;
}

HostScan ScanPls(std::string_view text) {
    HostScan scan;
    struct Detail {
        long long number;
        bool isTitle;
        std::string_view value;
    };
    std::vector<long long> numbers; // the number of each found entry
    std::vector<Detail> details;
    // A File line takes a dozen bytes at least; a list holds no more than its limit.
    const size_t expected = std::min<size_t>(text.size() / 12, EntryList::kMaxEntries);
    numbers.reserve(expected);
    scan.found.reserve(expected);
    bool inPlaylist = true; // keys before any section count as the playlist's
    ForEachHostLine(text, [&](std::string_view line, int) {
        line = WithoutByteOrderMark(line);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return;
        }
        if (line[first] == '[') {
            inPlaylist = EqualsNoCase(TrimmedBlanks(line), "[playlist]");
            scan.lost += inPlaylist ? 0 : 1;
            return;
        }
        const size_t equals = line.find('=');
        if (!inPlaylist || equals == std::string_view::npos) {
            ++scan.lost;
            return;
        }
        // Blanks around "=" do not count; the value keeps the rest of the line as it is.
        const std::string_view key = TrimmedBlanks(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        value.remove_prefix(std::min(value.size(), value.find_first_not_of(" \t")));
        long long number = 0;
        if (NumberedKey(key, "file", number)) {
            if (!value.empty()) {
                numbers.push_back(number);
                scan.found.push_back(value);
            }
        } else if (NumberedKey(key, "title", number)) {
            details.push_back({number, true, value});
        } else if (NumberedKey(key, "length", number)) {
            details.push_back({number, false, TrimmedBlanks(value)});
        } else if (!EqualsNoCase(key, "numberofentries") && !EqualsNoCase(key, "version") &&
                   !EqualsNoCase(key, "cashedinfo")) {
            ++scan.lost;
        }
    });
    if (details.empty()) {
        return scan;
    }
    std::unordered_map<long long, size_t> entryOf;
    for (size_t i = 0; i < numbers.size(); ++i) {
        entryOf.emplace(numbers[i], i); // a number given twice names its first entry
    }
    std::unordered_map<size_t, FoundDetail> gathered;
    for (const Detail& detail : details) {
        const auto it = entryOf.find(detail.number);
        if (it == entryOf.end()) {
            ++scan.lost;
            continue;
        }
        FoundDetail& entry =
            gathered.try_emplace(it->second, FoundDetail{it->second, {}, {}}).first->second;
        std::string_view& field = detail.isTitle ? entry.title : entry.length;
        if (!field.empty()) {
            ++scan.lost; // given twice
            continue;
        }
        field = detail.value;
    }
    for (const auto& [index, detail] : gathered) {
        scan.details.push_back(detail);
    }
    return scan;
}

} // namespace listora
