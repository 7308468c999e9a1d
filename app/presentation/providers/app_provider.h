#pragma once

#include "core/theme/theme_mode.h"
#include "domain/entities/location_type.h"
#include "domain/entities/piedade_acceptance.h"
#include "domain/entities/piedade_file_format.h"
#include "domain/repositories/preference_table.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <type_traits>

namespace paginor {

class AppSettingsStore;

// The application-wide settings: an in-memory copy of each one, loaded once at start,
// written through the store on every change. `changed` is the one notification of every
// change. Offered to every screen; the frame follows its theme mode.
class AppProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.appProvider")
    Q_PROPERTY(bool onboardingComplete READ onboardingComplete NOTIFY changed)
    Q_PROPERTY(QVariant houseNumber READ houseNumberValue NOTIFY changed)
    Q_PROPERTY(QVariant customDepartment READ customDepartmentValue NOTIFY changed)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY changed)
    Q_PROPERTY(bool showCoverPage READ showCoverPage NOTIFY changed)
    Q_PROPERTY(bool searchablePdf READ searchablePdf NOTIFY changed)
    Q_PROPERTY(QString storedLocationType READ storedLocationTypeName NOTIFY changed)
    Q_PROPERTY(QString locationType READ locationTypeName NOTIFY changed)
    Q_PROPERTY(QVariant locationName READ locationNameValue NOTIFY changed)
    Q_PROPERTY(QString filePrefix READ filePrefix NOTIFY changed)
    Q_PROPERTY(bool naturalFileName READ naturalFileName NOTIFY changed)
    Q_PROPERTY(QVariant savedMonth READ savedMonthValue NOTIFY changed)
    Q_PROPERTY(QVariant savedYear READ savedYearValue NOTIFY changed)
    Q_PROPERTY(bool piedadeEnabled READ piedadeEnabled NOTIFY changed)
    Q_PROPERTY(bool piedadeAvailable READ piedadeAvailable NOTIFY changed)
    Q_PROPERTY(bool piedadeTermsOutdated READ piedadeTermsOutdated NOTIFY changed)
    Q_PROPERTY(QString piedadeFormat READ piedadeFormatName NOTIFY changed)
    Q_PROPERTY(bool piedadeCover READ piedadeCover NOTIFY changed)
    Q_PROPERTY(bool piedadeC1Merged READ piedadeC1Merged NOTIFY changed)

public:
    using Cleanup = std::function<QCoro::Task<void>()>;

    // The version of the Piedade terms in force; an older acceptance no longer counts.
    static constexpr int kCurrentTermsVersion = 1;

    // `shareCacheCleanup` and `piedadeLeftoversCleanup` run at start, unawaited.
    AppProvider(AppSettingsStore &store, Cleanup shareCacheCleanup, Cleanup piedadeLeftoversCleanup,
                QObject *parent = nullptr);

    // Starts the start-up clean-ups and loads every setting in turn; a failing read ends it
    // there, without the final notification, and reaches the caller.
    QCoro::Task<void> initialize();

    QCoro::Task<void> completeOnboarding();
    QCoro::Task<void> setDarkMode(bool dark);
    QCoro::Task<void> setNaturalFileName(bool value);
    QCoro::Task<void> setShowCoverPage(bool value);
    QCoro::Task<void> setSearchablePdf(bool value);
    QCoro::Task<void> saveFilePrefix(QString prefix);
    QCoro::Task<void> saveCompetency(int month, int year);
    QCoro::Task<void> saveLocationType(LocationType type);
    QCoro::Task<void> saveLocationName(QString name);
    QCoro::Task<void> saveHouseNumber(QString number);
    QCoro::Task<void> saveCustomDepartment(QString name);
    QCoro::Task<void> setPiedadeFormat(PiedadeFileFormat format);
    QCoro::Task<void> setPiedadeCover(bool value);
    QCoro::Task<void> setPiedadeC1Merged(bool value);
    QCoro::Task<void> enablePiedade(QDateTime acceptedAt);
    QCoro::Task<void> disablePiedade();
    // Empties the documents folder; no setting changes.
    QCoro::Task<void> clearAllData();

    bool onboardingComplete() const { return value(preference::onboardingComplete); }
    std::optional<QString> houseNumber() const { return value(preference::houseNumber); }
    std::optional<QString> customDepartment() const { return value(preference::customDepartment); }
    ThemeMode themeMode() const { return value(preference::themeMode); }
    bool darkMode() const { return themeMode() == ThemeMode::dark; }
    bool showCoverPage() const { return value(preference::showCoverPage); }
    bool searchablePdf() const { return value(preference::searchablePdf); }
    LocationType storedLocationType() const { return locationTypeFromText(value(preference::locationType)); }
    // The stored type, except that the Piedade type needs the mode on with the current terms.
    LocationType locationType() const;
    std::optional<QString> locationName() const { return value(preference::locationName); }
    QString filePrefix() const { return value(preference::filePrefix); }
    bool naturalFileName() const { return value(preference::naturalFileName); }
    std::optional<int> savedMonth() const { return value(preference::savedMonth); }
    std::optional<int> savedYear() const { return value(preference::savedYear); }
    bool piedadeEnabled() const { return value(preference::piedadeEnabled); }
    std::optional<PiedadeAcceptance> piedadeAcceptance() const;
    bool piedadeAvailable() const { return piedadeEnabled() && acceptedCurrentTerms(); }
    bool piedadeTermsOutdated() const { return piedadeEnabled() && !acceptedCurrentTerms(); }
    PiedadeFileFormat piedadeFormat() const { return value(preference::piedadeFormat); }
    bool piedadeCover() const { return value(preference::piedadeCover); }
    bool piedadeC1Merged() const { return value(preference::piedadeC1Merged); }

    // The first location type whose name is `text`; any other text gives casaDeOracao.
    static LocationType locationTypeFromText(const QString &text);

signals:
    void changed();

private:
    bool acceptedCurrentTerms() const;

    // The in-memory copy of a setting, read through its row like the file.
    template<typename T>
    T value(const Preference<T> &preference) const
    {
        return preference.read(values_.value(preference.name()));
    }
    template<typename T>
    void assign(const Preference<T> &preference, std::type_identity_t<T> value)
    {
        values_.insert(preference.name(), preference.write(value));
    }
    // The two orders of the setters: the copy changes before the write, or once it succeeded.
    template<typename T>
    QCoro::Task<void> assignThenSave(Preference<T> preference, std::type_identity_t<T> value);
    template<typename T>
    QCoro::Task<void> saveThenAssign(Preference<T> preference, std::type_identity_t<T> value);

    QVariant houseNumberValue() const { return optionalValue(houseNumber()); }
    QVariant customDepartmentValue() const { return optionalValue(customDepartment()); }
    QVariant locationNameValue() const { return optionalValue(locationName()); }
    QVariant savedMonthValue() const { return optionalValue(savedMonth()); }
    QVariant savedYearValue() const { return optionalValue(savedYear()); }
    QString storedLocationTypeName() const { return storedLocationType().name(); }
    QString locationTypeName() const { return locationType().name(); }
    QString piedadeFormatName() const { return piedadeFormat().name(); }

    // Nothing for QML's null.
    template<typename T>
    static QVariant optionalValue(const std::optional<T> &value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }

    AppSettingsStore &store_;
    Cleanup shareCacheCleanup_;
    Cleanup piedadeLeftoversCleanup_;

    // Each setting as the file holds it, by key; a key not loaded reads as its fallback.
    QHash<QString, QVariant> values_;
};

} // namespace paginor
