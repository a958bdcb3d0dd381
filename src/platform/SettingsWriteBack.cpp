/*
 * Sets the keys that are due, including one with no start value, then saves even if none was set.
 */
#include "SettingsWriteBack.h"

#include "SettingsStore.h"

namespace listora {

void SettingsWriteBack::Write(SettingsStore& store, const SettingValues& values) const {
    for (const auto& [key, value] : values) {
        const auto started = started_.find(key);
        if (read_.count(key) > 0 || started == started_.end() || started->second != value) {
            store.Set(key, value);
        }
    }
    store.Save();
}

} // namespace listora
