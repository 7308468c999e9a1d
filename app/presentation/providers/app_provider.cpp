#include "presentation/providers/app_provider.h"

#include "paginor_app.h"
#include "domain/repositories/app_settings_store.h"

namespace paginor {

namespace {

// The start-up clean-ups run unawaited: nothing may escape them, and nothing is reported.
QCoro::Task<void> sweepStaleTempFiles(AppSettingsStore &store)
{
    try {
        co_await store.clearStaleTempFiles();
    } catch (...) {
    }
}

QCoro::Task<void> runCleanup(AppProvider::Cleanup cleanup)
{
    try {
        if (cleanup)
            co_await cleanup();
    } catch (...) {
    }
}

QVariant optionalValue(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalValue(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

AppProvider::AppProvider(AppSettingsStore &store, Cleanup shareCacheCleanup, Cleanup piedadeLeftoversCleanup,
                         QObject *parent)
    : QObject(parent)
    , store_(store)
    , shareCacheCleanup_(std::move(shareCacheCleanup))
    , piedadeLeftoversCleanup_(std::move(piedadeLeftoversCleanup))
{
}

AppProvider *AppProvider::create(QQmlEngine *, QJSEngine *)
{
    return PaginorApp::offerToQml(&PaginorApp::appProvider);
}

QCoro::Task<void> AppProvider::initialize()
{
    emit changed();

    sweepStaleTempFiles(store_);
    runCleanup(piedadeLeftoversCleanup_);
    runCleanup(shareCacheCleanup_);

    onboardingComplete_ = co_await store_.isOnboardingComplete();
    houseNumber_ = co_await store_.getHouseNumber();
    themeMode_ = co_await store_.getThemeMode();
    customDepartment_ = co_await store_.getCustomDepartment();
    showCoverPage_ = co_await store_.getShowCoverPage();
    searchablePdf_ = co_await store_.getSearchablePdf();
    locationName_ = co_await store_.getLocationName();
    storedLocationType_ = locationTypeFromText(co_await store_.getLocationType());
    filePrefix_ = co_await store_.getFilePrefix();
    naturalFileName_ = co_await store_.getNaturalFileName();
    savedMonth_ = co_await store_.getSavedMonth();
    savedYear_ = co_await store_.getSavedYear();
    piedadeEnabled_ = co_await store_.getPiedadeEnabled();
    piedadeAcceptance_ = co_await store_.getPiedadeAcceptance();
    piedadeFormat_ = co_await store_.getPiedadeFormat();
    piedadeCover_ = co_await store_.getPiedadeCover();
    piedadeC1Merged_ = co_await store_.getPiedadeC1Merged();

    emit changed();
}

QCoro::Task<void> AppProvider::completeOnboarding()
{
    co_await store_.setOnboardingComplete();
    onboardingComplete_ = true;
    emit changed();
}

QCoro::Task<void> AppProvider::setDarkMode(bool dark)
{
    themeMode_ = dark ? ThemeMode::dark : ThemeMode::light;
    co_await store_.saveThemeMode(themeMode_);
    emit changed();
}

QCoro::Task<void> AppProvider::setNaturalFileName(bool value)
{
    naturalFileName_ = value;
    co_await store_.saveNaturalFileName(value);
    emit changed();
}

QCoro::Task<void> AppProvider::setShowCoverPage(bool value)
{
    showCoverPage_ = value;
    co_await store_.saveShowCoverPage(value);
    emit changed();
}

QCoro::Task<void> AppProvider::setSearchablePdf(bool value)
{
    searchablePdf_ = value;
    co_await store_.saveSearchablePdf(value);
    emit changed();
}

QCoro::Task<void> AppProvider::saveFilePrefix(QString prefix)
{
    co_await store_.saveFilePrefix(prefix);
    filePrefix_ = prefix;
    emit changed();
}

QCoro::Task<void> AppProvider::saveCompetency(int month, int year)
{
    co_await store_.saveSavedMonth(month);
    co_await store_.saveSavedYear(year);
    savedMonth_ = month;
    savedYear_ = year;
    emit changed();
}

QCoro::Task<void> AppProvider::saveLocationType(LocationType type)
{
    co_await store_.saveLocationType(type.name());
    storedLocationType_ = type;
    emit changed();
}

QCoro::Task<void> AppProvider::saveLocationName(QString name)
{
    co_await store_.saveLocationName(name);
    locationName_ = name;
    emit changed();
}

QCoro::Task<void> AppProvider::saveHouseNumber(QString number)
{
    co_await store_.saveHouseNumber(number);
    houseNumber_ = number;
    emit changed();
}

QCoro::Task<void> AppProvider::saveCustomDepartment(QString name)
{
    co_await store_.saveCustomDepartment(name);
    customDepartment_ = name;
    emit changed();
}

QCoro::Task<void> AppProvider::setPiedadeFormat(PiedadeFileFormat format)
{
    piedadeFormat_ = format;
    co_await store_.savePiedadeFormat(format);
    emit changed();
}

QCoro::Task<void> AppProvider::setPiedadeCover(bool value)
{
    piedadeCover_ = value;
    co_await store_.savePiedadeCover(value);
    emit changed();
}

QCoro::Task<void> AppProvider::setPiedadeC1Merged(bool value)
{
    piedadeC1Merged_ = value;
    co_await store_.savePiedadeC1Merged(value);
    emit changed();
}

QCoro::Task<void> AppProvider::enablePiedade(QDateTime acceptedAt)
{
    co_await store_.savePiedadeAcceptance(acceptedAt);
    co_await store_.savePiedadeEnabled(true);
    piedadeAcceptance_ = PiedadeAcceptance{acceptedAt, kCurrentTermsVersion};
    piedadeEnabled_ = true;
    emit changed();
}

QCoro::Task<void> AppProvider::disablePiedade()
{
    co_await store_.savePiedadeEnabled(false);
    co_await store_.clearPiedadeAcceptance();
    piedadeEnabled_ = false;
    piedadeAcceptance_.reset();
    emit changed();
}

QCoro::Task<void> AppProvider::clearAllData()
{
    co_await store_.clearAllFiles();
    emit changed();
}

LocationType AppProvider::locationType() const
{
    if (storedLocationType_ == LocationType::piedade && !piedadeAvailable())
        return LocationType::casaDeOracao;
    return storedLocationType_;
}

LocationType AppProvider::locationTypeFromText(const QString &text)
{
    return LocationType::fromName(text).value_or(LocationType::casaDeOracao);
}

bool AppProvider::acceptedCurrentTerms() const
{
    return piedadeAcceptance_ && piedadeAcceptance_->version == kCurrentTermsVersion;
}

QVariant AppProvider::houseNumberValue() const
{
    return optionalValue(houseNumber_);
}

QVariant AppProvider::customDepartmentValue() const
{
    return optionalValue(customDepartment_);
}

QVariant AppProvider::locationNameValue() const
{
    return optionalValue(locationName_);
}

QVariant AppProvider::savedMonthValue() const
{
    return optionalValue(savedMonth_);
}

QVariant AppProvider::savedYearValue() const
{
    return optionalValue(savedYear_);
}

} // namespace paginor
