#pragma once

#include "NoCase.h"
#include "PlaylistForm.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// What the host's readers find in a playlist file: the entries as written, with what the file
// says about each, the file's layout and what it holds beyond the entries, and the number of
// lines that hold something that cannot be kept.

// What the file says about one found entry (see EntryInfo).
struct FoundDetail {
    explicit FoundDetail(size_t entry) : index(entry) {}

    size_t index;
    std::string_view title;
    std::string_view length;
    std::string_view creator;
    std::string_view album;
    std::string_view trackNum;
    std::string_view line;
    std::string_view kept;
    bool reference = false;
};

// Views into the file's text, or into the scan's own store where the text had to be decoded.
struct HostScan {
    std::vector<std::string_view> found; // the entries as written
    std::vector<FoundDetail> details;    // in the order of their entries, only where any
    int lost = 0;
    int tooLong = 0;               // of lost: entries longer than an entry may be
    std::string_view firstTooLong; // the first of them
    // Relative entries are references in a URI, always percent-encoded (else they are paths
    // that may be, as some programs write them).
    bool uriReferences = false;
    PlaylistForm form;               // the layout, head, tail and title of the file
    std::deque<std::string> decoded; // texts the views point into, where not into the file

    // A view of text that stays valid as long as the scan.
    std::string_view Keep(std::string text) { return decoded.emplace_back(std::move(text)); }
    // The detail of the last found entry, made when it has none yet.
    FoundDetail& LastDetail();
};

// Entries longer than limit bytes are no entries: they go, with what the file said about them,
// and count as lost lines.
void DropTooLong(HostScan& scan, size_t limit);

// The text without the blanks and tabs around it. Inline, as the readers call it for every line.
inline std::string_view TrimmedBlanks(std::string_view text) {
    // By hand: find_first_not_of looks every character up in the set with a call of its own.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// TrimmedLine for a line that may have something to trim.
std::string_view TrimmedLineEnds(std::string_view line);

// A line's text without the blanks, tabs and byte-order marks around it, in any mix, so that a
// line read, written and read again gives the same text. Inline, as nearly every line has none
// of them: one look at each end tells.
inline std::string_view TrimmedLine(std::string_view line) {
    const auto mayGo = [](char c) { return c == ' ' || c == '\t' || c == '\xEF'; };
    if (line.empty() || (!mayGo(line.front()) && !mayGo(line.back()))) {
        return line;
    }
    return TrimmedLineEnds(line);
}

// The number after a key's name ("Title12" gives "Title" and 12); false when the key does not
// end in a number or has nothing before it. Inline, as a PLS file holds one key a line.
inline bool SplitNumberedKey(std::string_view key, std::string_view& name, long long& number) {
    // The digits are read once, from the last one back.
    size_t digits = key.size();
    long long value = 0;
    long long place = 1;
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') {
        // Up to nine digits: any number a list can hold, and no overflow.
        if (key.size() - digits == 9) {
            return false;
        }
        value += (key[digits - 1] - '0') * place;
        place *= 10;
        --digits;
    }
    if (digits == 0 || digits == key.size()) {
        return false;
    }
    name = key.substr(0, digits);
    number = value;
    return true;
}

} // namespace listora
