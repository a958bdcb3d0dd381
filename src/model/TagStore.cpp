#include "TagStore.h"

#include "Paths.h"

namespace listora {

namespace {

const MediaTags kNone; // what a file that gave no tags keeps

} // namespace

const MediaTags* TagStore::Find(const std::string& path) const {
    const auto it = records_.find(PathKey(path));
    return it != records_.end() && !(it->second.tags == kNone) ? &it->second.tags : nullptr;
}

FileStamp TagStore::Stamp(const std::string& path) const {
    const auto it = records_.find(PathKey(path));
    return it != records_.end() ? it->second.stamp : FileStamp{};
}

bool TagStore::Take(const std::vector<TagResult>& results) {
    bool changed = false;
    for (const TagResult& result : results) {
        Record& record = records_[PathKey(result.path)];
        const MediaTags& tags = result.readable ? result.tags : kNone;
        changed = changed || !(record.tags == tags);
        record.tags = tags;
        record.stamp = result.stamp;
    }
    return changed;
}

} // namespace listora
