#pragma once

#include "Formats.h"
#include "PlaylistForm.h"

namespace listora {

class LineWriter;

// A format of text lines (M3U, PLS, ASX) on the host: the file's encoding, byte-order mark and
// line ends are dealt with here, so that the format sees UTF-8 text and writes lines.
class TextPlaylistFormat : public PlaylistFormat {
public:
    using PlaylistFormat::PlaylistFormat;

    HostScan Scan(std::string_view bytes) const final;
    std::string Write(const EntriesToWrite& entries, const PlaylistForm& form,
                      std::string_view folder) const final;

protected:
    // What the UTF-8 text (without its byte-order mark) holds; scan.form has the layout.
    virtual void ScanText(std::string_view text, HostScan& scan) const = 0;
    virtual void WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                           std::string_view folder) const = 0;

    // Whether what the file held beyond its entries is this format's to write back.
    bool IsOrigin(const PlaylistForm& form) const { return form.origin == Name(); }
};

} // namespace listora
