#pragma once

#include "core/theme/theme_mode.h"
#include "domain/entities/location_type.h"
#include "domain/entities/piedade_acceptance.h"
#include "domain/entities/piedade_file_format.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace paginor {

class AppSettingsStore;

// The application-wide settings: an in-memory copy of each one, loaded once at start,
// written through the store on every change. `changed` is the one notification of every
// change. Offered to every screen; the frame follows its theme mode.
class AppProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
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

    // The run's instance, from the composition root (none without one).
    static AppProvider *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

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

    bool onboardingComplete() const { return onboardingComplete_; }
    std::optional<QString> houseNumber() const { return houseNumber_; }
    std::optional<QString> customDepartment() const { return customDepartment_; }
    ThemeMode themeMode() const { return themeMode_; }
    bool darkMode() const { return themeMode_ == ThemeMode::dark; }
    bool showCoverPage() const { return showCoverPage_; }
    bool searchablePdf() const { return searchablePdf_; }
    LocationType storedLocationType() const { return storedLocationType_; }
    // The stored type, except that the Piedade type needs the mode on with the current terms.
    LocationType locationType() const;
    std::optional<QString> locationName() const { return locationName_; }
    QString filePrefix() const { return filePrefix_; }
    bool naturalFileName() const { return naturalFileName_; }
    std::optional<int> savedMonth() const { return savedMonth_; }
    std::optional<int> savedYear() const { return savedYear_; }
    bool piedadeEnabled() const { return piedadeEnabled_; }
    std::optional<PiedadeAcceptance> piedadeAcceptance() const { return piedadeAcceptance_; }
    bool piedadeAvailable() const { return piedadeEnabled_ && acceptedCurrentTerms(); }
    bool piedadeTermsOutdated() const { return piedadeEnabled_ && !acceptedCurrentTerms(); }
    PiedadeFileFormat piedadeFormat() const { return piedadeFormat_; }
    bool piedadeCover() const { return piedadeCover_; }
    bool piedadeC1Merged() const { return piedadeC1Merged_; }

    // The first location type whose name is `text`; any other text gives casaDeOracao.
    static LocationType locationTypeFromText(const QString &text);

signals:
    void changed();

private:
    bool acceptedCurrentTerms() const;

    QVariant houseNumberValue() const;
    QVariant customDepartmentValue() const;
    QVariant locationNameValue() const;
    QVariant savedMonthValue() const;
    QVariant savedYearValue() const;
    QString storedLocationTypeName() const { return storedLocationType_.name(); }
    QString locationTypeName() const { return locationType().name(); }
    QString piedadeFormatName() const { return piedadeFormat_.name(); }

    AppSettingsStore &store_;
    Cleanup shareCacheCleanup_;
    Cleanup piedadeLeftoversCleanup_;

    bool onboardingComplete_ = false;
    std::optional<QString> houseNumber_;
    std::optional<QString> customDepartment_;
    ThemeMode themeMode_ = ThemeMode::light;
    bool showCoverPage_ = true;
    bool searchablePdf_ = true;
    LocationType storedLocationType_ = LocationType::casaDeOracao;
    std::optional<QString> locationName_;
    QString filePrefix_ = QStringLiteral("BR");
    bool naturalFileName_ = false;
    std::optional<int> savedMonth_;
    std::optional<int> savedYear_;
    bool piedadeEnabled_ = false;
    std::optional<PiedadeAcceptance> piedadeAcceptance_;
    PiedadeFileFormat piedadeFormat_ = PiedadeFileFormat::pdf;
    bool piedadeCover_ = false;
    bool piedadeC1Merged_ = false;
};

} // namespace paginor
