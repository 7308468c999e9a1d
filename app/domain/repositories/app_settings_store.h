#pragma once

#include "core/theme/theme_mode.h"
#include "domain/entities/piedade_acceptance.h"
#include "domain/entities/piedade_file_format.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace paginor {

// What the settings holder needs of the documents store: the settings it remembers, the
// start-up sweep of stale temporary files and the wipe of the documents folder. The
// documents store answers it, handing each setting to the preference store; tests put a
// store of their own in its place.
class AppSettingsStore
{
public:
    virtual ~AppSettingsStore() = default;

    virtual QCoro::Task<bool> isOnboardingComplete() = 0;
    virtual QCoro::Task<void> setOnboardingComplete() = 0;
    virtual QCoro::Task<std::optional<QString>> getHouseNumber() = 0;
    virtual QCoro::Task<void> saveHouseNumber(QString houseNumber) = 0;
    virtual QCoro::Task<ThemeMode> getThemeMode() = 0;
    virtual QCoro::Task<void> saveThemeMode(ThemeMode mode) = 0;
    virtual QCoro::Task<std::optional<QString>> getCustomDepartment() = 0;
    virtual QCoro::Task<void> saveCustomDepartment(QString department) = 0;
    virtual QCoro::Task<bool> getShowCoverPage() = 0;
    virtual QCoro::Task<void> saveShowCoverPage(bool show) = 0;
    virtual QCoro::Task<bool> getSearchablePdf() = 0;
    virtual QCoro::Task<void> saveSearchablePdf(bool searchable) = 0;
    virtual QCoro::Task<std::optional<QString>> getLocationName() = 0;
    virtual QCoro::Task<void> saveLocationName(QString name) = 0;
    // The stored value name, which may name no location type.
    virtual QCoro::Task<QString> getLocationType() = 0;
    virtual QCoro::Task<void> saveLocationType(QString typeName) = 0;
    virtual QCoro::Task<QString> getFilePrefix() = 0;
    virtual QCoro::Task<void> saveFilePrefix(QString prefix) = 0;
    virtual QCoro::Task<bool> getNaturalFileName() = 0;
    virtual QCoro::Task<void> saveNaturalFileName(bool natural) = 0;
    virtual QCoro::Task<std::optional<int>> getSavedMonth() = 0;
    virtual QCoro::Task<void> saveSavedMonth(int month) = 0;
    virtual QCoro::Task<std::optional<int>> getSavedYear() = 0;
    virtual QCoro::Task<void> saveSavedYear(int year) = 0;
    virtual QCoro::Task<bool> getPiedadeEnabled() = 0;
    virtual QCoro::Task<void> savePiedadeEnabled(bool enabled) = 0;
    virtual QCoro::Task<std::optional<PiedadeAcceptance>> getPiedadeAcceptance() = 0;
    virtual QCoro::Task<void> savePiedadeAcceptance(QDateTime acceptedAt) = 0;
    virtual QCoro::Task<void> clearPiedadeAcceptance() = 0;
    virtual QCoro::Task<PiedadeFileFormat::Value> getPiedadeFormat() = 0;
    virtual QCoro::Task<void> savePiedadeFormat(PiedadeFileFormat format) = 0;
    virtual QCoro::Task<bool> getPiedadeCover() = 0;
    virtual QCoro::Task<void> savePiedadeCover(bool cover) = 0;
    virtual QCoro::Task<bool> getPiedadeC1Merged() = 0;
    virtual QCoro::Task<void> savePiedadeC1Merged(bool merged) = 0;

    // Deletes leftover temporary files under the documents folder; never fails.
    virtual QCoro::Task<int> clearStaleTempFiles() = 0;
    // Deletes everything inside the documents folder; a failure stops it and is thrown.
    virtual QCoro::Task<void> clearAllFiles() = 0;
};

} // namespace paginor
