#pragma once

#include "MediaTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

// The tags read so far, by file (the entry's bytes), with the stamp of the file they were read
// from. Entries naming the same file share one record, and an undo, a sort or a reopen finds
// them here instead of reading the file again.
//
// A file is known by its PathKey rather than by a copy of the path, and its tags sit behind a
// pointer that is null for the many files that gave none (missing, not media): such a record
// costs a third of one holding empty tags.
class TagStore {
public:
    // The file's tags; null when it has not been read or gave none.
    const MediaTags* Find(const std::string& path) const;
    // The stamp the file was last read at; size -1 when it was never read.
    FileStamp Stamp(const std::string& path) const;
    // Takes a reader's answers; returns true when any tags changed.
    bool Take(const std::vector<TagResult>& results);
    size_t Size() const { return records_.size(); }

private:
    struct Record {
        std::unique_ptr<const MediaTags> tags; // null: the file gave none
        FileStamp stamp;
    };
    // noexcept, so that the map does not keep a copy of each key's hash beside it.
    struct Identity {
        size_t operator()(uint64_t key) const noexcept { return key; }
    };

    std::unordered_map<uint64_t, Record, Identity> records_;
};

} // namespace listora
