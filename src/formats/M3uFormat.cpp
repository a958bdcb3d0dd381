#include "M3uFormat.h"

#include "EntriesToWrite.h"
#include "EntryForms.h"
#include "EntryList.h"
#include "HostLines.h"
#include "HostScan.h"
#include "LineBreaks.h"
#include "LineWriter.h"

#include <algorithm>
#include <array>

namespace listora {

namespace {

constexpr std::array<std::string_view, 2> kEndings{"m3u", "m3u8"};
constexpr std::array<std::string_view, 3> kMimeTypes{"audio/x-mpegurl", "audio/mpegurl",
                                                     "application/vnd.apple.mpegurl"};

// HLS tags that belong to the segment or stream after them; every other "#EXT-X-" tag is the
// playlist's own.
constexpr std::array<std::string_view, 12> kSegmentTags{
    "byterange", "discontinuity", "key",  "map",       "program-date-time", "stream-inf",
    "gap",       "bitrate",       "part", "daterange", "cue-out",           "cue-in"};

// The text of a line as an entry: without the marks of files joined together at its start and
// without blanks around it.
std::string_view EntryTextOf(std::string_view content) {
    return TrimmedLine(content);
}

// A raw line without its line end.
std::string_view ContentOf(std::string_view raw) {
    while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) {
        raw.remove_suffix(1);
    }
    return raw;
}

// Whether a "#" line is the playlist's own rather than its next entry's: "#EXTM3U" with its
// attributes, "#PLAYLIST:", "#EXTENC:" and the HLS playlist tags.
bool IsHeaderTag(std::string_view line) {
    if (StartsWithNoCase(line, "#extm3u")) {
        return line.size() == 7 || line[7] == ' ' || line[7] == '\t';
    }
    if (StartsWithNoCase(line, "#playlist:") || StartsWithNoCase(line, "#extenc:")) {
        return true;
    }
    if (!StartsWithNoCase(line, "#ext-x-")) {
        return false;
    }
    const std::string_view name = line.substr(7, line.find(':') - 7);
    for (const std::string_view tag : kSegmentTags) {
        if (EqualsNoCase(name, tag)) {
            return false;
        }
    }
    return true;
}

bool IsExtinf(std::string_view line) {
    return StartsWithNoCase(line, "#extinf:");
}

// The number a length field starts with ("-1", "213.5"), empty where it starts with none.
std::string_view LeadingNumber(std::string_view field) {
    size_t n = field.starts_with('-') ? 1 : 0;
    const size_t digitsFrom = n;
    while (n < field.size() && ((field[n] >= '0' && field[n] <= '9') || field[n] == '.')) {
        ++n;
    }
    return n > digitsFrom ? field.substr(0, n) : std::string_view();
}

// "#EXTINF:123 tvg-id="a,b",Title" gives the length 123 and the title; the attributes between
// them (where a comma may stand inside quotes) belong to neither.
void ReadExtinf(std::string_view line, std::string_view& length, std::string_view& title) {
    const std::string_view rest = line.substr(8);
    size_t comma = std::string_view::npos;
    bool quoted = false;
    for (size_t i = 0; i < rest.size() && comma == std::string_view::npos; ++i) {
        quoted = rest[i] == '"' ? !quoted : quoted;
        comma = rest[i] == ',' && !quoted ? i : comma;
    }
    if (comma == std::string_view::npos) {
        comma = rest.find(','); // unbalanced quotes
    }
    length = LeadingNumber(TrimmedBlanks(rest.substr(0, comma)));
    title = comma == std::string_view::npos ? std::string_view()
                                            : TrimmedBlanks(rest.substr(comma + 1));
}

bool HoldsExtinf(std::string_view kept) {
    bool found = false;
    ForEachHostLine(kept, [&found](std::string_view content, std::string_view) {
        found = found || IsExtinf(EntryTextOf(content));
    });
    return found;
}

} // namespace

M3uFormat::M3uFormat() : TextPlaylistFormat("M3U", kEndings, kMimeTypes) {}

bool M3uFormat::ClassicCandidate(std::string_view line, size_t, std::string_view& candidate) const {
    candidate = line;
    return true;
}

void M3uFormat::WriteClassic(const EntriesToWrite& entries, std::string& out) const {
    for (int i = 0; i < entries.count; ++i) {
        out += entries.text(i);
        out += "\r\n";
    }
}

