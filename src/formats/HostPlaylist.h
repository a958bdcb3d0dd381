#pragma once

#include "EntryInfo.h"
#include "PlaylistFormat.h"

#include <functional>

namespace listora {

// The POSIX-style reader and writer behind ParsePlaylist and RenderPlaylist.

ParsedPlaylist ParseHostPlaylist(std::string_view bytes, PlaylistFormat format,
                                 std::string_view folder);

// The entries to write: their count, each one's text and information (null: none).
struct EntriesToWrite {
    int count = 0;
    std::function<const std::string&(int)> text;
    std::function<const EntryInfo*(int)> info;
};

// The form in which an entry is written into folder: as its file wrote it while that still names
// the entry, else by the document's form.
std::string EntryToWrite(const std::string& held, const EntryInfo* info, const PlaylistForm& form,
                         std::string_view folder);

std::string RenderHostPlaylist(const EntriesToWrite& entries, PlaylistFormat format,
                               const PlaylistForm& form, std::string_view folder);

} // namespace listora
