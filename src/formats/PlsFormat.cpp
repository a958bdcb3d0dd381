/*
 * Reads and writes playlists made of numbered keys such as File1, Title1 and Length1.
 * ClassicCandidate and WriteClassic serve the Windows style, which takes File lines one at a time
 * in the order they stand. ScanText and WriteText serve the host style: the scan sorts entries by
 * number, ties the other keys to them and sets aside unknown lines, and the writer numbers
 * everything afresh from 1. What the scan stores in the head, the tail and each entry's kept text
 * must stay in the shape the writer expects.
 */
#include "PlsFormat.h"

#include "ClassicCut.h"
#include "EntriesToWrite.h"
#include "EntryForms.h"
#include "EntryList.h"
#include "HostLines.h"
#include "HostScan.h"
#include "LineBreaks.h"
#include "LineWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <numeric>
#include <unordered_map>

namespace listora {

namespace {

constexpr std::array<std::string_view, 1> kEndings{"pls"};
constexpr std::array<std::string_view, 1> kMimeTypes{"audio/x-scpls"};

// A key with a number: FileN, TitleN, LengthN or one the program does not show.
struct NumberedKey {
    long long number;
    std::string_view name;
    std::string_view value;
};

// These keys are dropped on reading because WriteText writes its own; keeping them would repeat
// them, perhaps with an outdated count.
bool IsFrameKey(std::string_view key) {
    return EqualsNoCase(key, "numberofentries") || EqualsNoCase(key, "version") ||
           EqualsNoCase(key, "cashedinfo");
}

// What the keys of one number say about its entry.
struct Gathered {
    std::string_view title;
    std::string_view length;
    std::string kept; // "Name=value\n" for each key the program does not show
};

} // namespace

PlsFormat::PlsFormat() : TextPlaylistFormat("PLS", kEndings, kMimeTypes) {}

bool PlsFormat::ClassicCandidate(std::string_view line, size_t lineNumber,
                                 std::string_view& candidate) const {
    if (!StartsWithNoCase(line, "file")) {
        return false;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        candidate = line;
        return true;
    }
    // The position is counted from 1: in "File1=C:\a.mp3" the "=" is at index 5, position 6, and
    // the candidate starts at index 6. Blanks after the "=" stay in the candidate.
    if (equals + 1 > kMaxPlsEqualsPosition) {
        FailOverflow(lineNumber, equals + 1);
    }
    candidate = line.substr(equals + 1);
    return true;
}

void PlsFormat::WriteClassic(const EntriesToWrite& entries, std::string& out) const {
    // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room
    // and its error code needs no check.
    char number[24];
    const auto appendNumber = [&](long long value) {
        const auto result = std::to_chars(number, number + sizeof number, value);
        out.append(number, result.ptr);
    };
    out += "[playlist]\r\n";
    for (int i = 0; i < entries.count; ++i) {
        out += "File";
        appendNumber(i + 1);
        out += '=';
        out += entries.text(i);
        out += "\r\n";
    }
    out += "NumberOfEntries= ";
    appendNumber(entries.count);
    out += " \r\nCashedInfo=1\r\nVersion=2\r\n";
}

void PlsFormat::ScanText(std::string_view text, HostScan& scan) const {
    // Runs parallel to scan.found: both grow together and must be reordered together.
    std::vector<long long> numbers; // of the found entries
    // A File line takes a dozen bytes at least; a list holds no more than its limit.
    const size_t expected = std::min<size_t>(text.size() / 12, EntryList::kMaxEntries);
    // Only a hint that saves reallocations: 600 bytes reserve room for 50 entries, and a file with
    // more still fits.
    numbers.reserve(expected);
    scan.found.reserve(expected);
    std::vector<NumberedKey> others;
    std::string head;
    std::string tail;
    bool inPlaylist = true; // keys before any section count as the playlist's
    ForEachHostLine(text, [&](std::string_view content, std::string_view) {
        const std::string_view line = TrimmedLine(content);
        if (line.empty()) {
            return;
        }
        if (line.front() == '[') {
            // The flag changes before it is tested, so the header of another section goes into the
            // tail with its lines. A later "[playlist]" switches back, and its own line is dropped
            // below because the writer supplies one.
            inPlaylist = EqualsNoCase(line, "[playlist]");
        }
        if (!inPlaylist) {
            tail.append(line).append("\n"); // another section, kept as it is
            return;
        }
        // The "=" comes after a short key: looked for a byte at a time, as a memchr call costs
        // more than the few bytes before it.
        const size_t equals =
            static_cast<size_t>(std::find(line.begin(), line.end(), '=') - line.begin());
        if (line.front() == '[') {
            return;
        }
        if (equals == line.size()) {
            ++scan.lost;
            return;
        }
        const std::string_view key = TrimmedBlanks(line.substr(0, equals));
        const std::string_view value = TrimmedBlanks(line.substr(equals + 1));
        NumberedKey numbered{};
        numbered.value = value;
        if (!SplitNumberedKey(key, numbered.name, numbered.number)) {
            if (!IsFrameKey(key)) {
                // A key without a number belongs to no entry, so its line is kept for the whole
                // file.
                head.append(line).append("\n");
            }
        } else if (!EqualsNoCase(numbered.name, "file")) {
            // Set aside until all File keys are known, since a Title may stand before its File.
            others.push_back(numbered);
        } else if (value.empty()) {
            ++scan.lost;
        } else {
            numbers.push_back(numbered.number);
            scan.found.push_back(value);
        }
    });
    scan.form.head = std::move(head);
    scan.form.tail = std::move(tail);
    // Entries stand in the order of their numbers, whatever order the keys stood in.
    if (!std::is_sorted(numbers.begin(), numbers.end())) {
        std::vector<size_t> order(numbers.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&numbers](size_t a, size_t b) { return numbers[a] < numbers[b]; });
        std::vector<long long> sortedNumbers;
        std::vector<std::string_view> sortedFound;
        for (const size_t i : order) {
            sortedNumbers.push_back(numbers[i]);
            sortedFound.push_back(scan.found[i]);
        }
        numbers = std::move(sortedNumbers);
        scan.found = std::move(sortedFound);
    }
    if (others.empty()) {
        return;
    }
    std::unordered_map<long long, size_t> entryOf;
    for (size_t i = 0; i < numbers.size(); ++i) {
        entryOf.emplace(numbers[i], i); // a number given twice names its first entry
    }
    // An ordered map, so that details are added in ascending order of entry.
    std::map<size_t, Gathered> gathered;
    for (const NumberedKey& key : others) {
        const auto it = entryOf.find(key.number);
        if (it == entryOf.end()) {
            ++scan.lost; // for no entry
            continue;
        }
        Gathered& entry = gathered[it->second];
        const bool isTitle = EqualsNoCase(key.name, "title");
        if (isTitle || EqualsNoCase(key.name, "length")) {
            std::string_view& field = isTitle ? entry.title : entry.length;
            // The first value that is not empty wins: Title1=A followed by Title1=B keeps A and
            // adds one to lost.
            scan.lost += field.empty() ? 0 : 1; // given twice
            field = field.empty() ? key.value : field;
        } else {
            // The number is left out, so "Foo7=x" is kept as "Foo=x" and can take whatever number
            // the entry has when written.
            entry.kept.append(key.name).append("=").append(key.value).append("\n");
        }
    }
    for (auto& [index, entry] : gathered) {
        FoundDetail detail(index);
        detail.title = entry.title;
        detail.length = entry.length;
        // The kept text was built in gathered, which ends with this function, so it is moved into
        // scan before the detail refers to it.
        detail.kept = entry.kept.empty() ? std::string_view() : scan.Keep(std::move(entry.kept));
        scan.details.push_back(detail);
    }
}