std::string M3uFormat::WrittenEntry(const std::string& held, const EntryInfo* info,
                                    const PlaylistForm& form, std::string_view folder) const {
    std::string text = PlaylistFormat::WrittenEntry(held, info, form, folder);
    // A line that begins with "#" is a comment here: a relative name another format wrote that
    // way keeps its place with "./" before it.
    if (text.starts_with('#') && KindOf(text) == EntryKind::Relative) {
        text.insert(0, "./");
    }
    return text;
}

void M3uFormat::ScanText(std::string_view text, HostScan& scan) const {
    const std::string_view docEnd = LineEndText(scan.form.lineEnd);
    size_t leadStart = 0; // where the lines before the next entry begin
    bool any = false;
    std::string_view title;
    std::string_view length;
    // An entry line takes two bytes at least; a list holds no more than its limit.
    scan.found.reserve(std::min<size_t>(text.size() / 2, EntryList::kMaxEntries));
    ForEachHostLine(text, [&](std::string_view content, std::string_view end) {
        const auto start = static_cast<size_t>(content.data() - text.data());
        const size_t next = start + content.size() + end.size();
        const std::string_view entry = EntryTextOf(content);
        if (entry.empty()) {
            return;
        }
        if (entry.front() == '#') {
            if (!any && IsHeaderTag(entry)) {
                leadStart = next; // the head reaches to here
                title = length = {};
                if (StartsWithNoCase(entry, "#playlist:") && scan.form.title.empty()) {
                    scan.form.title = TrimmedBlanks(entry.substr(10));
                }
            } else if (IsExtinf(entry)) {
                ReadExtinf(entry, length, title);
            }
            return;
        }
        if (!any) {
            scan.form.head = text.substr(0, leadStart);
        }
        scan.found.push_back(entry);
        const std::string_view lead = text.substr(leadStart, start - leadStart);
        const bool plainLine = content.size() == entry.size() && end == docEnd;
        if (!lead.empty() || !plainLine || !title.empty() || !length.empty()) {
            FoundDetail& detail = scan.LastDetail();
            detail.kept = lead;
            detail.line = plainLine ? std::string_view() : text.substr(start, next - start);
            detail.title = title;
            detail.length = length;
        }
        title = length = {};
        leadStart = next;
        any = true;
    });
    if (any) {
        scan.form.tail = text.substr(leadStart);
    } else {
        scan.form.head = text;
    }
}

void M3uFormat::WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                          std::string_view folder) const {
    const bool origin = IsOrigin(form);
    if (origin) {
        out.Raw(form.head);
    } else {
        bool anyDetail = !form.title.empty();
        for (int i = 0; i < entries.count && !anyDetail; ++i) {
            const EntryInfo* info = entries.info(i);
            anyDetail = info && info->HasTitleOrLength();
        }
        if (anyDetail) {
            out << "#EXTM3U";
            out.EndLine();
        }
        if (!form.title.empty()) {
            out << "#PLAYLIST:" << OnOneLine(form.title);
            out.EndLine();
        }
    }
    for (int i = 0; i < entries.count; ++i) {
        const EntryInfo* info = entries.info(i);
        const bool kept = origin && info;
        if (kept && !info->kept.empty()) {
            out.StartLine();
            out.Raw(info->kept);
        }
        if (info && info->HasTitleOrLength() && !(kept && HoldsExtinf(info->kept))) {
            out.StartLine();
            // Only the number: a length read from another format may go on with any text, a
            // comma included, which would cut the title short when read back.
            const std::string_view length = LeadingNumber(TrimmedBlanks(info->length));
            out << "#EXTINF:" << (length.empty() ? std::string_view("-1") : length) << ","
                << OnOneLine(info->title);
            out.EndLine();
        }
        const std::string text = WrittenEntry(entries.text(i), info, form, folder);
        out.StartLine();
        if (kept && !info->line.empty() && EntryTextOf(ContentOf(info->line)) == text) {
            out.Raw(info->line);
        } else {
            out << text;
            out.EndLine();
        }
    }
    if (origin && !form.tail.empty()) {
        out.StartLine();
        out.Raw(form.tail);
    }
}

} // namespace listora
