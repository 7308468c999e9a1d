/*
 * Declares the AppSettingsStore that is backed by a StorageService, so code written against the
 * abstract store can read and save settings without naming the service. Results come back as QCoro
 * tasks, to be awaited by the caller.
 */
#pragma once

#include "presentation/providers/app_settings_store.h"

namespace paginor {

// Declared only by name: the class holds just a reference, so files that include this header do
// not pull in the service's own.
class StorageService;

// The settings store of the run: every call goes unchanged to the one StorageService.
class StorageSettingsStore final : public AppSettingsStore
{
public:
    // Explicit, so a StorageService is not silently turned into a store where one is expected.
    explicit StorageSettingsStore(StorageService &storage);

    QCoro::Task<bool> isOnboardingComplete() override;
    QCoro::Task<void> setOnboardingComplete() override;
    // An optional result lets "no value" be told apart from an empty string. Getters without
    // optional, such as getFilePrefix, have no such state to report.
    QCoro::Task<std::optional<QString>> getHouseNumber() override;
    QCoro::Task<void> saveHouseNumber(QString houseNumber) override;
    QCoro::Task<ThemeMode> getThemeMode() override;
    QCoro::Task<void> saveThemeMode(ThemeMode mode) override;
    QCoro::Task<std::optional<QString>> getCustomDepartment() override;
    QCoro::Task<void> saveCustomDepartment(QString department) override;
    QCoro::Task<bool> getShowCoverPage() override;
    QCoro::Task<void> saveShowCoverPage(bool show) override;
    QCoro::Task<bool> getSearchablePdf() override;
    QCoro::Task<void> saveSearchablePdf(bool searchable) override;
    QCoro::Task<std::optional<QString>> getLocationName() override;
    QCoro::Task<void> saveLocationName(QString name) override;
    QCoro::Task<QString> getLocationType() override;
    QCoro::Task<void> saveLocationType(QString typeName) override;
    QCoro::Task<QString> getFilePrefix() override;
    QCoro::Task<void> saveFilePrefix(QString prefix) override;
    QCoro::Task<bool> getNaturalFileName() override;
    QCoro::Task<void> saveNaturalFileName(bool natural) override;
    // Month and year are saved by separate calls, so one can be present while the other is not.
    QCoro::Task<std::optional<int>> getSavedMonth() override;
    QCoro::Task<void> saveSavedMonth(int month) override;
    QCoro::Task<std::optional<int>> getSavedYear() override;
    QCoro::Task<void> saveSavedYear(int year) override;
    QCoro::Task<bool> getPiedadeEnabled() override;
    QCoro::Task<void> savePiedadeEnabled(bool enabled) override;
    // Empty when there is no acceptance to report; callers must test it before reading its fields.
    QCoro::Task<std::optional<PiedadeAcceptance>> getPiedadeAcceptance() override;
    QCoro::Task<void> savePiedadeAcceptance(QDateTime acceptedAt) override;
    QCoro::Task<void> clearPiedadeAcceptance() override;
    QCoro::Task<PiedadeFileFormat::Value> getPiedadeFormat() override;
    QCoro::Task<void> savePiedadeFormat(PiedadeFileFormat format) override;
    QCoro::Task<bool> getPiedadeCover() override;
    QCoro::Task<void> savePiedadeCover(bool cover) override;
    QCoro::Task<bool> getPiedadeC1Merged() override;
    QCoro::Task<void> savePiedadeC1Merged(bool merged) override;
    QCoro::Task<int> clearStaleTempFiles() override;
    QCoro::Task<void> clearAllFiles() override;

private:
    // Not owned, and never null or rebound, being a reference. It must stay alive for as long as
    // calls are made through this store.
    StorageService &storage_;
};

} // namespace paginor
