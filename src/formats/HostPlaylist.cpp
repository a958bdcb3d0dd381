#include "HostPlaylist.h"

#include "HostScan.h"
#include "PlaylistSize.h"
#include "TextEncoding.h"

#include <functional>

namespace listora {

namespace {

std::unique_ptr<EntryInfo> InfoOf(const FoundDetail& detail) {
    auto info = std::make_unique<EntryInfo>();
    info->title = detail.title;
    info->length = detail.length;
    info->creator = detail.creator;
    info->album = detail.album;
    info->trackNum = detail.trackNum;
    info->line = detail.line;
    info->kept = detail.kept;
    info->reference = detail.reference;
    return info;
}

} // namespace

ParsedPlaylist ParseHostPlaylist(std::string_view bytes, const PlaylistFormat& format,
                                 std::string_view folder, const FileProbe& exists) {
    HostScan scan = format.Scan(bytes);
    DropTooLong(scan, kMaxEntryBytes);
    ParsedPlaylist result;
    result.refused = scan.lost;
    result.tooLong = scan.tooLong;
    result.firstTooLong = BeginningOf(scan.firstTooLong);
    result.form = std::move(scan.form);
    result.form.writtenAsUris = scan.uriReferences;
    if (!scan.details.empty()) {
        result.info.resize(scan.found.size());
        for (const FoundDetail& detail : scan.details) {
            result.info[detail.index] = InfoOf(detail);
        }
    }
    // An entry that is a stretch of a valid UTF-8 file is valid UTF-8 itself, as the readers cut
    // entries at ASCII characters only: one look at the file spares one at every entry.
    const bool fileIsUtf8 = IsUtf8(bytes);
    const auto isUtf8 = [&](std::string_view text) {
        const bool inFile =
            std::less_equal<>()(bytes.data(), text.data()) &&
            std::less_equal<>()(text.data() + text.size(), bytes.data() + bytes.size());
        return (fileIsUtf8 && inFile) || IsUtf8(text);
    };
    // Relative paths and file:// addresses are held as the full paths they name.
    bool anyAbsolute = false;
    bool anyRelative = false;
    std::vector<size_t> resolved;
    result.entries.reserve(scan.found.size());
    for (size_t i = 0; i < scan.found.size(); ++i) {
        const std::string_view written = scan.found[i];
        const EntryKind kind = KindOf(written);
        anyAbsolute = anyAbsolute || kind == EntryKind::Absolute || kind == EntryKind::FileUri;
        anyRelative = anyRelative || kind == EntryKind::Relative;
        // An absolute UTF-8 path names itself, and is written as it is (with an absolute entry
        // the document's paths are absolute): the common case, taken quickly.
        const bool itself = kind == EntryKind::Absolute && !scan.uriReferences && isUtf8(written);
        if (itself || kind == EntryKind::Url || kind == EntryKind::Verbatim) {
            result.entries.emplace_back(written);
        } else {
            resolved.push_back(i);
            result.entries.push_back(NamedBy(written, folder, exists, scan.uriReferences));
        }
    }
    // Relative when the file has local entries and every one of them is relative (a file://
    // address is a full path too).
    result.form.paths = anyRelative && !anyAbsolute ? PathForm::Relative : PathForm::Absolute;
    // The written form is kept where writing the entry back into this folder would change it.
    for (const size_t i : resolved) {
        if (!IsWrittenForm(scan.found[i], result.entries[i], folder, result.form.paths)) {
            if (result.info.empty()) {
                result.info.resize(scan.found.size());
            }
            if (!result.info[i]) {
                result.info[i] = std::make_unique<EntryInfo>();
            }
            result.info[i]->written = scan.found[i];
        }
    }
    return result;
}

} // namespace listora
