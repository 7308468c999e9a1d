/*
 * Checks when the app offers a newer store version and how the alert behaves. A fake store
 * supplies the release, the installed version and the saved alert history through hooks. The
 * checker looks up the release during initialize and then decides with shouldPrompt. The
 * controller starts the checker, marks the alert as shown and opens the dialog one event loop turn
 * later, which is also when the prompt is recorded.
 */
#include "platform/store/update_checker.h"
#include "presentation/widgets/common/upgrade_alert_controller.h"

#include "support/task_runner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// Stands in for the store, the device and the saved settings at once. The hooks keep a pointer to
// this object, so it must outlive the checker made from it and must not be moved; the tests
// declare it first for that reason.
struct Store
{
    std::optional<StoreRelease> release;
    UpdateAlertHistory history;
    int lookups = 0;
    int saves = 0;
    QList<QUrl> opened;
    QString installed = QStringLiteral("1.2.0");

    std::unique_ptr<UpdateChecker> checker(const QString &hostOs)
    {
        UpdateChecker::Hooks hooks;
        hooks.loadHistory = [this] { return history; };
        // Saving replaces the history that loadHistory returns, so a prompt recorded once is seen
        // by later decisions, and the count shows whether it was recorded at all.
        hooks.saveHistory = [this](const UpdateAlertHistory &h) {
            history = h;
            ++saves;
        };
        hooks.installedVersion = [this] { return installed; };
        // The coroutine awaits nothing, so the answer is there without a turn of the event loop.
        // The tests rely on this when they check the checker right after start.
        hooks.lookup = [this]() -> QCoro::Task<std::optional<StoreRelease>> {
            ++lookups;
            co_return release;
        };
        // Notes the address instead of opening it and reports success.
        hooks.openListing = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        return std::make_unique<UpdateChecker>(hostOs, hooks);
    }
};

// An empty minimum means the release does not force an update. A minimum above the installed
// version makes it blocking, as 1.3.0 does over the default 1.2.0.
StoreRelease release(const QString &version, const QString &minimum = {})
{
    return {version, minimum, QUrl(QStringLiteral("https://store.example/paginor"))};
}

TEST(UpdateChecker, ComparesSemanticVersions)
{
    struct Case
    {
        const char *a;
        const char *b;
        // The sign of a compared with b, or empty when either text is not a version.
        std::optional<int> order;
    };
    // Numbers compare as numbers, so 1.2.10 is above 1.2.9, and a missing part counts as 0. A
    // pre-release is below its release; its identifiers are compared one by one, numbers below
    // letters, and the shorter list is lower when the rest is equal. What follows a plus sign does
    // not count.
    const Case cases[] = {
        {"1.2.3", "1.2.3", 0},
        {"1.2.10", "1.2.9", 1},
        {"1.10.0", "1.9.9", 1},
        {"2.0.0", "10.0.0", -1},
        {"1.2", "1.2.0", 0},
        {"1.0.0-beta", "1.0.0", -1},
        {"1.0.0-alpha.2", "1.0.0-alpha.10", -1},
        {"1.0.0-alpha", "1.0.0-alpha.1", -1},
        {"1.0.0-1", "1.0.0-alpha", -1},
        {"1.0.0-2", "1.0.0--1", -1}, // "-1" is an identifier of letters, not a number
        {"1.0.0+7", "1.0.0+8", 0},
        {"", "1.0.0", std::nullopt},
        {"1.x", "1.0.0", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto order = UpdateChecker::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Stops the test here on a mismatch, so the values are only read when both exist.
        ASSERT_EQ(order.has_value(), c.order.has_value()) << c.a << " vs " << c.b;
        if (order) {
            EXPECT_EQ(*order, *c.order) << c.a << " vs " << c.b;
        }
    }
}

TEST(UpdateChecker, DesktopHostsNeverAskTheStore)
{
    for (const char *host : {"linux", "macos", "windows"}) {
        Store store;
        // Far above the installed 1.2.0, so a desktop host that did ask the store would have a
        // reason to prompt.
        store.release = release(QStringLiteral("9.0.0"));
        auto checker = store.checker(QString::fromLatin1(host));
        UpgradeAlertController alert;
        alert.setChecker(checker.get());
        alert.start();
        // Initializes directly as well as through the alert, so neither way leads to a lookup; the
        // events are then processed to give a put-off dialog its chance to open.
        test::runTask(checker->initialize());
        QCoreApplication::processEvents();
        EXPECT_EQ(store.lookups, 0) << host;
        EXPECT_FALSE(alert.shown());
        EXPECT_FALSE(alert.dialogOpen());
    }
}

TEST(UpdateChecker, PromptsOnlyForANewerStoreVersion)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case
    {
        const char *store;
        const char *installed;
        bool prompt;
    };
    // Equal and older versions do not prompt. When either side is empty or not a version, there is
    // no order between them and the answer is no.
    for (const Case c : {Case{"1.2.0", "1.2.0", false}, Case{"1.1.9", "1.2.0", false}, Case{"1.3.0", "1.2.0", true},
                         Case{"1.3.0", "", false}, Case{"1.3.0", "abc", false}, Case{"", "1.2.0", false}}) {
        Store store;
        store.release = release(QString::fromLatin1(c.store));
        store.installed = QString::fromLatin1(c.installed);
        auto checker = store.checker(QStringLiteral("android"));
        test::runTask(checker->initialize());
        // The lookup is made even when the installed version cannot be compared; the decision
        // comes afterwards.
        EXPECT_EQ(store.lookups, 1);
        EXPECT_EQ(checker->shouldPrompt(now), c.prompt) << c.store << " over " << c.installed;
    }
}

