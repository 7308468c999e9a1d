#pragma once

#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/app_settings_store.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>

namespace paginor::test {

// A settings store in memory that records every call by name, fails the call named
// `failOn`, and holds the call named `holdOn` until `release()`.
class FakeSettingsStore : public AppSettingsStore
{
public:
    FakeSettingsStore()
    {
        hold_->start();
    }
    ~FakeSettingsStore() override { release(); }

    QStringList calls;
    QString failOn;
    QString holdOn;

    bool onboardingComplete = false;
    std::optional<QString> houseNumber;
    ThemeMode themeMode = ThemeMode::light;
    std::optional<QString> customDepartment;
    bool showCoverPage = true;
    bool searchablePdf = true;
    std::optional<QString> locationName;
    QString locationType = QStringLiteral("casaDeOracao");
    QString filePrefix = QStringLiteral("BR");
    bool naturalFileName = false;
    std::optional<int> savedMonth;
    std::optional<int> savedYear;
    bool piedadeEnabled = false;
    std::optional<PiedadeAcceptance> piedadeAcceptance;
    PiedadeFileFormat::Value piedadeFormat = PiedadeFileFormat::pdf;
    bool piedadeCover = false;
    bool piedadeC1Merged = false;

    void release()
    {
        if (!hold_->future().isFinished())
            hold_->finish();
    }

    // The calls made so far without the start-up sweep, which runs beside the loads.
    QStringList loads() const
    {
        QStringList result = calls;
        result.removeAll(QStringLiteral("clearStaleTempFiles"));
        return result;
    }

    QCoro::Task<bool> isOnboardingComplete() override { co_await step("isOnboardingComplete"); co_return bool(onboardingComplete); }
    QCoro::Task<void> setOnboardingComplete() override { co_await step("setOnboardingComplete"); onboardingComplete = true; }
    QCoro::Task<std::optional<QString>> getHouseNumber() override { co_await step("getHouseNumber"); co_return std::optional<QString>(houseNumber); }
    QCoro::Task<void> saveHouseNumber(QString value) override { co_await step("saveHouseNumber"); houseNumber = value; }
    QCoro::Task<ThemeMode> getThemeMode() override { co_await step("getThemeMode"); co_return ThemeMode(themeMode); }
    QCoro::Task<void> saveThemeMode(ThemeMode mode) override { co_await step("saveThemeMode"); themeMode = mode; }
    QCoro::Task<std::optional<QString>> getCustomDepartment() override { co_await step("getCustomDepartment"); co_return std::optional<QString>(customDepartment); }
    QCoro::Task<void> saveCustomDepartment(QString value) override { co_await step("saveCustomDepartment"); customDepartment = value; }
    QCoro::Task<bool> getShowCoverPage() override { co_await step("getShowCoverPage"); co_return bool(showCoverPage); }
    QCoro::Task<void> saveShowCoverPage(bool value) override { co_await step("saveShowCoverPage"); showCoverPage = value; }
    QCoro::Task<bool> getSearchablePdf() override { co_await step("getSearchablePdf"); co_return bool(searchablePdf); }
    QCoro::Task<void> saveSearchablePdf(bool value) override { co_await step("saveSearchablePdf"); searchablePdf = value; }
    QCoro::Task<std::optional<QString>> getLocationName() override { co_await step("getLocationName"); co_return std::optional<QString>(locationName); }
    QCoro::Task<void> saveLocationName(QString value) override { co_await step("saveLocationName"); locationName = value; }
    QCoro::Task<QString> getLocationType() override { co_await step("getLocationType"); co_return QString(locationType); }
    QCoro::Task<void> saveLocationType(QString value) override { co_await step("saveLocationType"); locationType = value; }
    QCoro::Task<QString> getFilePrefix() override { co_await step("getFilePrefix"); co_return QString(filePrefix); }
    QCoro::Task<void> saveFilePrefix(QString value) override { co_await step("saveFilePrefix"); filePrefix = value; }
    QCoro::Task<bool> getNaturalFileName() override { co_await step("getNaturalFileName"); co_return bool(naturalFileName); }
    QCoro::Task<void> saveNaturalFileName(bool value) override { co_await step("saveNaturalFileName"); naturalFileName = value; }
    QCoro::Task<std::optional<int>> getSavedMonth() override { co_await step("getSavedMonth"); co_return std::optional<int>(savedMonth); }
    QCoro::Task<void> saveSavedMonth(int value) override { co_await step("saveSavedMonth"); savedMonth = value; }
    QCoro::Task<std::optional<int>> getSavedYear() override { co_await step("getSavedYear"); co_return std::optional<int>(savedYear); }
    QCoro::Task<void> saveSavedYear(int value) override { co_await step("saveSavedYear"); savedYear = value; }
    QCoro::Task<bool> getPiedadeEnabled() override { co_await step("getPiedadeEnabled"); co_return bool(piedadeEnabled); }
    QCoro::Task<void> savePiedadeEnabled(bool value) override { co_await step("savePiedadeEnabled"); piedadeEnabled = value; }
    QCoro::Task<std::optional<PiedadeAcceptance>> getPiedadeAcceptance() override
    {
        co_await step("getPiedadeAcceptance");
        co_return std::optional<PiedadeAcceptance>(piedadeAcceptance);
    }
    QCoro::Task<void> savePiedadeAcceptance(QDateTime acceptedAt) override
    {
        co_await step("savePiedadeAcceptance");
        piedadeAcceptance = PiedadeAcceptance{acceptedAt, 1};
    }
    QCoro::Task<void> clearPiedadeAcceptance() override { co_await step("clearPiedadeAcceptance"); piedadeAcceptance.reset(); }
    QCoro::Task<PiedadeFileFormat::Value> getPiedadeFormat() override
    {
        co_await step("getPiedadeFormat");
        co_return PiedadeFileFormat::Value(piedadeFormat);
    }
    QCoro::Task<void> savePiedadeFormat(PiedadeFileFormat format) override { co_await step("savePiedadeFormat"); piedadeFormat = format; }
    QCoro::Task<bool> getPiedadeCover() override { co_await step("getPiedadeCover"); co_return bool(piedadeCover); }
    QCoro::Task<void> savePiedadeCover(bool value) override { co_await step("savePiedadeCover"); piedadeCover = value; }
    QCoro::Task<bool> getPiedadeC1Merged() override { co_await step("getPiedadeC1Merged"); co_return bool(piedadeC1Merged); }
    QCoro::Task<void> savePiedadeC1Merged(bool value) override { co_await step("savePiedadeC1Merged"); piedadeC1Merged = value; }

    QCoro::Task<int> clearStaleTempFiles() override { co_await step("clearStaleTempFiles"); co_return 0; }
    QCoro::Task<void> clearAllFiles() override { co_await step("clearAllFiles"); }

private:
    QCoro::Task<void> step(const char *name)
    {
        const QString call = QString::fromLatin1(name);
        calls << call;
        if (call == failOn)
            throw FileSystemException(QStringLiteral("store failed"), QStringLiteral("preferences.ini"));
        if (call == holdOn) {
            const QFuture<void> held = hold_->future();
            co_await held;
        }
    }

    std::shared_ptr<QPromise<void>> hold_ = std::make_shared<QPromise<void>>();
};

} // namespace paginor::test
