#pragma once

#include "PlaylistForm.h"

#include <functional>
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

// Whether a file exists at a path (bytes, as the file system names it).
using FileProbe = std::function<bool(const std::string& path)>;

// The probe of the real file system.
bool FileExists(const std::string& path);

// What an entry as written names when its playlist lies in folder: the full path of a relative
// or file:// entry; any other entry as it is. A file:// address is percent-decoded, and so is a
// relative entry when `uriReference` says it is a URI's, or when it holds "%XX" escapes and
// names no file as written (some programs write paths so). Where the path is not UTF-8 and
// names no file, its Latin-1 reading is taken when that names one.
std::string NamedBy(std::string_view written, std::string_view folder, const FileProbe& exists,
                    bool uriReference = false);

// Whether an entry as written names the path `held` from folder in any of the readings above.
bool Names(std::string_view written, std::string_view folder, const std::string& held);

// Whether text holds a percent escape ("%41").
bool HasEscapes(std::string_view text);

// The text with every byte but letters, digits, "-._~/!$&'()*+,;=@" percent-encoded: a path as
// it stands in a URI.
std::string PercentEncoded(std::string_view text);

// The path of `path` relative to folder, with "../" where needed.
std::string RelativeTo(std::string_view folder, std::string_view path);

// How an entry held as `held` is written into a file in folder when the document writes its
// local files in the given form.
std::string WrittenForm(const std::string& held, std::string_view folder, PathForm paths);

// Whether `written` is that form, found without making it where it is the entry itself.
bool IsWrittenForm(std::string_view written, const std::string& held, std::string_view folder,
                   PathForm paths);

struct EntryInfo;

// The form an entry is written in: as its file wrote it when that still names it from folder
// (and the document keeps written forms that are paths, not URIs), else the document's form.
std::string FormToWrite(const std::string& held, const EntryInfo* info, const PlaylistForm& form,
                        std::string_view folder);

} // namespace listora