void PlsFormat::WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                          std::string_view folder) const {
    const bool origin = IsOrigin(form);
    out << "[playlist]";
    out.EndLine();
    for (int i = 0; i < entries.count; ++i) {
        const EntryInfo* info = entries.info(i);
        const long long k = i + 1;
        // WrittenEntryOf asks for this same text, so the check for line breaks sees what is
        // written here.
        out << "File" << k << "=" << WrittenEntry(entries.text(i), info, form, folder);
        out.EndLine();
        if (info && !info->title.empty()) {
            // A line break inside a title would otherwise start a new line of the file and be read
            // as another key.
            out << "Title" << k << "=" << OnOneLine(info->title);
            out.EndLine();
        }
        if (info && !info->length.empty()) {
            out << "Length" << k << "=" << OnOneLine(info->length);
            out.EndLine();
        }
        if (origin && info) {
            // The entry's other keys, under its new number.
            ForEachHostLine(info->kept, [&](std::string_view key, std::string_view) {
                const size_t equals = key.find('=');
                // Puts the number back between name and value: "Foo=x" on the first entry becomes
                // "Foo1=x". Every kept line needs its "=", which ScanText always adds.
                out << key.substr(0, equals) << k << key.substr(equals);
                out.EndLine();
            });
        }
    }
    if (origin) {
        // These lines belong to the "[playlist]" section, so they must come before the tail.
        out.KeptLines(form.head);
    }
    out << "NumberOfEntries= " << static_cast<long long>(entries.count) << " ";
    out.EndLine();
    out << "CashedInfo=1";
    out.EndLine();
    out << "Version=2";
    out.EndLine();
    if (origin) {
        // The tail comes last because it opens with another section's header, and any playlist key
        // after that would be read as part of that section.
        out.KeptLines(form.tail);
    }
}

} // namespace listora
