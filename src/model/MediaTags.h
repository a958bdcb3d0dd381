#pragma once

#include <cstdint>
#include <string>

namespace listora {

// What a media file's own tags and audio properties say about it.
struct MediaTags {
    std::string title;     // UTF-8; "" when the file has none
    std::string artist;    // UTF-8; "" when the file has none
    std::string album;     // UTF-8; "" when the file has none
    int track = 0;         // 0 when unknown
    int64_t lengthMs = -1; // -1 when unknown

    bool operator==(const MediaTags&) const = default;
};

// Which version of a file tags were read from: a file whose size or modification time changed
// is read again.
struct FileStamp {
    int64_t size = -1;
    int64_t modifiedNs = 0; // nanoseconds since the epoch

    bool operator==(const FileStamp&) const = default;
};

// A file whose tags are wanted, with the stamp of the answer already held for it (a default
// FileStamp: none yet): a reader answers only where the file's stamp differs, so nothing is read
// twice.
struct TagRequest {
    std::string path;
    FileStamp known;
};

// One file's answer from the tag reader. `readable` is false for a file that gave no tags
// (missing, not media, not a regular file, unreadable): such a file is not asked again until
// its stamp changes.
struct TagResult {
    std::string path; // the entry's bytes, as the list holds them
    FileStamp stamp;
    bool readable = false;
    MediaTags tags;
};

} // namespace listora
