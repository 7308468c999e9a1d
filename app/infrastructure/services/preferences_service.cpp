#include "infrastructure/services/preferences_service.h"

#include "domain/repositories/file_system_exception.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>


namespace paginor {

namespace {

const QString kLastFilter = QStringLiteral("last_filter");
const QString kOnboardingComplete = QStringLiteral("onboarding_complete");
const QString kShowCoverPage = QStringLiteral("showCoverPage");
const QString kSearchablePdf = QStringLiteral("searchable_pdf");
const QString kIsDarkMode = QStringLiteral("isDarkMode");
const QString kHouseNumber = QStringLiteral("house_number");
const QString kCustomDepartment = QStringLiteral("custom_department");
const QString kLocationName = QStringLiteral("location_name");
const QString kLocationType = QStringLiteral("location_type");
const QString kFilePrefix = QStringLiteral("file_prefix");
const QString kNaturalFileName = QStringLiteral("natural_file_name");
const QString kSavedMonth = QStringLiteral("saved_month");
const QString kSavedYear = QStringLiteral("saved_year");
const QString kPiedadeEnabled = QStringLiteral("piedade_enabled");
const QString kPiedadeAcceptedVersion = QStringLiteral("piedade_accepted_version");
const QString kPiedadeAcceptedAt = QStringLiteral("piedade_accepted_at");
const QString kPiedadeFormat = QStringLiteral("piedade_format");
const QString kPiedadeCover = QStringLiteral("piedade_cover");
const QString kPiedadeC1Merged = QStringLiteral("piedade_c1_merged");

const QString kFileName = QStringLiteral("preferences.ini");

QString defaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kFileName;
}

// QSettings tells only that the file could not be written, never why: no errno to keep.
[[noreturn]] void throwStoreError(const QString &path, const char *what)
{
    throw FileSystemException(QLatin1String(what), path);
}

} // namespace

PreferencesService::PreferencesService() : PreferencesService(defaultFilePath()) {}

PreferencesService::PreferencesService(const QString &filePath) : filePath_(filePath) {}

PreferencesService::~PreferencesService() = default;

QSettings &PreferencesService::prefs()
{
    if (!settings_) {
        if (filePath_.isEmpty())
            throwStoreError(filePath_, "no configuration folder");
        settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
    }
    return *settings_;
}

