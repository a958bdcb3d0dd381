#pragma once

#include <memory>
#include <string>

class QSettings;

namespace listora {

// The per-user store of string settings of one application section.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Get(const std::string& key, const std::string& defaultValue) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    // Where the values are kept, for messages about them.
    virtual std::string Location() const { return "the settings store"; }
    // Puts what was set where it is kept; fails with a RuntimeError naming the place when it
    // cannot be written.
    virtual void Save() {}
};

// The real store: an INI file of the user's configuration folder, group "Settings"
// (~/.config/Ombri/Listora.ini on Linux).
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    std::string Get(const std::string& key, const std::string& defaultValue) override;
    void Set(const std::string& key, const std::string& value) override;
    std::string Location() const override;
    void Save() override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace listora
