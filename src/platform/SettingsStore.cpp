/*
 * Keeps string settings in an INI file through one QSettings object that lives as long as the
 * store. Set only hands a value to that object, and Save forces the write and turns an access
 * error into a RuntimeError. The reason in its message is worked out afterwards from the file
 * system.
 */
#include "SettingsStore.h"

#include "ReadOnly.h"
#include "RuntimeError.h"

#include <QFileInfo>
#include <QSettings>

namespace listora {

namespace {

QString Key(const std::string& key) {
    return QStringLiteral("Settings/") + QString::fromStdString(key);
}

// Why a settings file cannot be written, as far as the file system tells.
std::string WhyNotWritable(const QFileInfo& file) {
    const QFileInfo folder(file.path());
    if (file.exists() && IsReadOnly(file)) {
        return "the file is read-only";
    }
    // Tested before IsReadOnly, which would call a missing folder read-only because it is not
    // writable.
    if (!folder.exists()) {
        return "its folder \"" + folder.filePath().toStdString() + "\" cannot be made";
    }
    if (IsReadOnly(folder)) {
        return "its folder \"" + folder.filePath().toStdString() + "\" is read-only";
    }
    return "the file system refused the write";
}

} // namespace

// One object for the run, so that what was set is written, and its failure seen, at Save.
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Ombri"), QStringLiteral("Listora"))) {}

// Defined here because deleting the QSettings needs its full type, which the header only declares.
QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::Get(const std::string& key, const std::string& defaultValue) {
    const QVariant value = settings_->value(Key(key));
    // Invalid means the key is absent; a key stored with empty text returns that text, not the
    // default.
    if (!value.isValid()) {
        return defaultValue;
    }
    return value.toString().toStdString();
}

void QtSettingsStore::Set(const std::string& key, const std::string& value) {
    settings_->setValue(Key(key), QString::fromStdString(value));
}

std::string QtSettingsStore::Location() const {
    return settings_->fileName().toStdString();
}

void QtSettingsStore::Save() {
    // The status is read after sync, so that it covers this write.
    settings_->sync();
    if (settings_->status() != QSettings::AccessError) {
        return;
    }
    const QFileInfo file(settings_->fileName());
    throw RuntimeError(ErrorNumber::PathFileAccessError,
                       "Path/File access error: the settings cannot be saved in \"" +
                           file.filePath().toStdString() + "\": " + WhyNotWritable(file) +
                           ", so the settings of this session are lost");
}

} // namespace listora
