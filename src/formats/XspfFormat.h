#pragma once

#include "Formats.h"

namespace listora {

// XSPF, the XML Shareable Playlist Format, version 1: each <track>'s location (a URI, relative
// ones against the file's folder), title, creator, album, duration and trackNum; the playlist's
// title. Elements the program does not show are kept where they stand, as far as the schema's
// order allows (the playlist's own before its track list). Host only.
class XspfFormat final : public PlaylistFormat {
public:
    XspfFormat();

    HostScan Scan(std::string_view bytes) const override;
    std::string Write(const EntriesToWrite& entries, const PlaylistForm& form,
                      std::string_view folder) const override;
    // A URI: as the file wrote it while that still names the entry; a local file relative to
    // the folder (a relative document) or as a file:// address; anything else as it is.
    std::string WrittenEntry(const std::string& held, const EntryInfo* info,
                             const PlaylistForm& form, std::string_view folder) const override;
};

} // namespace listora
