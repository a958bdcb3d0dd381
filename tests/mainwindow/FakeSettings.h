#pragma once

#include "SettingsStore.h"

#include <map>
#include <string>

namespace listora::test {

// An in-memory settings store.
class FakeSettings final : public SettingsStore {
public:
    std::string Get(const std::string& key, const std::string& defaultValue) override {
        const auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void Set(const std::string& key, const std::string& value) override { values[key] = value; }

    std::map<std::string, std::string> values;
};

} // namespace listora::test
