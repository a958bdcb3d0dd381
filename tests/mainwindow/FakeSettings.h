/*
 * Keeps settings in a map that tests can fill and read directly, and fails on demand.
 */
#pragma once

#include "SettingsStore.h"

#include <map>
#include <new>
#include <string>

namespace listora::test {

// An in-memory settings store.
class FakeSettings final : public SettingsStore {
public:
    std::string Get(const std::string& key, const std::string& defaultValue) override {
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        const auto it = values.find(key);
        // An absent key gives the default without storing it, so values holds just what Set or a
        // test put there.
        return it == values.end() ? defaultValue : it->second;
    }
    void Set(const std::string& key, const std::string& value) override {
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        values[key] = value;
    }

    std::map<std::string, std::string> values;
    bool outOfMemory = false; // reading and writing fail as an allocation does
};

} // namespace listora::test
