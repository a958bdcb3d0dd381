#pragma once

#include <dirent.h>

#include <string>
#include <string_view>

namespace listora {

enum class EntryKind { File, Folder, Link, Other };

// One pass over a folder's entries in the file system's order. The kind comes from the
// directory entry itself where the file system records it, else from lstat. Failures to open
// or read the folder are RuntimeErrors that name it.
class DirectoryReader {
public:
    explicit DirectoryReader(const std::string& folder);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // The next entry, "." and ".." included; false at the end. The name stays valid until the
    // next call.
    bool Next(std::string_view& name, EntryKind& kind);

    // What a link entry points to, following links; Other when it points nowhere.
    EntryKind TargetKind(std::string_view name) const;

private:
    std::string folder_;
    DIR* dir_ = nullptr;
};

// A file-system failure on a folder as the program's runtime error.
[[noreturn]] void ThrowFolderError(int err, const std::string& folder);

} // namespace listora
