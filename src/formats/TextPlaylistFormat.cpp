/*
 * Wraps the line-based formats in the handling of encoding, byte-order mark and line ends. Scan
 * decodes the bytes, records their layout in scan.form and passes the bare text to ScanText; Write
 * takes such a form and has WriteText produce UTF-8 lines, which are encoded last.
 */
#include "TextPlaylistFormat.h"

#include "EntriesToWrite.h"
#include "HostLines.h"
#include "HostScan.h"
#include "LineWriter.h"
#include "TextEncoding.h"

namespace listora {

HostScan TextPlaylistFormat::Scan(std::string_view bytes) const {
    HostScan scan;
    scan.form.origin = std::string(Name());
    scan.form.encoding = EncodingOf(bytes);
    std::string_view text = bytes;
    if (scan.form.encoding != TextEncoding::Utf8) {
        bool oddByte = false;
        // The decoded string is a temporary, so the scan keeps it and text refers to what is kept.
        // The two bytes cut off are the UTF-16 mark.
        text = scan.Keep(
            Utf8FromUtf16(bytes.substr(2), scan.form.encoding == TextEncoding::Utf16Be, oddByte));
        scan.lost += oddByte ? 1 : 0;
    }
    const LineLayout layout = LayoutOf(text);
    scan.form.lineEnd = layout.lineEnd;
    scan.form.lastLineEnd = layout.lastLineEnd;
    // In UTF-16 a second mark is text, kept where it stands.
    scan.form.byteOrderMark = layout.byteOrderMark && scan.form.encoding == TextEncoding::Utf8;
    ScanText(scan.form.byteOrderMark ? text.substr(3) : text, scan);
    return scan;
}

std::string TextPlaylistFormat::Write(const EntriesToWrite& entries, const PlaylistForm& form,
                                      std::string_view folder) const {
    size_t bytes = form.head.size() + form.tail.size();
    for (int i = 0; i < entries.count; ++i) {
        bytes += entries.text(i).size();
    }
    LineWriter out(form.lineEnd, bytes + 48 * static_cast<size_t>(entries.count) + 80);
    if (form.byteOrderMark && form.encoding == TextEncoding::Utf8) {
        out.Mark(ByteOrderMarkOf(TextEncoding::Utf8));
    }
    WriteText(out, entries, form, folder);
    // Encoded puts the UTF-16 mark first itself, which is why only a UTF-8 mark is written above.
    return Encoded(out.Finish(form.lastLineEnd), form.encoding);
}

} // namespace listora
