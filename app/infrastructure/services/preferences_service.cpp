#include "infrastructure/services/preferences_service.h"

#include "domain/repositories/file_system_exception.h"

#include <QSettings>
#include <QStandardPaths>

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

PreferencesService::PreferencesService()
    : PreferencesService(defaultFilePath())
{ }

PreferencesService::PreferencesService(const QString &filePath)
    : filePath_(filePath)
{ }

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

QVariant PreferencesService::stored(const QString &key)
{
    return prefs().value(key);
}

void PreferencesService::put(const QString &key, const QVariant &value)
{
    // QSettings keeps its first error for good: after a failure only a fresh handle tells
    // whether this write succeeds.
    if (settings_ && settings_->status() != QSettings::NoError)
        settings_.reset();
    QSettings &settings = prefs();
    const bool had = settings.contains(key);
    const QVariant before = settings.value(key);

    if (value.isValid())
        settings.setValue(key, value);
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

QCoro::Task<QVariant> PreferencesService::loadValue(QString key)
{
    co_return stored(key);
}

QCoro::Task<void> PreferencesService::storeValue(QString key, QVariant value)
{
    put(key, value);
    co_return;
}

} // namespace paginor
