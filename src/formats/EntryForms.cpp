/*
 * Translates playlist entries between the text a file holds and the path the program holds. Both
 * directions start by sorting the text into a kind, which decides whether the folder,
 * percent-decoding or neither applies. Reading may probe the disk to choose between several
 * readings of the same bytes, while writing works on text alone. A form kept from the file is
 * written again only after a check that it still leads to the held path.
 */
#include "EntryForms.h"

#include "EntryInfo.h"
#include "NoCase.h"
#include "Paths.h"
#include "TextEncoding.h"

#include <sys/stat.h>
#include <vector>

namespace listora {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decodes in one pass, so decoded bytes are not looked at again: "%2541" becomes "%41", not "A". A
// "%" without two hex digits after it is copied as it stands, as in "100%".
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The path part of a file:// address of this machine ("file:///p", "file://localhost/p"), still
// percent-encoded; "" for an address of another machine.
std::string_view LocalPathOfUri(std::string_view uri) {
    std::string_view rest = uri.substr(7); // after "file://"
    if (StartsWithNoCase(rest, "localhost/")) {
        // Nine bytes drop "localhost" but leave its slash, which begins the path and passes the
        // test below.
        rest.remove_prefix(9);
    }
    return rest.starts_with('/') ? rest : std::string_view();
}

// The full path of a relative entry's text in folder; the text itself without a folder.
std::string InFolder(std::string_view folder, std::string_view relative) {
    if (folder.empty()) {
        return std::string(relative);
    }
    return FoldPath(std::string(folder) + std::string(relative));
}

// Empty pieces are skipped, so "/a//b/" gives "a" and "b". The results are views into path, which
// must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            slash = path.size();
        }
        if (slash > start) {
            segments.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return segments;
}

} // namespace

bool HasEscapes(std::string_view text) {
    // The bound is written as a sum because size() - 2 would wrap round for a text of fewer than
    // two bytes.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '%' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            return true;
        }
    }
    return false;
}

EntryKind KindOf(std::string_view written) {
    if (written.starts_with('/')) {
        return EntryKind::Absolute;
    }
    if (IsUrl(written)) {
        return StartsWithNoCase(written, "file://") && !LocalPathOfUri(written).empty()
                   ? EntryKind::FileUri
                   : EntryKind::Url;
    }
    // The drive test catches "C:/x.mp3", which the backslash test misses because of its slash. A
    // text with both separators, such as "a/b\c.mp3", stays Relative.
    const bool drive = written.size() >= 2 && IsLetter(written[0]) && written[1] == ':';
    const bool windowsOnly =
        written.find('\\') != std::string_view::npos && written.find('/') == std::string_view::npos;
    if (drive || written.starts_with('\\') || windowsOnly) {
        return EntryKind::Verbatim;
    }
    return EntryKind::Relative;
}

