/*
 * Drives the onboarding controller over an AppProvider whose settings store and navigator are
 * fakes, and checks where finishing, replaying and going home lead. The store can hold or fail the
 * write called "save onboarding_complete", which lets the cases tell leaving the screen apart from
 * recording the flag. The controller's calls hand back nothing to await, so later effects are
 * reached by pumping the event loop with QTest.
 */
#include "presentation/pages/onboarding/onboarding_controller.h"

#include "presentation/providers/app_provider.h"
#include "support/fake_navigator.h"
#include "support/fake_settings_store.h"
#include "support/task_runner.h"

#include <QTest>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using test::runTask;

QCoro::Task<void> noCleanup()
{
    co_return;
}

struct Onboarding
{
    // Declared before app, which takes it in its initializer; members are destroyed in reverse
    // order, so the store outlives the provider.
    test::FakeSettingsStore store;
    AppProvider app{store, noCleanup, noCleanup};
    test::FakeNavigator navigator;
    OnboardingController controller;

    Onboarding()
    {
        runTask(app.initialize());
        controller.setServices({.settings = &app, .navigator = &navigator});
    }
};

TEST(Onboarding, StartingLeavesForHomeWithoutWaitingForTheStore)
{
    Onboarding o;
    // With the save held, navigation that waited for it would leave opened empty at the next
    // check.
    o.store.holdOn = QStringLiteral("save onboarding_complete");
    o.controller.completeOnboarding();
    ASSERT_EQ(o.navigator.opened.size(), 1);
    EXPECT_EQ(o.navigator.opened[0].kind, test::FakeNavigator::Kind::replaceAll);
    EXPECT_EQ(o.navigator.opened[0].screen.route, Route::home);
    EXPECT_FALSE(o.app.onboardingComplete());
    o.store.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.app.onboardingComplete(); }));
}

TEST(Onboarding, AFailedStoreStillLeavesForHomeAndIsSwallowed)
{
    Onboarding o;
    o.store.failOn = QStringLiteral("save onboarding_complete");
    o.controller.completeOnboarding();
    // A failed save changes no value that could be waited for, so the event loop simply gets a
    // short time to deliver it.
    QTest::qWait(10);
    EXPECT_EQ(o.navigator.opened.size(), 1);
    EXPECT_FALSE(o.app.onboardingComplete());
}

TEST(Onboarding, AReplayNeverTouchesTheOnboardingState)
{
    Onboarding o;
    o.controller.setReplay(true);
    o.controller.completeOnboarding();
    o.controller.close();
    QTest::qWait(10);
    EXPECT_FALSE(o.store.calls.contains(QStringLiteral("save onboarding_complete")));
    EXPECT_EQ(o.navigator.popped.size(), 1);
}

TEST(Onboarding, TheReplaysHomeButtonClosesEveryScreenAboveTheFirst)
{
    Onboarding o;
    o.controller.setReplay(true);
    // Two screens over the first one: the replay and what it lies on.
    o.navigator.push(Screen(QUrl(QStringLiteral("qrc:/a.qml"))));
    o.navigator.push(Screen(QUrl(QStringLiteral("qrc:/b.qml"))));
    // Drops the record of the two pushes, so the isEmpty check below sees only what goHome()
    // opens.
    o.navigator.opened.clear();
    o.controller.goHome();
    EXPECT_EQ(o.navigator.popped.size(), 2);
    EXPECT_TRUE(o.navigator.opened.isEmpty()) << "the home screen it was opened from is kept, not made anew";

    o.navigator.shown = false;
    o.controller.goHome();
    EXPECT_EQ(o.navigator.popped.size(), 2) << "a screen already leaving closes nothing";
}

TEST(Onboarding, QuickSetupExampleFollowsPrefixAndNaturalName)
{
    Onboarding o;
    EXPECT_EQ(o.controller.exampleName(), "BR 00-0000 TESOURARIA BALANCETE MARCO 2026.pdf");
    runTask(o.app.saveFilePrefix(QStringLiteral("SP")));
    o.controller.setNaturalFileName(true);
    // The setter returns nothing to await, so the case waits until the getter shows the new value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.controller.naturalFileName(); }));
    EXPECT_EQ(o.controller.exampleName(), "SP 00-0000 Tesouraria Balancete Março 2026.pdf");
    o.controller.setDarkMode(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.app.darkMode(); }));
    EXPECT_TRUE(o.controller.darkMode());
}

TEST(Onboarding, EachPageIsSummedUpWithWhereItIs)
{
    // Indices start at 0 and the text at 1, so index 4 reads "5 de 5". The values 5 and -1 lie
    // just outside the range and give an empty string.
    const struct
    {
        int index;
        QString summary;
    } cases[] = {
        {0,
         QStringLiteral("1 de 5. Bem-vindo ao Paginor. Digitalize os documentos de forma simples: o app os "
                        "organiza sozinho, por departamento.")},
        {4,
         QStringLiteral("5 de 5. Configuração Rápida. Personalize o app do seu jeito. Você pode alterar depois "
                        "em Configurações.")},
        {5, QString()},
        {-1, QString()},
    };
    for (const auto &row : cases)
        EXPECT_EQ(OnboardingController::pageSummary(row.index), row.summary) << row.index;
    // Index 2 is "3 de 5"; the "2." after it belongs to the page's heading, not to its position.
    EXPECT_TRUE(OnboardingController::pageSummary(2).startsWith(QStringLiteral("3 de 5. 2. Capture ou Importe.")));
}

} // namespace
} // namespace paginor
