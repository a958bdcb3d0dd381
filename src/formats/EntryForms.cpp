#include "EntryForms.h"

#include "NoCase.h"
#include "Paths.h"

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
        rest.remove_prefix(9);
    }
    return rest.starts_with('/') ? rest : std::string_view();
}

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

EntryKind KindOf(std::string_view written) {
    if (written.starts_with('/')) {
        return EntryKind::Absolute;
    }
    if (IsUrl(written)) {
        return StartsWithNoCase(written, "file://") && !LocalPathOfUri(written).empty()
                   ? EntryKind::FileUri
                   : EntryKind::Url;
    }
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

std::string NamedBy(std::string_view written, std::string_view folder) {
    switch (KindOf(written)) {
    case EntryKind::Relative:
        if (folder.empty()) {
            return std::string(written);
        }
        return FoldPath(std::string(folder) + std::string(written));
    case EntryKind::FileUri:
        return PercentDecoded(LocalPathOfUri(written));
    default:
        return std::string(written);
    }
}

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
    if (path.ends_with('/') && !out.empty() && !out.ends_with('/')) {
        out += '/';
    }
    return out;
}

std::string WrittenForm(const std::string& held, std::string_view folder, PathForm paths) {
    if (paths == PathForm::Relative && !folder.empty() && KindOf(held) == EntryKind::Absolute) {
        std::string relative = RelativeTo(folder, FoldPath(held));
        // A name that begins with a blank (cut by every reader) or "#" (an M3U comment) keeps
        // its place with "./" before it.
        if (!relative.empty() &&
            (relative[0] == ' ' || relative[0] == '\t' || relative[0] == '#')) {
            relative.insert(0, "./");
        }
        return relative;
    }
    return held;
}

} // namespace listora
