/*
 * Implements the settings store by handing each call to the StorageService given at construction
 * and returning the task the service makes. No function here awaits, caches, checks or converts
 * anything, so values, defaults and failures reach the caller just as the service produced them.
 * The only state is the reference to that service, and the code sets no order between calls: a
 * getter after a save shows whatever the service then answers.
 */
#include "presentation/providers/storage_settings_store.h"

#include "infrastructure/services/storage/storage_service.h"

namespace paginor {

// Binds the reference and nothing more: no setting is read here. The service is not owned and must
// outlive this store.
StorageSettingsStore::StorageSettingsStore(StorageService &storage)
    : storage_(storage)
{
}

// A plain function that returns a task, not a coroutine: without co_await or co_return it needs no
// frame of its own, and the caller awaits the service's task directly. The other forwards work the
// same way, so adding a co_await to one of them also means changing its return into co_return.
QCoro::Task<bool> StorageSettingsStore::isOnboardingComplete()
{
    return storage_.isOnboardingComplete();
}

QCoro::Task<void> StorageSettingsStore::setOnboardingComplete()
{
    return storage_.setOnboardingComplete();
}

QCoro::Task<std::optional<QString>> StorageSettingsStore::getHouseNumber()
{
    return storage_.getHouseNumber();
}

// The by-value string belongs to this call and ends with it, which can be before the returned task
// has finished.
QCoro::Task<void> StorageSettingsStore::saveHouseNumber(QString houseNumber)
{
    return storage_.saveHouseNumber(houseNumber);
}

// The result is a plain ThemeMode, not an optional as for the house number, so a caller cannot
// tell from it whether a theme was ever saved.
QCoro::Task<ThemeMode> StorageSettingsStore::getThemeMode()
{
    return storage_.getThemeMode();
}

QCoro::Task<void> StorageSettingsStore::saveThemeMode(ThemeMode mode)
{
    return storage_.saveThemeMode(mode);
}

QCoro::Task<std::optional<QString>> StorageSettingsStore::getCustomDepartment()
{
    return storage_.getCustomDepartment();
}

QCoro::Task<void> StorageSettingsStore::saveCustomDepartment(QString department)
{
    return storage_.saveCustomDepartment(department);
}

QCoro::Task<bool> StorageSettingsStore::getShowCoverPage()
{
    return storage_.getShowCoverPage();
}

QCoro::Task<void> StorageSettingsStore::saveShowCoverPage(bool show)
{
    return storage_.saveShowCoverPage(show);
}

QCoro::Task<bool> StorageSettingsStore::getSearchablePdf()
{
    return storage_.getSearchablePdf();
}

QCoro::Task<void> StorageSettingsStore::saveSearchablePdf(bool searchable)
{
    return storage_.saveSearchablePdf(searchable);
}

QCoro::Task<std::optional<QString>> StorageSettingsStore::getLocationName()
{
    return storage_.getLocationName();
}

QCoro::Task<void> StorageSettingsStore::saveLocationName(QString name)
{
    return storage_.saveLocationName(name);
}

QCoro::Task<QString> StorageSettingsStore::getLocationType()
{
    return storage_.getLocationType();
}

QCoro::Task<void> StorageSettingsStore::saveLocationType(QString typeName)
{
    return storage_.saveLocationType(typeName);
}

QCoro::Task<QString> StorageSettingsStore::getFilePrefix()
{
    return storage_.getFilePrefix();
}

QCoro::Task<void> StorageSettingsStore::saveFilePrefix(QString prefix)
{
    return storage_.saveFilePrefix(prefix);
}

QCoro::Task<bool> StorageSettingsStore::getNaturalFileName()
{
    return storage_.getNaturalFileName();
}

QCoro::Task<void> StorageSettingsStore::saveNaturalFileName(bool natural)
{
    return storage_.saveNaturalFileName(natural);
}

// An empty optional stays empty here; no current month is put in its place.
QCoro::Task<std::optional<int>> StorageSettingsStore::getSavedMonth()
{
    return storage_.getSavedMonth();
}

// The month is passed on without a range check: 0 or 13 would reach the service as given.
QCoro::Task<void> StorageSettingsStore::saveSavedMonth(int month)
{
    return storage_.saveSavedMonth(month);
}

QCoro::Task<std::optional<int>> StorageSettingsStore::getSavedYear()
{
    return storage_.getSavedYear();
}

QCoro::Task<void> StorageSettingsStore::saveSavedYear(int year)
{
    return storage_.saveSavedYear(year);
}

QCoro::Task<bool> StorageSettingsStore::getPiedadeEnabled()
{
    return storage_.getPiedadeEnabled();
}

QCoro::Task<void> StorageSettingsStore::savePiedadeEnabled(bool enabled)
{
    return storage_.savePiedadeEnabled(enabled);
}

QCoro::Task<std::optional<PiedadeAcceptance>> StorageSettingsStore::getPiedadeAcceptance()
{
    return storage_.getPiedadeAcceptance();
}

// Takes only the moment of acceptance, while the getter gives back a whole PiedadeAcceptance or
// none.
QCoro::Task<void> StorageSettingsStore::savePiedadeAcceptance(QDateTime acceptedAt)
{
    return storage_.savePiedadeAcceptance(acceptedAt);
}

// A separate call, as saving takes a plain QDateTime and so has no argument that says "none".
QCoro::Task<void> StorageSettingsStore::clearPiedadeAcceptance()
{
    return storage_.clearPiedadeAcceptance();
}

// Reads as the nested Value but saves as PiedadeFileFormat; both signatures have to match the base
// class for the overrides to compile.
QCoro::Task<PiedadeFileFormat::Value> StorageSettingsStore::getPiedadeFormat()
{
    return storage_.getPiedadeFormat();
}

QCoro::Task<void> StorageSettingsStore::savePiedadeFormat(PiedadeFileFormat format)
{
    return storage_.savePiedadeFormat(format);
}

QCoro::Task<bool> StorageSettingsStore::getPiedadeCover()
{
    return storage_.getPiedadeCover();
}

QCoro::Task<void> StorageSettingsStore::savePiedadeCover(bool cover)
{
    return storage_.savePiedadeCover(cover);
}

QCoro::Task<bool> StorageSettingsStore::getPiedadeC1Merged()
{
    return storage_.getPiedadeC1Merged();
}

QCoro::Task<void> StorageSettingsStore::savePiedadeC1Merged(bool merged)
{
    return storage_.savePiedadeC1Merged(merged);
}

// The service's integer is handed back untouched, and no setting is written here.
QCoro::Task<int> StorageSettingsStore::clearStaleTempFiles()
{
    return storage_.clearStaleTempFiles();
}

QCoro::Task<void> StorageSettingsStore::clearAllFiles()
{
    return storage_.clearAllFiles();
}

} // namespace paginor
