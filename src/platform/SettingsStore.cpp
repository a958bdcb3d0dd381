#include "SettingsStore.h"

#include <QSettings>

namespace listora {

namespace {

QString Key(const std::string& key) {
    return QStringLiteral("Settings/") + QString::fromStdString(key);
}

// The user's settings file (returned in place: a QSettings cannot be copied or moved).
QSettings Open() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombri"),
                     QStringLiteral("Listora"));
}

} // namespace

std::string QtSettingsStore::Get(const std::string& key, const std::string& defaultValue) {
    QSettings settings = Open();
    const QVariant value = settings.value(Key(key));
    if (!value.isValid()) {
        return defaultValue;
    }
    return value.toString().toStdString();
}

void QtSettingsStore::Set(const std::string& key, const std::string& value) {
    QSettings settings = Open();
    settings.setValue(Key(key), QString::fromStdString(value));
}

std::string QtSettingsStore::Location() const {
    return Open().fileName().toStdString();
}

} // namespace listora
