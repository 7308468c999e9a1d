/*
 * Checks the start-up gate that loads the settings behind a splash and then picks the home or
 * onboarding route. Time comes from a manual clock handed over as the gate's scheduler, so delays
 * are stepped through exactly and without real waiting. Leaving the splash takes two things: its
 * time has run out and the settings are loaded. If the first comes too early, the gate looks again
 * at intervals. The provider and scheduler must be set before start().
 */
#include "presentation/pages/splash/app_initializer_controller.h"

#include "presentation/providers/app_provider.h"
#include "support/fake_settings_store.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace paginor {
namespace {

// A clock that moves only when the test says so; actions run in due order, and whatever
// they queue on the event loop (a resumed coroutine) runs before the clock moves on.
class ManualClock
{
public:
    qint64 now = 0;

    AppInitializerController::Scheduler scheduler()
    {
        // The due time is counted from the clock's present moment. The lambda keeps a pointer to
        // this clock, so the clock has to outlive whoever holds the scheduler.
        return [this](int delayMs, QObject *context, std::function<void()> action) {
            pending_.push_back({now + delayMs, order_++, context, std::move(action)});
        };
    }

    void advanceTo(qint64 time)
    {
        // The search starts afresh in each round, because an action may schedule another one that
        // is also due before the target time.
        for (;;) {
            auto next = std::min_element(pending_.begin(), pending_.end(), [](const Entry &a, const Entry &b) {
                // Equal due times fall back to the order of scheduling, which keeps runs
                // repeatable.
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (next == pending_.end() || next->due > time)
                break;
            // Taken out of the list before it runs: the action may push new entries, and that
            // could invalidate the iterator.
            Entry entry = std::move(*next);
            pending_.erase(next);
            // The clock stands at the due time during the action, so a delay of 100 requested at
            // 3000 lands on 3100 even when advancing to 5000.
            now = entry.due;
            if (entry.context)
                entry.action();
            QCoreApplication::processEvents();
        }
        now = time;
    }

private:
    struct Entry
    {
        qint64 due;
        int order;
        // Turns null when the object is destroyed, and the action is then dropped instead of
        // running on a dead object.
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::vector<Entry> pending_;
    int order_ = 0;
};

// The gate is declared last, so it goes before the provider and clock it uses. It sits behind a
// pointer so that a test can destroy it early.
struct Gate
{
    test::FakeSettingsStore store;
    AppProvider settings{store, {}, {}};
    ManualClock clock;
    std::unique_ptr<AppInitializerController> gate = std::make_unique<AppInitializerController>();

    Gate()
    {
        gate->setProvider(&settings);
        gate->setScheduler(clock.scheduler());
    }

    int loadsOf(const char *call) const { return int(store.calls.count(QString::fromLatin1(call))); }

    // What the splash does after its time.
    void splashTimeRunsOut()
    {
        clock.advanceTo(AppInitializerController::kSplashDurationMs);
        gate->splashComplete();
    }
};

TEST(AppInitializer, LoadsAfterHalfASecondAndLeavesTheSplashAtItsEnd)
{
    for (const bool onboarded : {false, true}) {
        Gate g;
        g.store.set(preference::onboardingComplete, onboarded);
        g.gate->start();
        EXPECT_TRUE(g.gate->showSplash());

        g.clock.advanceTo(499);
        EXPECT_TRUE(g.store.calls.isEmpty());
        g.clock.advanceTo(500);
        EXPECT_EQ(g.loadsOf("get piedade_c1_merged"), 1);
        EXPECT_TRUE(g.gate->initialized());
        EXPECT_TRUE(g.gate->showSplash());
        // The route stays empty while the splash shows, even though the settings that decide it
        // are already loaded.
        EXPECT_EQ(g.gate->route(), QString());

        g.splashTimeRunsOut();
        EXPECT_FALSE(g.gate->showSplash());
        EXPECT_EQ(g.gate->route(), onboarded ? "home" : "onboarding");
    }
}

TEST(AppInitializer, SlowSettingsKeepTheSplashUntilTheFirstLookAfterThem)
{
    Gate g;
    g.store.set(preference::onboardingComplete, true);
    // One read is held, so the load hangs partway and the splash time runs out first.
    g.store.holdOn = "get isDarkMode";
    g.gate->start();
    g.splashTimeRunsOut();

    g.clock.advanceTo(3000);
    EXPECT_TRUE(g.gate->showSplash());
    EXPECT_FALSE(g.gate->initialized());

    g.store.release();
    // Lets the suspended load resume without moving the clock, so the gate is initialized but has
    // not looked again yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.gate->initialized());
    g.clock.advanceTo(3099);
    EXPECT_TRUE(g.gate->showSplash());
    // Looks are 100 ms apart: the one at 3000 came before the release, so the next at 3100 is the
    // first to find the settings loaded.
    g.clock.advanceTo(3100);
    EXPECT_FALSE(g.gate->showSplash());
    EXPECT_EQ(g.gate->route(), "home");
    EXPECT_EQ(g.loadsOf("get onboarding_complete"), 1);
}

TEST(AppInitializer, FinishingOnboardingLeadsHome)
{
    Gate g;
    g.gate->start();
    g.clock.advanceTo(500);
    g.splashTimeRunsOut();
    ASSERT_EQ(g.gate->route(), "onboarding");

    // Attached once the onboarding route is reached, so it counts just the change caused by
    // finishing.
    QSignalSpy changes(g.gate.get(), &AppInitializerController::changed);
    test::runTask(g.settings.completeOnboarding());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(g.gate->route(), "home");
}

TEST(AppInitializer, AGateThatLeftTheScreenLoadsNothing)
{
    Gate g;
    g.gate->start();
    g.gate.reset();
    // Goes well past the 500 ms at which the load would have started.
    g.clock.advanceTo(5000);
    EXPECT_TRUE(g.store.calls.isEmpty());
}

TEST(AppInitializer, AFailedLoadIsShownAndRetried)
{
    Gate g;
    g.store.set(preference::onboardingComplete, true);
    g.store.failOn = "get isDarkMode";
    g.gate->start();
    g.clock.advanceTo(500);
    EXPECT_FALSE(g.gate->initialized());
    EXPECT_EQ(g.gate->failureMessage(), "Não foi possível carregar as configurações. Tente novamente.");

    // The gate keeps looking; nothing else loads on its own.
    g.splashTimeRunsOut();
    // Many looks pass in this stretch, and the single recorded read shows that looking does not
    // trigger another load.
    g.clock.advanceTo(4000);
    EXPECT_TRUE(g.gate->showSplash());
    EXPECT_EQ(g.loadsOf("get onboarding_complete"), 1);

    g.store.failOn.clear();
    g.gate->retry();
    // Checked with the clock standing still: a retry loads at once, without the half second of
    // start(). The splash still waits for the next look, at 4100.
    EXPECT_EQ(g.loadsOf("get onboarding_complete"), 2);
    EXPECT_TRUE(g.gate->initialized());
    EXPECT_EQ(g.gate->failureMessage(), QString());
    g.clock.advanceTo(4100);
    EXPECT_FALSE(g.gate->showSplash());
    EXPECT_EQ(g.gate->route(), "home");

    // Nothing to retry any more.
    g.gate->retry();
    EXPECT_EQ(g.loadsOf("get onboarding_complete"), 2);
}

} // namespace
} // namespace paginor
