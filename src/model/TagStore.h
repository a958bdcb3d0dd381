#pragma once

#include "MediaTags.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

// The tags read so far, by file (the entry's bytes), with the stamp of the file they were read
// from. Entries naming the same file share one record, and an undo, a sort or a reopen finds
// them here instead of reading the file again.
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
        FileStamp stamp;
        bool readable = false;
        MediaTags tags;
    };
    std::unordered_map<std::string, Record> records_;
};

} // namespace listora
