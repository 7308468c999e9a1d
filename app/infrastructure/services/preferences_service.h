#pragma once

#include "core/theme/theme_mode.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/piedade_acceptance.h"
#include "domain/entities/piedade_file_format.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <optional>

class QSettings;

namespace paginor {

enum class Preference : std::size_t;

// Typed access to the user's settings. The store is an INI file, which keeps every value as
// text, so each reader converts what it finds and falls back to the key's default when the
// stored value is absent or does not convert. Each writer flushes the file and throws
// FileSystemException when the file could not be written.
class PreferencesService
{
public:
    // The store in the application's configuration folder.
    PreferencesService();
    // The store in the given INI file.
    explicit PreferencesService(const QString &filePath);
    ~PreferencesService();

    PreferencesService(const PreferencesService &) = delete;
    PreferencesService &operator=(const PreferencesService &) = delete;

    // The INI file that holds the settings.
    QString filePath() const { return filePath_; }

    QCoro::Task<ImageFilter> getLastFilter();
    QCoro::Task<void> saveLastFilter(ImageFilter filter);

    QCoro::Task<bool> isOnboardingComplete();
    QCoro::Task<void> setOnboardingComplete();

    QCoro::Task<bool> getShowCoverPage();
    QCoro::Task<void> saveShowCoverPage(bool show);

    QCoro::Task<bool> getSearchablePdf();
    QCoro::Task<void> saveSearchablePdf(bool searchable);

    QCoro::Task<ThemeMode> getThemeMode();
    QCoro::Task<void> saveThemeMode(ThemeMode mode);

    QCoro::Task<std::optional<QString>> getHouseNumber();
    QCoro::Task<void> saveHouseNumber(QString houseNumber);

    QCoro::Task<std::optional<QString>> getCustomDepartment();
    QCoro::Task<void> saveCustomDepartment(QString department);

    QCoro::Task<std::optional<QString>> getLocationName();
    QCoro::Task<void> saveLocationName(QString name);

    // The stored text itself, which may name no location type.
    QCoro::Task<QString> getLocationType();
    QCoro::Task<void> saveLocationType(QString typeName);

    QCoro::Task<QString> getFilePrefix();
    QCoro::Task<void> saveFilePrefix(QString prefix);

    QCoro::Task<bool> getNaturalFileName();
    QCoro::Task<void> saveNaturalFileName(bool natural);

    QCoro::Task<std::optional<int>> getSavedMonth();
    QCoro::Task<void> saveSavedMonth(int month);

    QCoro::Task<std::optional<int>> getSavedYear();
    QCoro::Task<void> saveSavedYear(int year);

    QCoro::Task<bool> getPiedadeEnabled();
    QCoro::Task<void> savePiedadeEnabled(bool enabled);

    QCoro::Task<std::optional<PiedadeAcceptance>> getPiedadeAcceptance();
    QCoro::Task<void> savePiedadeAcceptance(QDateTime acceptedAt);
    QCoro::Task<void> clearPiedadeAcceptance();

    // The plain value: a task needs a default-constructible result.
    QCoro::Task<PiedadeFileFormat::Value> getPiedadeFormat();
    QCoro::Task<void> savePiedadeFormat(PiedadeFileFormat format);

    QCoro::Task<bool> getPiedadeCover();
    QCoro::Task<void> savePiedadeCover(bool cover);

    QCoro::Task<bool> getPiedadeC1Merged();
    QCoro::Task<void> savePiedadeC1Merged(bool merged);

private:
    // The store, opened at first use and kept.
    QSettings &prefs();

    // The stored value converted to the key's type; the key's fallback when it is absent or
    // does not convert, and a number outside the key's range counts as absent.
    std::optional<QString> readText(Preference preference);
    bool readBool(Preference preference);
    std::optional<int> readInt(Preference preference);
    // Writes (or, without a value, removes) one key and flushes the file.
    void write(Preference preference, const std::optional<QVariant> &value);

    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace paginor
