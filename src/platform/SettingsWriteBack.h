#pragma once

#include <map>
#include <set>
#include <string>

namespace listora {

class SettingsStore;

using SettingValues = std::map<std::string, std::string>;

// What one run does with the stored settings at its close: it writes back the settings it read
// at its start, and any other whose value changed since then. A setting that could not be read
// (and those the start never reached) keeps its stored text unless the user changed what it
// stands for, so one bad value cannot take the others with it.
class SettingsWriteBack {
public:
    // The start took the key's stored value (or wrote its default).
    void Read(const std::string& key) { read_.insert(key); }
    // The values the settings stand for once the start is done.
    void Started(SettingValues values) { started_ = std::move(values); }

    // Writes what is due of values to store and saves it; a store that cannot be written fails
    // with a RuntimeError naming it.
    void Write(SettingsStore& store, const SettingValues& values) const;

private:
    std::set<std::string> read_;
    SettingValues started_;
};

} // namespace listora