// Three days are 3 x 86400 = 259200 seconds: one second less still waits, exactly that many
// prompts.
TEST(UpdateChecker, WaitsThreeDaysForTheSameVersionButNotForANewerOne)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case
    {
        qint64 secondsAgo;
        const char *lastVersion;
        bool prompt;
    };
    // Version 1.2.5 was the last one announced in the fourth case, so 1.3.0 is news and prompts
    // after an hour. An empty last version gives nothing to compare with, and the wait applies.
    for (const Case c : {Case{3600, "1.3.0", false}, Case{259199, "1.3.0", false}, Case{259200, "1.3.0", true},
                         Case{3600, "1.2.5", true}, Case{3600, "", false}}) {
        Store store;
        store.release = release(QStringLiteral("1.3.0"));
        // Counted back from the same moment that is passed to shouldPrompt, so the time the test
        // takes cannot shift the one-second limit.
        store.history.lastTimeAlerted = now.addSecs(-c.secondsAgo);
        store.history.lastVersionAlerted = QString::fromLatin1(c.lastVersion);
        auto checker = store.checker(QStringLiteral("ios"));
        test::runTask(checker->initialize());
        EXPECT_EQ(checker->shouldPrompt(now), c.prompt) << c.secondsAgo << " " << c.lastVersion;
    }
}

TEST(UpdateChecker, IgnoredVersionIsNotPromptedUnlessBlocking)
{
    Store store;
    store.release = release(QStringLiteral("1.3.0"));
    store.history.userIgnoredVersion = QStringLiteral("1.3.0");
    auto checker = store.checker(QStringLiteral("android"));
    test::runTask(checker->initialize());
    EXPECT_FALSE(checker->shouldPrompt(QDateTime::currentDateTimeUtc()));

    Store blocking;
    blocking.release = release(QStringLiteral("1.3.0"), QStringLiteral("1.3.0"));
    // The version was announced just now and is also ignored. Either would silence a normal
    // release, but the minimum of 1.3.0 over the installed 1.2.0 overrides both.
    blocking.history = {QDateTime::currentDateTimeUtc(), QStringLiteral("1.3.0"), QStringLiteral("1.3.0")};
    auto blockingChecker = blocking.checker(QStringLiteral("android"));
    test::runTask(blockingChecker->initialize());
    EXPECT_TRUE(blockingChecker->isBlocking());
    EXPECT_TRUE(blockingChecker->shouldPrompt(QDateTime::currentDateTimeUtc()));
}

TEST(UpgradeAlertController, LaterClosesAndTheSameVersionIsNotAskedAgainThisRun)
{
    Store store;
    store.release = release(QStringLiteral("1.3.0"));
    auto checker = store.checker(QStringLiteral("android"));
    UpgradeAlertController alert;
    alert.setChecker(checker.get());
    alert.start();
    // Already true when start returns, because the fake lookup does not wait for anything.
    ASSERT_TRUE(checker->initialized());
    EXPECT_TRUE(alert.shown());
    EXPECT_FALSE(alert.dialogOpen()); // opens on the next turn of the event loop
    QCoreApplication::processEvents();
    EXPECT_TRUE(alert.dialogOpen());
    EXPECT_EQ(alert.version(), QStringLiteral("1.3.0"));
    // The prompt is written to the history when the dialog opens, before the user has answered.
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(store.history.lastVersionAlerted, QStringLiteral("1.3.0"));

    alert.later();
    EXPECT_FALSE(alert.dialogOpen());
    EXPECT_FALSE(alert.shown());
    EXPECT_TRUE(store.opened.isEmpty());
    // The prompt was recorded: a new alert in the same run finds it too soon.
    UpgradeAlertController again;
    // Shares the checker, and with it the history saved a moment ago, so the three-day wait for
    // 1.3.0 applies to this alert too.
    again.setChecker(checker.get());
    again.start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(again.shown());
}

// Both kinds of release open the store page. An optional one then closes its dialog, while a
// blocking one keeps it open, since the installed 1.2.0 is still below the minimum.
TEST(UpgradeAlertController, UpdateOpensTheStoreAndABlockingUpdateStaysOpen)
{
    for (const bool blocking : {false, true}) {
        Store store;
        store.release = release(QStringLiteral("2.0.0"), blocking ? QStringLiteral("2.0.0") : QString());
        auto checker = store.checker(QStringLiteral("ios"));
        UpgradeAlertController alert;
        alert.setChecker(checker.get());
        alert.start();
        QCoreApplication::processEvents();
        ASSERT_TRUE(alert.dialogOpen());
        alert.update();
        EXPECT_EQ(store.opened, QList<QUrl>{QUrl(QStringLiteral("https://store.example/paginor"))});
        EXPECT_EQ(alert.dialogOpen(), blocking);
        EXPECT_EQ(alert.blocking(), blocking);
    }
}

TEST(UpgradeAlertController, AlertGoneBeforeTheNextTurnOpensNothing)
{
    Store store;
    store.release = release(QStringLiteral("1.3.0"));
    auto checker = store.checker(QStringLiteral("android"));
    // On the heap so that it can be destroyed between start and the next turn of the event loop.
    auto alert = std::make_unique<UpgradeAlertController>();
    alert->setChecker(checker.get());
    alert->start();
    alert.reset();
    QCoreApplication::processEvents();
    // The history is saved only on opening, so an alert that was destroyed first does not use up
    // the prompt for this version.
    EXPECT_EQ(store.saves, 0);
}

} // namespace
} // namespace paginor
