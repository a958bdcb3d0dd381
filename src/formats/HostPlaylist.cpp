#include "HostPlaylist.h"

#include "EntryForms.h"
#include "HostLines.h"
#include "HostScan.h"
#include "LineBreaks.h"
#include "PlaylistSize.h"
#include "XmlText.h"

#include <charconv>

namespace listora {

namespace {

class Writer {
public:
    Writer(const PlaylistForm& form, size_t reserve) : end_(LineEndText(form.lineEnd)) {
        out_.reserve(reserve);
        if (form.byteOrderMark) {
            out_ += "\xEF\xBB\xBF";
        }
    }
    Writer& operator<<(std::string_view text) {
        out_ += text;
        return *this;
    }
    Writer& operator<<(long long number) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        out_.append(digits, result.ptr);
        return *this;
    }
    void EndLine() { out_ += end_; }
    // The text, without the last line end when the file had none.
    std::string Finish(bool lastLineEnd) {
        if (!lastLineEnd && out_.ends_with(end_)) {
            out_.resize(out_.size() - end_.size());
        }
        return std::move(out_);
    }

private:
    std::string out_;
    std::string_view end_;
};

} // namespace

std::string EntryToWrite(const std::string& held, const EntryInfo* info, const PlaylistForm& form,
                         std::string_view folder) {
    if (form.keepWritten && info && !info->written.empty() &&
        NamedBy(info->written, folder) == held) {
        return info->written;
    }
    return WrittenForm(held, folder, form.paths);
}

ParsedPlaylist ParseHostPlaylist(std::string_view bytes, PlaylistFormat format,
                                 std::string_view folder) {
    const LineLayout layout = LayoutOf(bytes);
    const std::string_view text = WithoutByteOrderMark(bytes);
    HostScan scan = format == PlaylistFormat::M3u   ? ScanM3u(text)
                    : format == PlaylistFormat::Pls ? ScanPls(text)
                                                    : ScanAsx(text);
    DropTooLong(scan, kMaxEntryBytes);
    ParsedPlaylist result;
    result.refused = scan.lost;
    result.tooLong = scan.tooLong;
    result.firstTooLong = BeginningOf(scan.firstTooLong);
    result.form.lineEnd = layout.lineEnd;
    result.form.lastLineEnd = layout.lastLineEnd;
    result.form.byteOrderMark = layout.byteOrderMark;
    result.form.m3uHeader = scan.m3uHeader;

    const auto infoOf = [&result, &scan](size_t index) -> EntryInfo& {
        if (result.info.empty()) {
            result.info.resize(scan.found.size());
        }
        if (!result.info[index]) {
            result.info[index] = std::make_unique<EntryInfo>();
        }
        return *result.info[index];
    };
    // Relative paths and file:// addresses are held as the full paths they name.
    bool anyAbsolute = false;
    bool anyRelative = false;
    std::vector<size_t> resolved;
    result.entries.reserve(scan.found.size());
    for (size_t i = 0; i < scan.found.size(); ++i) {
        const std::string_view written = scan.found[i];
        const EntryKind kind = KindOf(written);
        anyAbsolute = anyAbsolute || kind == EntryKind::Absolute;
        anyRelative = anyRelative || kind == EntryKind::Relative;
        if (kind == EntryKind::Relative || kind == EntryKind::FileUri) {
            resolved.push_back(i);
            result.entries.push_back(NamedBy(written, folder));
        } else {
            result.entries.emplace_back(written);
        }
    }
    // Relative when the file has local entries and every one of them is relative.
    result.form.paths = anyRelative && !anyAbsolute ? PathForm::Relative : PathForm::Absolute;
    // The written form is kept where writing the entry back into this folder would change it.
    for (const size_t i : resolved) {
        if (WrittenForm(result.entries[i], folder, result.form.paths) != scan.found[i]) {
            infoOf(i).written = scan.found[i];
        }
    }
    for (const FoundDetail& detail : scan.details) {
        if (!detail.title.empty() || !detail.length.empty()) {
            EntryInfo& info = infoOf(detail.index);
            info.title = detail.title;
            info.length = detail.length;
        }
    }
    return result;
}

std::string RenderHostPlaylist(const EntriesToWrite& entries, PlaylistFormat format,
                               const PlaylistForm& form, std::string_view folder) {
    size_t bytes = 0;
    bool anyDetail = false;
    for (int i = 0; i < entries.count; ++i) {
        bytes += entries.text(i).size();
        const EntryInfo* info = entries.info(i);
        anyDetail = anyDetail || (info && info->HasTitleOrLength());
    }
    Writer out(form, bytes + 48 * static_cast<size_t>(entries.count) + 80);
    switch (format) {
    case PlaylistFormat::M3u:
        if (form.m3uHeader || anyDetail) {
            out << "#EXTM3U";
            out.EndLine();
        }
        for (int i = 0; i < entries.count; ++i) {
            const EntryInfo* info = entries.info(i);
            if (info && info->HasTitleOrLength()) {
                out << "#EXTINF:" << (info->length.empty() ? "-1" : OnOneLine(info->length)) << ","
                    << OnOneLine(info->title);
                out.EndLine();
            }
            out << EntryToWrite(entries.text(i), info, form, folder);
            out.EndLine();
        }
        break;
    case PlaylistFormat::Pls:
        out << "[playlist]";
        out.EndLine();
        for (int i = 0; i < entries.count; ++i) {
            const EntryInfo* info = entries.info(i);
            const long long k = i + 1;
            out << "File" << k << "=" << EntryToWrite(entries.text(i), info, form, folder);
            out.EndLine();
            if (info && !info->title.empty()) {
                out << "Title" << k << "=" << OnOneLine(info->title);
                out.EndLine();
            }
            if (info && !info->length.empty()) {
                out << "Length" << k << "=" << OnOneLine(info->length);
                out.EndLine();
            }
        }
        out << "NumberOfEntries= " << static_cast<long long>(entries.count) << " ";
        out.EndLine();
        out << "CashedInfo=1";
        out.EndLine();
        out << "Version=2";
        out.EndLine();
        break;
    case PlaylistFormat::Asx:
        out << "<Asx Version = \"3\" >";
        out.EndLine();
        for (int i = 0; i < entries.count; ++i) {
            const EntryInfo* info = entries.info(i);
            out << "<Entry>";
            out.EndLine();
            if (info && !info->title.empty()) {
                out << "<Title>" << XmlEncoded(OnOneLine(info->title)) << "</Title>";
                out.EndLine();
            }
            out << "<Ref href = \"" << XmlEncoded(EntryToWrite(entries.text(i), info, form, folder))
                << "\"/>";
            out.EndLine();
            out << "</Entry>";
            out.EndLine();
        }
        out << "</ASX>";
        out.EndLine();
        break;
    }
    return out.Finish(form.lastLineEnd);
}

} // namespace listora