std::optional<QString> PreferencesService::readText(const QString &key)
{
    const QVariant value = prefs().value(key);
    // An INI file gives back texts; a hand-edited list or byte array is not a text.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> PreferencesService::readBool(const QString &key)
{
    const QVariant value = prefs().value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Only the two words the store writes; QVariant would take any other text as true.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<int> PreferencesService::readInt(const QString &key)
{
    const QVariant value = prefs().value(key);
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int number = value.toString().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

void PreferencesService::write(const QString &key, const std::optional<QVariant> &value)
{
    // QSettings keeps its first error for good: after a failure only a fresh handle tells
    // whether this write succeeds.
    if (settings_ && settings_->status() != QSettings::NoError)
        settings_.reset();
    QSettings &settings = prefs();
    const bool had = settings.contains(key);
    const QVariant before = settings.value(key);

    if (value)
        settings.setValue(key, *value);
    else
        settings.remove(key);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return;

    // Undo the change in memory so that reads keep answering what the file holds.
    if (had)
        settings.setValue(key, before);
    else
        settings.remove(key);
    throwStoreError(filePath_, "the preference file cannot be written");
}

QCoro::Task<ImageFilter> PreferencesService::getLastFilter()
{
    const std::optional<QString> name = readText(kLastFilter);
    co_return name ? ImageFilterX::fromName(*name) : ImageFilter::enhance;
}

QCoro::Task<void> PreferencesService::saveLastFilter(ImageFilter filter)
{
    write(kLastFilter, imageFilterName(filter));
    co_return;
}

QCoro::Task<bool> PreferencesService::isOnboardingComplete()
{
    co_return readBool(kOnboardingComplete).value_or(false);
}

QCoro::Task<void> PreferencesService::setOnboardingComplete()
{
    write(kOnboardingComplete, true);
    co_return;
}

QCoro::Task<bool> PreferencesService::getShowCoverPage()
{
    co_return readBool(kShowCoverPage).value_or(true);
}

QCoro::Task<void> PreferencesService::saveShowCoverPage(bool show)
{
    write(kShowCoverPage, show);
    co_return;
}

QCoro::Task<bool> PreferencesService::getSearchablePdf()
{
    co_return readBool(kSearchablePdf).value_or(true);
}

QCoro::Task<void> PreferencesService::saveSearchablePdf(bool searchable)
{
    write(kSearchablePdf, searchable);
    co_return;
}

QCoro::Task<ThemeMode> PreferencesService::getThemeMode()
{
    co_return readBool(kIsDarkMode).value_or(false) ? ThemeMode::dark : ThemeMode::light;
}

QCoro::Task<void> PreferencesService::saveThemeMode(ThemeMode mode)
{
    write(kIsDarkMode, mode == ThemeMode::dark);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getHouseNumber()
{
    co_return readText(kHouseNumber);
}

QCoro::Task<void> PreferencesService::saveHouseNumber(QString houseNumber)
{
    write(kHouseNumber, houseNumber);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getCustomDepartment()
{
    co_return readText(kCustomDepartment);
}

QCoro::Task<void> PreferencesService::saveCustomDepartment(QString department)
{
    write(kCustomDepartment, department);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getLocationName()
{
    co_return readText(kLocationName);
}

QCoro::Task<void> PreferencesService::saveLocationName(QString name)
{
    write(kLocationName, name);
    co_return;
}

QCoro::Task<QString> PreferencesService::getLocationType()
{
    co_return readText(kLocationType).value_or(QStringLiteral("casaDeOracao"));
}

QCoro::Task<void> PreferencesService::saveLocationType(QString typeName)
{
    write(kLocationType, typeName);
    co_return;
}

QCoro::Task<QString> PreferencesService::getFilePrefix()
{
    co_return readText(kFilePrefix).value_or(QStringLiteral("BR"));
}

QCoro::Task<void> PreferencesService::saveFilePrefix(QString prefix)
{
    write(kFilePrefix, prefix);
    co_return;
}

QCoro::Task<bool> PreferencesService::getNaturalFileName()
{
    co_return readBool(kNaturalFileName).value_or(false);
}

QCoro::Task<void> PreferencesService::saveNaturalFileName(bool natural)
{
    write(kNaturalFileName, natural);
    co_return;
}

QCoro::Task<std::optional<int>> PreferencesService::getSavedMonth()
{
    co_return readInt(kSavedMonth);
}

QCoro::Task<void> PreferencesService::saveSavedMonth(int month)
{
    write(kSavedMonth, month);
    co_return;
}

QCoro::Task<std::optional<int>> PreferencesService::getSavedYear()
{
    co_return readInt(kSavedYear);
}

QCoro::Task<void> PreferencesService::saveSavedYear(int year)
{
    write(kSavedYear, year);
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeEnabled()
{
    co_return readBool(kPiedadeEnabled).value_or(false);
}

QCoro::Task<void> PreferencesService::savePiedadeEnabled(bool enabled)
{
    write(kPiedadeEnabled, enabled);
    co_return;
}

QCoro::Task<std::optional<PiedadeAcceptance>> PreferencesService::getPiedadeAcceptance()
{
    const std::optional<int> version = readInt(kPiedadeAcceptedVersion);
    const std::optional<QString> acceptedAt = readText(kPiedadeAcceptedAt);
    if (!version || !acceptedAt)
        co_return std::nullopt;
    const QDateTime time = QDateTime::fromString(*acceptedAt, Qt::ISODateWithMs);
    if (!time.isValid())
        co_return std::nullopt;
    co_return PiedadeAcceptance{time, *version};
}

QCoro::Task<void> PreferencesService::savePiedadeAcceptance(QDateTime acceptedAt)
{
    write(kPiedadeAcceptedVersion, 1);
    write(kPiedadeAcceptedAt, acceptedAt.toString(Qt::ISODateWithMs));
    co_return;
}

QCoro::Task<void> PreferencesService::clearPiedadeAcceptance()
{
    write(kPiedadeAcceptedVersion, std::nullopt);
    write(kPiedadeAcceptedAt, std::nullopt);
    co_return;
}

QCoro::Task<PiedadeFileFormat::Value> PreferencesService::getPiedadeFormat()
{
    co_return PiedadeFileFormat::fromName(readText(kPiedadeFormat));
}

QCoro::Task<void> PreferencesService::savePiedadeFormat(PiedadeFileFormat format)
{
    write(kPiedadeFormat, format.name());
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeCover()
{
    co_return readBool(kPiedadeCover).value_or(false);
}

QCoro::Task<void> PreferencesService::savePiedadeCover(bool cover)
{
    write(kPiedadeCover, cover);
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeC1Merged()
{
    co_return readBool(kPiedadeC1Merged).value_or(false);
}

QCoro::Task<void> PreferencesService::savePiedadeC1Merged(bool merged)
{
    write(kPiedadeC1Merged, merged);
    co_return;
}

} // namespace paginor
