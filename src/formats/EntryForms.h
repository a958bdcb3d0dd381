#pragma once

#include "PlaylistForm.h"

#include <string>
#include <string_view>

namespace listora {

// The forms an entry takes in a playlist file on the host, and how one form becomes another.
// Folders are absolute and end with "/"; an empty folder leaves relative paths relative.

enum class EntryKind {
    Absolute, // "/..."
    Relative, // a path relative to the playlist's folder
    FileUri,  // "file:///...", the address of a local file
    Url,      // any other address with a scheme: kept as it is
    Verbatim, // a path of another system ("C:\...", "\\server\..."): kept as it is
};

EntryKind KindOf(std::string_view written);

// An absolute path with "." and ".." taken out and repeated "/" made one, as text (no link is
// followed).
std::string FoldPath(std::string_view path);

// What an entry as written names when its playlist lies in folder: the full path of a relative
// or file:// entry; any other entry as it is.
std::string NamedBy(std::string_view written, std::string_view folder);

// The path of `path` relative to folder, with "../" where needed.
std::string RelativeTo(std::string_view folder, std::string_view path);

// How an entry held as `held` is written into a file in folder when the document writes its
// local files in the given form.
std::string WrittenForm(const std::string& held, std::string_view folder, PathForm paths);

} // namespace listora