std::string FoldPath(std::string_view path) {
    std::vector<std::string_view> kept;
    for (const std::string_view segment : Segments(path)) {
        if (segment == ".") {
            continue;
        }
        // A ".." with nothing left to remove is dropped, so the path cannot climb above the root:
        // "/a/../../b" gives "/b".
        if (segment == "..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(segment);
    }
    std::string out;
    out.reserve(path.size());
    for (const std::string_view segment : kept) {
        out += '/';
        out += segment;
    }
    if (out.empty() || (path.ends_with('/') && !kept.empty())) {
        out += '/';
    }
    return out;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Any kind of file counts, folders included; stat follows links, so a link whose target is
    // gone does not.
    return ::stat(path.c_str(), &st) == 0;
}

std::string NamedBy(std::string_view written, std::string_view folder, const FileProbe& exists,
                    bool uriReference) {
    std::string path;
    std::string_view part = written; // what of the path the file wrote (the rest is folder)
    std::string decoded;
    switch (KindOf(written)) {
    case EntryKind::Relative:
        path = InFolder(folder, written);
        // Outside a URI the name as written is tried first, so an existing file really called
        // "a%20b.mp3" is not taken for "a b.mp3".
        if (HasEscapes(written) && (uriReference || !exists(path))) {
            decoded = PercentDecoded(written);
            part = decoded;
            path = InFolder(folder, decoded);
        }
        break;
    case EntryKind::FileUri:
        decoded = PercentDecoded(LocalPathOfUri(written));
        return decoded;
    case EntryKind::Absolute:
        if (uriReference && HasEscapes(written)) {
            decoded = PercentDecoded(written);
            part = decoded;
        }
        path = std::string(part);
        // The path is already complete. With the folder left set, the Latin-1 reading below would
        // be put beneath it.
        folder = {};
        break;
    default:
        return std::string(written);
    }
    // Only the part the file wrote is tested, as the folder's bytes are not in doubt. Valid UTF-8
    // returns here without a further probe.
    if (IsUtf8(part) || exists(path)) {
        return path;
    }
    std::string latin1 = InFolder(folder, Utf8FromLatin1(part));
    return exists(latin1) ? latin1 : path;
}

// Compares text without touching the disk, so it also works for files that are gone. Each entry
// has up to four readings: raw and decoded, each also as Latin-1 when it is not UTF-8. With a
// folder, a relative reading is folded before the comparison: "../m/a.mp3" from "/x/" matches
// "/m/a.mp3".
bool Names(std::string_view written, std::string_view folder, const std::string& held) {
    switch (KindOf(written)) {
    case EntryKind::Relative:
    case EntryKind::Absolute:
    case EntryKind::FileUri: {
        const std::string_view inFolder = KindOf(written) == EntryKind::Relative ? folder : "";
        std::string_view part = written;
        if (KindOf(written) == EntryKind::FileUri) {
            part = LocalPathOfUri(written);
        }
        for (const std::string& reading : {std::string(part), PercentDecoded(part)}) {
            if (InFolder(inFolder, reading) == held ||
                (!IsUtf8(reading) && InFolder(inFolder, Utf8FromLatin1(reading)) == held)) {
                return true;
            }
        }
        return false;
    }
    default:
        return written == held;
    }
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const bool keep = IsLetter(c) || (c >= '0' && c <= '9') ||
                          std::string_view("-._~/!$&'()*+,;=@").find(c) != std::string_view::npos;
        if (keep) {
            out += c;
        } else {
            // Where char is signed, a byte such as 0xC3 is negative and its shift would index
            // before the table; unsigned, it gives "%C3".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Drops the leading segments both paths share, then climbs once for each folder segment left: from
// "/a/b/", "/a/c/d.mp3" becomes "../c/d.mp3". Segments are compared byte for byte, so letter case
// matters.
std::string RelativeTo(std::string_view folder, std::string_view path) {
    const std::vector<std::string_view> from = Segments(folder);
    const std::vector<std::string_view> to = Segments(path);
    size_t common = 0;
    // The last segment of path is its name: it stays even when it matches a folder's name.
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) {
        ++common;
    }
    std::string out;
    for (size_t i = common; i < from.size(); ++i) {
        out += "../";
    }
    for (size_t i = common; i < to.size(); ++i) {
        out += to[i];
        if (i + 1 < to.size()) {
            out += '/';
        }
    }
    // Segments loses a closing slash, so it is put back here.
    if (path.ends_with('/') && !out.empty() && !out.ends_with('/')) {
        out += '/';
    }
    return out;
}

std::string WrittenForm(const std::string& held, std::string_view folder, PathForm paths) {
    if (paths == PathForm::Relative && !folder.empty() && KindOf(held) == EntryKind::Absolute) {
        // Folding comes first because RelativeTo compares segments as plain names and would count
        // a ".." as a folder.
        std::string relative = RelativeTo(folder, FoldPath(held));
        // A name a reader would take for something else keeps its place with "./" before it:
        // one that begins with a blank (cut by every reader) or "#" (an M3U comment), or one
        // that reads as another system's path ("C:x.mp3", "a\\b.mp3").
        if (!relative.empty() && (relative[0] == ' ' || relative[0] == '\t' || relative[0] == '#' ||
                                  KindOf(relative) != EntryKind::Relative)) {
            relative.insert(0, "./");
        }
        return relative;
    }
    return held;
}

bool IsWrittenForm(std::string_view written, const std::string& held, std::string_view folder,
                   PathForm paths) {
    if (paths == PathForm::Relative && !folder.empty() && KindOf(held) == EntryKind::Absolute) {
        return WrittenForm(held, folder, paths) == written;
    }
    return held == written;
}

std::string FormToWrite(const std::string& held, const EntryInfo* info, const PlaylistForm& form,
                        std::string_view folder) {
    // The Names check matters when the folder changes: "a.mp3" read in "/x/" would mean "/y/a.mp3"
    // once written in "/y/", so the document's form is used instead, "../x/a.mp3" when that is
    // relative.
    if (form.keepWritten && !form.writtenAsUris && info && !info->written.empty() &&
        Names(info->written, folder, held)) {
        return info->written;
    }
    return WrittenForm(held, folder, form.paths);
}

} // namespace listora
