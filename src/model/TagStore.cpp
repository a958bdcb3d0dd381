#include "TagStore.h"

namespace listora {

const MediaTags* TagStore::Find(const std::string& path) const {
    const auto it = records_.find(path);
    return it != records_.end() && it->second.readable ? &it->second.tags : nullptr;
}

FileStamp TagStore::Stamp(const std::string& path) const {
    const auto it = records_.find(path);
    return it != records_.end() ? it->second.stamp : FileStamp{};
}

bool TagStore::Take(const std::vector<TagResult>& results) {
    bool changed = false;
    for (const TagResult& result : results) {
        Record& record = records_[result.path];
        changed = changed || record.readable != result.readable ||
                  (result.readable && !(record.tags == result.tags));
        record.stamp = result.stamp;
        record.readable = result.readable;
        record.tags = result.readable ? result.tags : MediaTags{};
    }
    return changed;
}

} // namespace listora
