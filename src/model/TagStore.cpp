/*
 * Remembers the tags and stamp last reported for each file, so that callers can look them up
 * without reading the file.
 */
#include "TagStore.h"

#include "Paths.h"

namespace listora {

const MediaTags* TagStore::Find(const std::string& path) const {
    const auto it = records_.find(PathKey(path));
    return it != records_.end() ? it->second.tags.get() : nullptr;
}

FileStamp TagStore::Stamp(const std::string& path) const {
    const auto it = records_.find(PathKey(path));
    return it != records_.end() ? it->second.stamp : FileStamp{};
}

bool TagStore::Take(const std::vector<TagResult>& results) {
    bool changed = false;
    for (const TagResult& result : results) {
        // Creates the record even for an unreadable file, so that its stamp is remembered.
        Record& record = records_[PathKey(result.path)];
        // Tags that say nothing are kept as none.
        const bool some = result.readable && !(result.tags == MediaTags{});
        const MediaTags* held = record.tags.get();
        // Equal tags keep their object, so a pointer from Find stays good; changed or vanished
        // tags free it. A new stamp alone does not count as a change.
        if (some ? !held || !(*held == result.tags) : held != nullptr) {
            record.tags = some ? std::make_unique<const MediaTags>(result.tags) : nullptr;
            changed = true;
        }
        record.stamp = result.stamp;
    }
    return changed;
}

} // namespace listora
