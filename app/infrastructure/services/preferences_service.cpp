#include "infrastructure/services/preferences_service.h"

#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/preference_table.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace paginor {

namespace {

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

namespace {

QString keyOf(Preference preference)
{
    return QLatin1String(preferenceKey(preference).key);
}

} // namespace

std::optional<QString> PreferencesService::readText(Preference preference)
{
    const PreferenceKey &entry = preferenceKey(preference);
    Q_ASSERT(entry.type == PreferenceKey::Type::text);
    const QVariant value = prefs().value(keyOf(preference));
    // An INI file gives back texts; a hand-edited list or byte array is not a text.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return entry.fallback ? std::optional<QString>(QString::fromUtf8(entry.fallback)) : std::nullopt;
}

bool PreferencesService::readBool(Preference preference)
{
    const PreferenceKey &entry = preferenceKey(preference);
    Q_ASSERT(entry.type == PreferenceKey::Type::flag && entry.fallback);
    const QVariant value = prefs().value(keyOf(preference));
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
    return qstrcmp(entry.fallback, "true") == 0;
}

std::optional<int> PreferencesService::readInt(Preference preference)
{
    const PreferenceKey &entry = preferenceKey(preference);
    Q_ASSERT(entry.type == PreferenceKey::Type::number && !entry.fallback);
    const QVariant value = prefs().value(keyOf(preference));
    std::optional<int> number;
    if (value.typeId() == QMetaType::Int) {
        number = value.toInt();
    } else if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int parsed = value.toString().toInt(&ok);
        if (ok)
            number = parsed;
    }
    if (number && (*number < entry.minimum || *number > entry.maximum))
        return std::nullopt;
    return number;
}

void PreferencesService::write(Preference preference, const std::optional<QVariant> &value)
{
    const QString key = keyOf(preference);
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
    co_return ImageFilterX::fromName(*readText(Preference::lastFilter));
}

QCoro::Task<void> PreferencesService::saveLastFilter(ImageFilter filter)
{
    write(Preference::lastFilter, imageFilterName(filter));
    co_return;
}

QCoro::Task<bool> PreferencesService::isOnboardingComplete()
{
    co_return readBool(Preference::onboardingComplete);
}

QCoro::Task<void> PreferencesService::setOnboardingComplete()
{
    write(Preference::onboardingComplete, true);
    co_return;
}

QCoro::Task<bool> PreferencesService::getShowCoverPage()
{
    co_return readBool(Preference::showCoverPage);
}

QCoro::Task<void> PreferencesService::saveShowCoverPage(bool show)
{
    write(Preference::showCoverPage, show);
    co_return;
}

QCoro::Task<bool> PreferencesService::getSearchablePdf()
{
    co_return readBool(Preference::searchablePdf);
}

QCoro::Task<void> PreferencesService::saveSearchablePdf(bool searchable)
{
    write(Preference::searchablePdf, searchable);
    co_return;
}

QCoro::Task<ThemeMode> PreferencesService::getThemeMode()
{
    co_return readBool(Preference::isDarkMode) ? ThemeMode::dark : ThemeMode::light;
}

QCoro::Task<void> PreferencesService::saveThemeMode(ThemeMode mode)
{
    write(Preference::isDarkMode, mode == ThemeMode::dark);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getHouseNumber()
{
    co_return readText(Preference::houseNumber);
}

QCoro::Task<void> PreferencesService::saveHouseNumber(QString houseNumber)
{
    write(Preference::houseNumber, houseNumber);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getCustomDepartment()
{
    co_return readText(Preference::customDepartment);
}

QCoro::Task<void> PreferencesService::saveCustomDepartment(QString department)
{
    write(Preference::customDepartment, department);
    co_return;
}

QCoro::Task<std::optional<QString>> PreferencesService::getLocationName()
{
    co_return readText(Preference::locationName);
}

QCoro::Task<void> PreferencesService::saveLocationName(QString name)
{
    write(Preference::locationName, name);
    co_return;
}

QCoro::Task<QString> PreferencesService::getLocationType()
{
    co_return *readText(Preference::locationType);
}

QCoro::Task<void> PreferencesService::saveLocationType(QString typeName)
{
    write(Preference::locationType, typeName);
    co_return;
}

QCoro::Task<QString> PreferencesService::getFilePrefix()
{
    co_return *readText(Preference::filePrefix);
}

QCoro::Task<void> PreferencesService::saveFilePrefix(QString prefix)
{
    write(Preference::filePrefix, prefix);
    co_return;
}

QCoro::Task<bool> PreferencesService::getNaturalFileName()
{
    co_return readBool(Preference::naturalFileName);
}

QCoro::Task<void> PreferencesService::saveNaturalFileName(bool natural)
{
    write(Preference::naturalFileName, natural);
    co_return;
}

QCoro::Task<std::optional<int>> PreferencesService::getSavedMonth()
{
    co_return readInt(Preference::savedMonth);
}

QCoro::Task<void> PreferencesService::saveSavedMonth(int month)
{
    write(Preference::savedMonth, month);
    co_return;
}

QCoro::Task<std::optional<int>> PreferencesService::getSavedYear()
{
    co_return readInt(Preference::savedYear);
}

QCoro::Task<void> PreferencesService::saveSavedYear(int year)
{
    write(Preference::savedYear, year);
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeEnabled()
{
    co_return readBool(Preference::piedadeEnabled);
}

QCoro::Task<void> PreferencesService::savePiedadeEnabled(bool enabled)
{
    write(Preference::piedadeEnabled, enabled);
    co_return;
}

QCoro::Task<std::optional<PiedadeAcceptance>> PreferencesService::getPiedadeAcceptance()
{
    const std::optional<int> version = readInt(Preference::piedadeAcceptedVersion);
    const std::optional<QString> acceptedAt = readText(Preference::piedadeAcceptedAt);
    if (!version || !acceptedAt)
        co_return std::nullopt;
    const QDateTime time = QDateTime::fromString(*acceptedAt, Qt::ISODateWithMs);
    if (!time.isValid())
        co_return std::nullopt;
    co_return PiedadeAcceptance{time, *version};
}

QCoro::Task<void> PreferencesService::savePiedadeAcceptance(QDateTime acceptedAt)
{
    write(Preference::piedadeAcceptedVersion, 1);
    write(Preference::piedadeAcceptedAt, acceptedAt.toString(Qt::ISODateWithMs));
    co_return;
}

QCoro::Task<void> PreferencesService::clearPiedadeAcceptance()
{
    write(Preference::piedadeAcceptedVersion, std::nullopt);
    write(Preference::piedadeAcceptedAt, std::nullopt);
    co_return;
}

QCoro::Task<PiedadeFileFormat::Value> PreferencesService::getPiedadeFormat()
{
    co_return PiedadeFileFormat::fromName(readText(Preference::piedadeFormat));
}

QCoro::Task<void> PreferencesService::savePiedadeFormat(PiedadeFileFormat format)
{
    write(Preference::piedadeFormat, format.name());
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeCover()
{
    co_return readBool(Preference::piedadeCover);
}

QCoro::Task<void> PreferencesService::savePiedadeCover(bool cover)
{
    write(Preference::piedadeCover, cover);
    co_return;
}

QCoro::Task<bool> PreferencesService::getPiedadeC1Merged()
{
    co_return readBool(Preference::piedadeC1Merged);
}

QCoro::Task<void> PreferencesService::savePiedadeC1Merged(bool merged)
{
    write(Preference::piedadeC1Merged, merged);
    co_return;
}

} // namespace paginor
