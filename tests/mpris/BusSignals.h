#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace listora::test {

// Receives the media player's signals from the bus, for a test to read.
class BusSignals final : public QObject {
    Q_OBJECT

public:
    struct PropertiesChange {
        QString interface;
        QVariantMap changed;
    };
    std::vector<PropertiesChange> changes;
    std::vector<qlonglong> seeks;

public slots:
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList&) {
        changes.push_back({interface, changed});
        emit Received();
    }
    void OnSeeked(qlonglong position) {
        seeks.push_back(position);
        emit Received();
    }

signals:
    void Received();
};

} // namespace listora::test
