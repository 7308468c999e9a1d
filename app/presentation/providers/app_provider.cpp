/*
 * Holds the application's settings in memory and writes each change through the store. initialize
 * fills values_ key by key, and getters decode from it at each read. Setters of a single value go
 * through one of two helpers, which differ in whether memory or the store changes first. Settings
 * that belong together are all written before the first is assigned, and a single changed signal
 * follows.
 */
#include "presentation/providers/app_provider.h"

#include "core/utils/ignoring_failure.h"
#include "domain/repositories/app_settings_store.h"

namespace paginor {

namespace {

// The start-up clean-ups run unawaited: nothing may escape them, and nothing is reported.
QCoro::Task<void> runCleanup(AppProvider::Cleanup cleanup)
{
    try {
        // The parameter is a copy held by the coroutine frame, so the function object lasts until
        // its task ends. An empty one is skipped.
        if (cleanup)
            co_await cleanup();
    } catch (...) { }
}

// What the settings holder keeps, in the order it loads them at start.
constexpr const char *kLoadedKeys[] = {
    preference::onboardingComplete.key, preference::houseNumber.key,
    preference::themeMode.key,          preference::customDepartment.key,
    preference::showCoverPage.key,      preference::searchablePdf.key,
    preference::locationName.key,       preference::locationType.key,
    preference::filePrefix.key,         preference::naturalFileName.key,
    preference::savedMonth.key,         preference::savedYear.key,
    preference::piedadeEnabled.key,     preference::piedadeAcceptedVersion.key,
    preference::piedadeAcceptedAt.key,  preference::piedadeFormat.key,
    preference::piedadeCover.key,       preference::piedadeC1Merged.key,
};

} // namespace

AppProvider::AppProvider(AppSettingsStore &store, Cleanup shareCacheCleanup, Cleanup piedadeLeftoversCleanup,
                         QObject *parent)
    : QObject(parent)
    , store_(store)
    , shareCacheCleanup_(std::move(shareCacheCleanup))
    , piedadeLeftoversCleanup_(std::move(piedadeLeftoversCleanup))
{ }

QCoro::Task<void> AppProvider::initialize()
{
    emit changed();

    ignoringFailure(store_.clearStaleTempFiles());
    // Not awaited: each clean-up runs until it first suspends, then loading goes on beside it.
    runCleanup(piedadeLeftoversCleanup_);
    runCleanup(shareCacheCleanup_);

    for (const char *key : kLoadedKeys) {
        const QString name = QLatin1String(key);
        // Stored raw and decoded by the preference at each read. Keys are awaited one at a time,
        // so those before a failing one stay loaded.
        values_.insert(name, co_await store_.loadValue(name));
    }

    emit changed();
}

// Getters give the new value while the write is still pending, but listeners hear of it only
// afterwards. If the write throws, memory keeps the new value and changed is not sent.
// type_identity_t lets T come from the preference alone, so the value converts to it.
template<typename T>
QCoro::Task<void> AppProvider::assignThenSave(Preference<T> preference, std::type_identity_t<T> value)
{
    assign(preference, value);
    co_await store_.save(preference, value);
    emit changed();
}

// A write that throws leaves the old value in memory and sends no changed.
template<typename T>
QCoro::Task<void> AppProvider::saveThenAssign(Preference<T> preference, std::type_identity_t<T> value)
{
    co_await store_.save(preference, value);
    assign(preference, value);
    emit changed();
}

QCoro::Task<void> AppProvider::completeOnboarding()
{
    return saveThenAssign(preference::onboardingComplete, true);
}

QCoro::Task<void> AppProvider::setDarkMode(bool dark)
{
    // Writes dark or light only; darkMode() reads any other mode as not dark.
    return assignThenSave(preference::themeMode, dark ? ThemeMode::dark : ThemeMode::light);
}

QCoro::Task<void> AppProvider::setNaturalFileName(bool value)
{
    return assignThenSave(preference::naturalFileName, value);
}

QCoro::Task<void> AppProvider::setShowCoverPage(bool value)
{
    return assignThenSave(preference::showCoverPage, value);
}

QCoro::Task<void> AppProvider::setSearchablePdf(bool value)
{
    return assignThenSave(preference::searchablePdf, value);
}

QCoro::Task<void> AppProvider::saveFilePrefix(QString prefix)
{
    return saveThenAssign(preference::filePrefix, prefix);
}

QCoro::Task<void> AppProvider::saveCompetency(int month, int year)
{
    // Both writes come before both assignments, so memory never pairs a new month with an old
    // year: going from 12/2024 to 1/2025, getters never give 1/2024. If a write throws, they keep
    // 12/2024.
    co_await store_.save(preference::savedMonth, month);
    co_await store_.save(preference::savedYear, year);
    assign(preference::savedMonth, month);
    assign(preference::savedYear, year);
    emit changed();
}

QCoro::Task<void> AppProvider::saveLocationType(LocationType type)
{
    // Kept as the type's name, which locationTypeFromText turns back into a type on reading.
    return saveThenAssign(preference::locationType, type.name());
}

QCoro::Task<void> AppProvider::saveLocationName(QString name)
{
    return saveThenAssign(preference::locationName, name);
}

QCoro::Task<void> AppProvider::saveHouseNumber(QString number)
{
    return saveThenAssign(preference::houseNumber, number);
}

QCoro::Task<void> AppProvider::saveCustomDepartment(QString name)
{
    return saveThenAssign(preference::customDepartment, name);
}

QCoro::Task<void> AppProvider::setPiedadeFormat(PiedadeFileFormat format)
{
    return assignThenSave(preference::piedadeFormat, format);
}

QCoro::Task<void> AppProvider::setPiedadeCover(bool value)
{
    return assignThenSave(preference::piedadeCover, value);
}

QCoro::Task<void> AppProvider::setPiedadeC1Merged(bool value)
{
    return assignThenSave(preference::piedadeC1Merged, value);
}

QCoro::Task<void> AppProvider::enablePiedade(QDateTime acceptedAt)
{
    // The flag is written last, so a failure in an earlier write cannot turn the mode on in the
    // store without its acceptance.
    co_await store_.save(preference::piedadeAcceptedVersion, kCurrentTermsVersion);
    co_await store_.save(preference::piedadeAcceptedAt, acceptedAt);
    co_await store_.save(preference::piedadeEnabled, true);
    assign(preference::piedadeAcceptedVersion, kCurrentTermsVersion);
    assign(preference::piedadeAcceptedAt, acceptedAt);
    assign(preference::piedadeEnabled, true);
    emit changed();
}

QCoro::Task<void> AppProvider::disablePiedade()
{
    // The reverse of enabling: the mode is off in the store before its acceptance is removed.
    co_await store_.save(preference::piedadeEnabled, false);
    co_await store_.save(preference::piedadeAcceptedVersion, std::nullopt);
    co_await store_.save(preference::piedadeAcceptedAt, std::nullopt);
    assign(preference::piedadeEnabled, false);
    assign(preference::piedadeAcceptedVersion, std::nullopt);
    assign(preference::piedadeAcceptedAt, std::nullopt);
    emit changed();
}

QCoro::Task<void> AppProvider::clearAllData()
{
    // values_ is not touched, so getters answer the same after the signal.
    co_await store_.clearAllFiles();
    emit changed();
}

LocationType AppProvider::locationType() const
{
    const LocationType stored = storedLocationType();
    // With piedade stored and version 1 accepted, raising kCurrentTermsVersion to 2 would give
    // casaDeOracao here. The stored type stays as it is and counts again once the new terms are
    // accepted.
    if (stored == LocationType::piedade && !piedadeAvailable())
        return LocationType::casaDeOracao;
    return stored;
}

LocationType AppProvider::locationTypeFromText(const QString &text)
{
    return LocationType::fromName(text).value_or(LocationType::casaDeOracao);
}

std::optional<PiedadeAcceptance> AppProvider::piedadeAcceptance() const
{
    return piedadeAcceptanceOf(value(preference::piedadeAcceptedVersion), value(preference::piedadeAcceptedAt));
}

bool AppProvider::acceptedCurrentTerms() const
{
    const std::optional<PiedadeAcceptance> acceptance = piedadeAcceptance();
    // Tests for equality, so a missing acceptance fails and so does any other version, older or
    // newer.
    return acceptance && acceptance->version == kCurrentTermsVersion;
}

} // namespace paginor
