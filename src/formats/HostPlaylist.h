#pragma once

#include "EntryForms.h"
#include "PlaylistFormat.h"

namespace listora {

// The host's reader behind ParsePlaylist: the format's scan, then every entry resolved against
// the playlist's folder (empty: relative entries stay relative), with what the file says of it.
ParsedPlaylist ParseHostPlaylist(std::string_view bytes, const PlaylistFormat& format,
                                 std::string_view folder, const FileProbe& exists);

} // namespace listora
