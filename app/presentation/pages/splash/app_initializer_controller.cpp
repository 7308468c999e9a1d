/*
 * Holds the splash until two independent things are done: the settings have loaded and the splash
 * has run its time. start schedules loadSettings, splashComplete polls its result, and hideSplash
 * opens the gate once, after which route names a screen. A failed load leaves initialized_ false,
 * so the polling goes on until a retry succeeds.
 */
#include "presentation/pages/splash/app_initializer_controller.h"

#include "core/constants/bible_verses.h"
#include "domain/entities/ui_error.h"
#include "presentation/providers/app_provider.h"

#include <QTimer>

#include <exception>

namespace paginor {

namespace {

void singleShot(int delayMs, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(delayMs, context, std::move(action));
}

} // namespace

AppInitializerController::AppInitializerController(QObject *parent)
    : QObject(parent)
    , scheduler_(singleShot)
{
    // Chosen once: the splash keeps its verse however often it is redrawn.
    const BibleVerse &verse = BibleVerses::random();
    verseText_ = verse.text;
    verseReference_ = verse.reference;
}

void AppInitializerController::setProvider(AppProvider *provider)
{
    provider_ = provider;
}

void AppInitializerController::setScheduler(Scheduler scheduler)
{
    scheduler_ = std::move(scheduler);
}

void AppInitializerController::start()
{
    if (started_)
        return;
    started_ = true;
    scheduler_(kInitializeDelayMs, this, [this] { loadSettings(); });
}

QCoro::Task<void> AppInitializerController::loadSettings()
{
    AppProvider *settings = provider_;
    if (loading_ || initialized_ || !settings)
        co_return;
    loading_ = true;
    QPointer<AppInitializerController> self(this);
    // The exception is kept and not handled in the catch, because this object may be gone and has
    // to be tested before its members are written.
    std::exception_ptr failure;
    try {
        co_await settings->initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    // The gate may have left the screen meanwhile.
    if (!self)
        co_return;
    loading_ = false;
    if (failure)
        failureMessage_ = UiError::from(failure, QStringLiteral("carregar as configurações")).message;
    else
        initialized_ = true;
    emit changed();
}

void AppInitializerController::splashComplete()
{
    if (!showSplash_)
        return;
    if (initialized_) {
        hideSplash();
        return;
    }
    // For example, called at 2200 ms with a load that ends at 2350 ms, it looks at about 2300 and
    // 2400 ms and hides the splash at the second look.
    scheduler_(kPollIntervalMs, this, [this] {
        if (initialized_)
            hideSplash();
        else
            splashComplete();
    });
}

void AppInitializerController::retry()
{
    // Clearing the message below also closes this guard, so a second press while the load runs
    // does nothing.
    if (failureMessage_.isEmpty() || loading_)
        return;
    failureMessage_.clear();
    emit changed();
    loadSettings();
}

void AppInitializerController::hideSplash()
{
    if (!showSplash_)
        return;
    showSplash_ = false;
    // From now on the first screen follows the settings (onboarding finished: home).
    if (provider_)
        connect(provider_.data(), &AppProvider::changed, this, &AppInitializerController::changed);
    emit changed();
}

QString AppInitializerController::route() const
{
    if (showSplash_)
        return {};
    return provider_ && provider_->onboardingComplete() ? kHomeRoute : kOnboardingRoute;
}

} // namespace paginor
