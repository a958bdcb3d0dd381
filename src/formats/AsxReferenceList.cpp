/*
 * Gathers the numbered references of a list-form ASX before handing over any, since its keys may
 * stand in any order; lines that are no such key only raise the lost count.
 */
#include "AsxScan.h"

#include "HostLines.h"
#include "HostScan.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace listora {

void ScanAsxReferenceList(std::string_view text, HostScan& scan) {
    scan.form.referenceList = true;
    std::vector<std::pair<long long, std::string_view>> refs;
    bool sawHeader = false;
    ForEachHostLine(text, [&](std::string_view content, std::string_view) {
        const std::string_view line = TrimmedLine(content);
        if (line.empty()) {
            return;
        }
        // The first line that is not blank is passed over without a comparison; ScanAsxText has
        // matched it before it calls.
        if (!sawHeader) {
            sawHeader = true; // the "[Reference]" line
            return;
        }
        const size_t equals = line.find('=');
        std::string_view name;
        long long number = 0;
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view()
                                           : TrimmedBlanks(line.substr(equals + 1));
        if (value.empty() ||
            !SplitNumberedKey(TrimmedBlanks(line.substr(0, equals)), name, number) ||
            !EqualsNoCase(name, "ref")) {
            ++scan.lost;
            return;
        }
        refs.emplace_back(number, value);
    });
    // The sort is stable, so equal numbers keep their file order: Ref2=a, Ref1=b, Ref2=c gives b,
    // a, c.
    std::stable_sort(refs.begin(), refs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& ref : refs) {
        scan.found.push_back(ref.second);
    }
}

} // namespace listora
