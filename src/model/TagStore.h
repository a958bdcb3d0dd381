#pragma once

#include "MediaTags.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

// The tags read so far, by file (the entry's bytes), with the stamp of the file they were read
// from. Entries naming the same file share one record, and an undo, a sort or a reopen finds
// them here instead of reading the file again.
//
// A file is known by its PathKey rather than by a copy of the path, which halves what a record
// costs.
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
    // A file that gave no tags keeps empty ones.
    struct Record {
        MediaTags tags;
        FileStamp stamp;
    };
    struct Identity {
        size_t operator()(uint64_t key) const { return key; }
    };

    std::unordered_map<uint64_t, Record, Identity> records_;
};

} // namespace listora
