/*
 * Helps the readers build a scan and cuts it down afterwards. Details are tied to their entries by
 * index, so whatever removes entries has to renumber the details as well.
 */
#include "HostScan.h"

#include "HostLines.h"

#include <algorithm>
#include <cstdint>

namespace listora {

FoundDetail& HostScan::LastDetail() {
    // An entry has to be found first: with none, the index would wrap round.
    const size_t index = found.size() - 1;
    if (details.empty() || details.back().index != index) {
        details.push_back(FoundDetail{index});
    }
    return details.back();
}

std::string_view TrimmedLineEnds(std::string_view line) {
    std::string_view trimmed = TrimmedBlanks(WithoutByteOrderMark(line));
    // Taking off a blank can bare a mark, and the reverse, so this repeats until a round removes
    // nothing.
    while (trimmed.size() != line.size()) {
        line = trimmed;
        trimmed = TrimmedBlanks(WithoutByteOrderMark(line));
    }
    return trimmed;
}

void DropTooLong(HostScan& scan, size_t limit) {
    const auto tooLong = [limit](std::string_view entry) { return entry.size() > limit; };
    const auto first = std::find_if(scan.found.begin(), scan.found.end(), tooLong);
    if (first == scan.found.end()) {
        return; // as nearly always: nothing to renumber
    }
    std::vector<size_t> newIndex(scan.found.size());
    size_t kept = 0;
    for (size_t i = 0; i < scan.found.size(); ++i) {
        newIndex[i] = kept;
        if (tooLong(scan.found[i])) {
            if (scan.tooLong++ == 0) {
                scan.firstTooLong = scan.found[i];
            }
            ++scan.lost;
            newIndex[i] = SIZE_MAX;
        } else {
            // Entries close up in place, as kept never passes i; where the second of three is too
            // long, newIndex ends as 0, SIZE_MAX, 1.
            scan.found[kept++] = scan.found[i];
        }
    }
    scan.found.resize(kept);
    std::erase_if(scan.details, [&](FoundDetail& detail) {
        detail.index = newIndex[detail.index];
        return detail.index == SIZE_MAX;
    });
}

} // namespace listora
