#pragma once

#include "MediaTags.h"

#include <optional>
#include <string>

namespace listora {

// The stamp of a path that names no file that can be looked at (missing, a folder on the way not
// searchable). It differs from a default FileStamp, which stands for "never read".
inline constexpr FileStamp kNoFileStamp{-1, -1};

// The tags and length of the media file at path, read at once on the calling thread. Only a
// regular file is opened, and without waiting, so a FIFO or a device never holds the caller up.
// The path's bytes reach the file system unchanged; tag texts come out as UTF-8. A file that is
// missing, not media or unreadable gives `readable == false`. Throws nothing, prints nothing.
TagResult ReadTagsOfFile(const std::string& path);

// The same, unless the file's stamp is still `known`: then nothing is opened and nullopt comes.
std::optional<TagResult> ReadTagsIfChanged(std::string path, const FileStamp& known);

} // namespace listora
