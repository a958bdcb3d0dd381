/*
 * Reads and writes ASX playlists in two ways. The classic pair cuts entries from reference lines
 * by fixed character positions and writes them back in the same layout with the text untouched.
 * The host pair leaves reading to ScanAsxText and writes encoded markup, adding back the kept
 * lines only when the form is the origin one.
 */
#include "AsxFormat.h"

#include "AsxScan.h"
#include "ClassicCut.h"
#include "EntriesToWrite.h"
#include "EntryForms.h"
#include "HostScan.h"
#include "LineBreaks.h"
#include "LineWriter.h"
#include "RuntimeError.h"
#include "XmlText.h"

#include <array>

namespace listora {

namespace {

constexpr std::array<std::string_view, 1> kEndings{"asx"};
constexpr std::array<std::string_view, 3> kMimeTypes{"audio/x-ms-asx", "video/x-ms-asf",
                                                     "video/x-ms-asx"};

constexpr std::string_view kHeader = "<Asx Version = \"3\" >";
// The single space and quote after the equals sign are what ClassicCandidate skips, so changing
// this spacing would break reading back what WriteClassic writes.
constexpr std::string_view kRefOpen = "<Ref href = \"";
constexpr std::string_view kRefClose = "\"/>";

} // namespace

AsxFormat::AsxFormat() : TextPlaylistFormat("ASX", kEndings, kMimeTypes) {}

bool AsxFormat::ClassicCandidate(std::string_view line, size_t lineNumber,
                                 std::string_view& candidate) const {
    if (!StartsWithNoCase(line, "<ref")) {
        return false;
    }
    const size_t found = line.find('=');
    const size_t p = found == std::string_view::npos ? 0 : found + 1; // 1-based, 0 if none
    if (p > kMaxAsxEqualsPosition) {
        FailOverflow(lineNumber, p);
    }
    // Five characters are not part of the entry: the space and quote after the equals sign, and
    // the closing quote, slash and bracket. The sum is signed so that a short line gives a
    // negative length, not a huge one.
    const auto length = static_cast<long long>(line.size()) - static_cast<long long>(p) - 5;
    if (length < 0) {
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           "Invalid procedure call or argument: line " +
                               std::to_string(lineNumber) +
                               " is a reference line too short to cut an entry from");
    }
    // For <Ref href = "a.mp3"/> the line has 21 characters and p is 11, so the length is 5 and the
    // cut from offset 13 gives a.mp3. A length of 0 or more also guarantees that p + 2 lies within
    // the line.
    candidate = line.substr(p + 2, static_cast<size_t>(length));
    return true;
}

// The entry text goes out without XML encoding, matching ClassicCandidate, which cuts it without
// decoding.
void AsxFormat::WriteClassic(const EntriesToWrite& entries, std::string& out) const {
    out += kHeader;
    out += "\r\n";
    for (int i = 0; i < entries.count; ++i) {
        out += "<Entry>\r\n";
        out += kRefOpen;
        out += entries.text(i);
        out += kRefClose;
        out += "\r\n</Entry>\r\n";
    }
    out += "</ASX>\r\n";
}

void AsxFormat::ScanText(std::string_view text, HostScan& scan) const {
    ScanAsxText(text, scan);
}

void AsxFormat::WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                          std::string_view folder) const {
    const bool origin = IsOrigin(form);
    // The reference-list form has no markup, so its entries are written without XML encoding,
    // numbered from 1, and the function ends before the ASX header.
    if (origin && form.referenceList) {
        out << "[Reference]";
        out.EndLine();
        for (int i = 0; i < entries.count; ++i) {
            out << "Ref" << static_cast<long long>(i + 1) << "="
                << WrittenEntry(entries.text(i), entries.info(i), form, folder);
            out.EndLine();
        }
        return;
    }
    out << kHeader;
    out.EndLine();
    if (!form.title.empty()) {
        out << "<Title>" << XmlEncoded(OnOneLine(form.title)) << "</Title>";
        out.EndLine();
    }
    if (origin) {
        out.KeptLines(form.head);
    }
    for (int i = 0; i < entries.count; ++i) {
        const EntryInfo* info = entries.info(i);
        const std::string href = XmlEncoded(WrittenEntry(entries.text(i), info, form, folder));
        // An entry that names another playlist is a single element, so it skips the title and kept
        // lines that belong inside <Entry>.
        if (info && info->reference) {
            out << "<EntryRef href = \"" << href << kRefClose;
            out.EndLine();
            continue;
        }
        out << "<Entry>";
        out.EndLine();
        if (info && !info->title.empty()) {
            out << "<Title>" << XmlEncoded(OnOneLine(info->title)) << "</Title>";
            out.EndLine();
        }
        out << kRefOpen << href << kRefClose;
        out.EndLine();
        if (origin && info) {
            out.KeptLines(info->kept);
        }
        out << "</Entry>";
        out.EndLine();
    }
    out << "</ASX>";
    out.EndLine();
}

} // namespace listora
