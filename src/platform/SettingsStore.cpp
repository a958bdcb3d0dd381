#include "SettingsStore.h"

#include <QSettings>

namespace listora {

namespace {

QString Key(const std::string& key) {
    return QStringLiteral("Settings/") + QString::fromStdString(key);
}

} // namespace

std::string QtSettingsStore::Get(const std::string& key, const std::string& defaultValue) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombri"),
                       QStringLiteral("Listora"));
    const QVariant value = settings.value(Key(key));
    if (!value.isValid()) {
        return defaultValue;
    }
    return value.toString().toStdString();
}

void QtSettingsStore::Set(const std::string& key, const std::string& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombri"),
                       QStringLiteral("Listora"));
    settings.setValue(Key(key), QString::fromStdString(value));
}

std::string QtSettingsStore::Location() const {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombri"),
                             QStringLiteral("Listora"));
    return settings.fileName().toStdString();
}

} // namespace listora
