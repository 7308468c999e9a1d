#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

struct PlatformCapabilities;

// The capability record as seen from any screen: the one the application offers, or a
// built-in mobile record when none was offered. Fields keep the record's names.
class CapabilitiesContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap capabilities READ capabilities CONSTANT)

public:
    explicit CapabilitiesContext(QObject *parent = nullptr);

    // The record offered to every screen of this run.
    static void offer(const QVariantMap &record);
    static void withdraw();
    static QVariantMap capabilities();
    static QVariantMap fallback();
    // The record of `capabilities`, with the field names screens read.
    static QVariantMap recordOf(const PlatformCapabilities &capabilities);

private:
    static std::optional<QVariantMap> &offered();
};

} // namespace paginor
