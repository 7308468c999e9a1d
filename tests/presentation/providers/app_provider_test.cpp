/*
 * Checks AppProvider against a fake settings store that logs its calls as text, such as "save
 * file_prefix". Initialisation starts the clean-ups, reads the settings in a fixed order and
 * notifies twice, while a setter writes its keys and notifies once. The log proves the order;
 * failOn names the call that must throw and holdOn the one that must hang until released.
 * Table-driven tests build a new fixture for each row, so no setting or count passes from one row
 * to the next.
 */
#include "presentation/providers/app_provider.h"

#include "domain/repositories/file_system_exception.h"
#include "support/fake_settings_store.h"
#include "support/task_runner.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace paginor {
namespace {

// The exact order of the reads. The failing-read test takes the first five entries, ending at
// showCoverPage, so a setting inserted before that one also moves the cut there.
const QStringList kLoadOrder = {
    "get onboarding_complete", "get house_number",
    "get isDarkMode",          "get custom_department",
    "get showCoverPage",       "get searchable_pdf",
    "get location_name",       "get location_type",
    "get file_prefix",         "get natural_file_name",
    "get saved_month",         "get saved_year",
    "get piedade_enabled",     "get piedade_accepted_version",
    "get piedade_accepted_at", "get piedade_format",
    "get piedade_cover",       "get piedade_c1_merged",
};

// Called both before initialize and after it has read an empty store, so the values a new provider
// starts with and the fallbacks for absent keys must agree.
void expectInitialValues(const AppProvider &app)
{
    EXPECT_FALSE(app.onboardingComplete());
    EXPECT_EQ(app.houseNumber(), std::nullopt);
    EXPECT_EQ(app.customDepartment(), std::nullopt);
    EXPECT_EQ(app.themeMode(), ThemeMode::light);
    EXPECT_TRUE(app.showCoverPage());
    EXPECT_TRUE(app.searchablePdf());
    EXPECT_EQ(app.storedLocationType(), LocationType::casaDeOracao);
    EXPECT_EQ(app.locationType(), LocationType::casaDeOracao);
    EXPECT_EQ(app.locationName(), std::nullopt);
    EXPECT_EQ(app.filePrefix(), "BR");
    EXPECT_FALSE(app.naturalFileName());
    EXPECT_EQ(app.savedMonth(), std::nullopt);
    EXPECT_EQ(app.savedYear(), std::nullopt);
    EXPECT_FALSE(app.piedadeEnabled());
    EXPECT_EQ(app.piedadeAcceptance(), std::nullopt);
    EXPECT_FALSE(app.piedadeAvailable());
    EXPECT_FALSE(app.piedadeTermsOutdated());
    EXPECT_EQ(app.piedadeFormat(), PiedadeFileFormat::pdf);
    EXPECT_FALSE(app.piedadeCover());
    EXPECT_FALSE(app.piedadeC1Merged());
}

// The store comes before the provider that uses it, and the spy comes last because it connects to
// a provider already built. Both clean-ups finish without suspending, so their counters are final
// as soon as they have been called.
struct Fixture
{
    test::FakeSettingsStore store;
    int shareCleanups = 0;
    int piedadeCleanups = 0;
    AppProvider app{store,
                    [this]() -> QCoro::Task<void> {
                        ++shareCleanups;
                        co_return;
                    },
                    [this]() -> QCoro::Task<void> {
                        ++piedadeCleanups;
                        co_return;
                    }};
    QSignalSpy changes{&app, &AppProvider::changed};
};

TEST(AppProvider, FirstRunLoadsEverySettingInOrderWithTwoNotifications)
{
    Fixture f;
    expectInitialValues(f.app);

    test::runTask(f.app.initialize());

    EXPECT_EQ(f.store.calls.first(), "clearStaleTempFiles");
    EXPECT_EQ(f.store.loads(), kLoadOrder);
    EXPECT_EQ(f.shareCleanups, 1);
    EXPECT_EQ(f.piedadeCleanups, 1);
    // One notification comes before the reads are over and the other after them; the failing-read
    // test sees just the first.
    EXPECT_EQ(f.changes.count(), 2);
    expectInitialValues(f.app);
}

TEST(AppProvider, LoadsStoredValues)
{
    Fixture f;
    const QDateTime acceptedAt(QDate(2024, 3, 5), QTime(14, 30));
    f.store.set(preference::onboardingComplete, true);
    f.store.set(preference::houseNumber, "12-3456");
    f.store.set(preference::themeMode, ThemeMode::dark);
    f.store.set(preference::customDepartment, "COZINHA");
    f.store.set(preference::showCoverPage, false);
    f.store.set(preference::searchablePdf, false);
    f.store.set(preference::locationName, "Vila Nova");
    f.store.set(preference::locationType, "outros");
    f.store.set(preference::filePrefix, "PT");
    f.store.set(preference::naturalFileName, true);
    f.store.set(preference::savedMonth, 7);
    f.store.set(preference::savedYear, 2024);
    f.store.set(preference::piedadeEnabled, true);
    // Version 1 is the one that counts as current, so together with the enabled switch it makes
    // Piedade available.
    f.store.acceptTerms(PiedadeAcceptance{acceptedAt, 1});
    f.store.set(preference::piedadeFormat, PiedadeFileFormat::jpeg);
    f.store.set(preference::piedadeCover, true);
    f.store.set(preference::piedadeC1Merged, true);

    test::runTask(f.app.initialize());

    EXPECT_TRUE(f.app.onboardingComplete());
    EXPECT_EQ(f.app.houseNumber(), "12-3456");
    EXPECT_TRUE(f.app.darkMode());
    EXPECT_EQ(f.app.customDepartment(), "COZINHA");
    EXPECT_FALSE(f.app.showCoverPage());
    EXPECT_FALSE(f.app.searchablePdf());
    EXPECT_EQ(f.app.locationName(), "Vila Nova");
    EXPECT_EQ(f.app.locationType(), LocationType::outros);
    EXPECT_EQ(f.app.filePrefix(), "PT");
    EXPECT_TRUE(f.app.naturalFileName());
    EXPECT_EQ(f.app.savedMonth(), 7);
    EXPECT_EQ(f.app.savedYear(), 2024);
    EXPECT_TRUE(f.app.piedadeAvailable());
    EXPECT_EQ(f.app.piedadeAcceptance(), (PiedadeAcceptance{acceptedAt, 1}));
    EXPECT_EQ(f.app.piedadeFormat(), PiedadeFileFormat::jpeg);
    EXPECT_TRUE(f.app.piedadeCover());
    EXPECT_TRUE(f.app.piedadeC1Merged());
    EXPECT_EQ(f.changes.count(), 2);
}

TEST(AppProvider, LocationTypeAndPiedadeAvailability)
{
    // The stored type is what was saved, while the shown one is what locationType() answers after
    // the availability of Piedade has been weighed.
    struct Case
    {
        const char *stored;
        bool enabled;
        std::optional<int> version;
        LocationType storedType;
        LocationType shown;
        bool available;
        bool outdated;
    };
    // Piedade is shown when the switch is on and version 1 was accepted. With the switch on and
    // version 2, or no acceptance, the terms count as outdated and casaDeOracao is shown, though
    // the stored type stays piedade. With the switch off it is unavailable, but the terms are not
    // reported as outdated.
    const Case cases[] = {
        {"piedade", false, 1, LocationType::piedade, LocationType::casaDeOracao, false, false},
        {"piedade", true, 1, LocationType::piedade, LocationType::piedade, true, false},
        {"piedade", true, 2, LocationType::piedade, LocationType::casaDeOracao, false, true},
        {"piedade", true, std::nullopt, LocationType::piedade, LocationType::casaDeOracao, false, true},
        {"casa_de_oracao", false, std::nullopt, LocationType::casaDeOracao, LocationType::casaDeOracao, false, false},
        {"", false, std::nullopt, LocationType::casaDeOracao, LocationType::casaDeOracao, false, false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.store.set(preference::locationType, QString::fromLatin1(c.stored));
        f.store.set(preference::piedadeEnabled, c.enabled);
        // A row without a version stores no acceptance at all, which is a different case from an
        // acceptance of another version.
        if (c.version)
            f.store.acceptTerms(PiedadeAcceptance{QDateTime::currentDateTime(), *c.version});
        test::runTask(f.app.initialize());
        const QString label = QStringLiteral("%1 enabled=%2").arg(QString::fromLatin1(c.stored)).arg(c.enabled);
        EXPECT_EQ(f.app.storedLocationType(), c.storedType) << label.toStdString();
        EXPECT_EQ(f.app.locationType(), c.shown) << label.toStdString();
        EXPECT_EQ(f.app.piedadeAvailable(), c.available) << label.toStdString();
        EXPECT_EQ(f.app.piedadeTermsOutdated(), c.outdated) << label.toStdString();
    }
}

TEST(AppProvider, FailingReadEndsTheLoadWithoutTheFinalNotification)
{
    Fixture f;
    f.store.set(preference::onboardingComplete, true);
    f.store.set(preference::houseNumber, "12-3456");
    f.store.set(preference::themeMode, ThemeMode::dark);
    f.store.set(preference::customDepartment, "COZINHA");
    f.store.set(preference::showCoverPage, false);
    f.store.set(preference::filePrefix, "PT");
    // The text must match a log entry exactly; this one is the fifth read.
    f.store.failOn = "get showCoverPage";

    EXPECT_THROW(test::runTask(f.app.initialize()), FileSystemException);

    // The read that throws is logged too, so five entries are expected and not four.
    EXPECT_EQ(f.store.loads(), kLoadOrder.mid(0, 5));
    EXPECT_EQ(f.changes.count(), 1);
    EXPECT_TRUE(f.app.onboardingComplete());
    EXPECT_EQ(f.app.houseNumber(), "12-3456");
    EXPECT_TRUE(f.app.darkMode());
    EXPECT_EQ(f.app.customDepartment(), "COZINHA");
    // Values are taken over one by one as they are read. The four before the failure are kept,
    // whereas the cover page stays true although the store holds false, and the prefix, read
    // later, stays "BR" although the store holds "PT".
    EXPECT_TRUE(f.app.showCoverPage());
    EXPECT_EQ(f.app.filePrefix(), "BR");
}

// Suspends before throwing, so the failure comes out of a task already started and not out of the
// call itself.
QCoro::Task<void> failingCleanup()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("cleanup failed");
}

TEST(AppProvider, StartUpCleanUpsAreNeitherAwaitedNorReported)
{
    test::FakeSettingsStore store;
    // The held sweep does not end before release(), so initialize could not finish below if it
    // waited for it.
    store.holdOn = "clearStaleTempFiles";
    // The two clean-ups fail in different ways. The lambda has neither co_await nor co_return, so
    // it is an ordinary function that throws straight out of the call; failingCleanup returns a
    // task that fails later. Neither may reach the caller of initialize.
    AppProvider app(
        store, []() -> QCoro::Task<void> { throw std::runtime_error("no temporary folder"); }, failingCleanup);
    QSignalSpy changes(&app, &AppProvider::changed);

    // The sweep is still held when every setting has been loaded.
    test::runTask(app.initialize());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(store.loads(), kLoadOrder);

    // Their failures end inside them.
    store.release();
    // Runs the event loop long enough for the clean-up that sleeps 1 ms and for the released sweep
    // to end, so a late notification would be counted.
    QTest::qWait(20);
    EXPECT_EQ(changes.count(), 2);
}

// One row per setter, shared by the success and the failure test: call starts the setter, writes
// is the whole log expected from it, and applied reads the new value back from the provider.
struct SetterCase
{
    const char *name;
    std::function<QCoro::Task<void>(AppProvider &)> call;
    QStringList writes;
    std::function<bool(const AppProvider &)> applied;
    // Whether the in-memory value changes before the write.
    bool assignsFirst;
};

// Each value passed must differ from the initial one, or applied would hold before the setter ran
// and prove nothing; that is why setShowCoverPage and setSearchablePdf pass false. The prefix " pt
// " shows that spaces and case are kept as given. The order in writes matters, since the failure
// test makes the last entry throw.
std::vector<SetterCase> setterCases()
{
    // Captured by value in the enablePiedade row, because its lambdas are run after this function
    // has returned.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30));
    return {
        {"completeOnboarding",
         [](AppProvider &a) { return a.completeOnboarding(); },
         {"save onboarding_complete"},
         [](const AppProvider &a) { return a.onboardingComplete(); },
         false},
        {"setDarkMode",
         [](AppProvider &a) { return a.setDarkMode(true); },
         {"save isDarkMode"},
         [](const AppProvider &a) { return a.darkMode(); },
         true},
        {"setNaturalFileName",
         [](AppProvider &a) { return a.setNaturalFileName(true); },
         {"save natural_file_name"},
         [](const AppProvider &a) { return a.naturalFileName(); },
         true},
        {"setShowCoverPage",
         [](AppProvider &a) { return a.setShowCoverPage(false); },
         {"save showCoverPage"},
         [](const AppProvider &a) { return !a.showCoverPage(); },
         true},
        {"setSearchablePdf",
         [](AppProvider &a) { return a.setSearchablePdf(false); },
         {"save searchable_pdf"},
         [](const AppProvider &a) { return !a.searchablePdf(); },
         true},
        {"saveFilePrefix",
         [](AppProvider &a) { return a.saveFilePrefix(" pt "); },
         {"save file_prefix"},
         [](const AppProvider &a) { return a.filePrefix() == " pt "; },
         false},
        {"saveCompetency",
         [](AppProvider &a) { return a.saveCompetency(3, 2025); },
         {"save saved_month", "save saved_year"},
         [](const AppProvider &a) { return a.savedMonth() == 3 && a.savedYear() == 2025; },
         false},
        {"saveLocationType",
         [](AppProvider &a) { return a.saveLocationType(LocationType::outros); },
         {"save location_type"},
         [](const AppProvider &a) { return a.storedLocationType() == LocationType::outros; },
         false},
        {"saveLocationName",
         [](AppProvider &a) { return a.saveLocationName("Centro"); },
         {"save location_name"},
         [](const AppProvider &a) { return a.locationName() == "Centro"; },
         false},
        {"saveHouseNumber",
         [](AppProvider &a) { return a.saveHouseNumber("22-1111"); },
         {"save house_number"},
         [](const AppProvider &a) { return a.houseNumber() == "22-1111"; },
         false},
        {"saveCustomDepartment",
         [](AppProvider &a) { return a.saveCustomDepartment("HORTA"); },
         {"save custom_department"},
         [](const AppProvider &a) { return a.customDepartment() == "HORTA"; },
         false},
        {"setPiedadeFormat",
         [](AppProvider &a) { return a.setPiedadeFormat(PiedadeFileFormat::jpeg); },
         {"save piedade_format"},
         [](const AppProvider &a) { return a.piedadeFormat() == PiedadeFileFormat::jpeg; },
         true},
        {"setPiedadeCover",
         [](AppProvider &a) { return a.setPiedadeCover(true); },
         {"save piedade_cover"},
         [](const AppProvider &a) { return a.piedadeCover(); },
         true},
        {"setPiedadeC1Merged",
         [](AppProvider &a) { return a.setPiedadeC1Merged(true); },
         {"save piedade_c1_merged"},
         [](const AppProvider &a) { return a.piedadeC1Merged(); },
         true},
        {"enablePiedade",
         [at](AppProvider &a) { return a.enablePiedade(at); },
         {"save piedade_accepted_version", "save piedade_accepted_at", "save piedade_enabled"},
         [at](const AppProvider &a) {
             // The caller passes only the time; the provider adds the version of the terms, 1.
             return a.piedadeAvailable() && a.piedadeAcceptance() == PiedadeAcceptance{at, 1};
         },
         false},
    };
}

TEST(AppProvider, EachSetterWritesInOrderThenNotifiesOnce)
{
    for (const SetterCase &c : setterCases()) {
        Fixture f;
        // The setter runs on a provider that was never initialised, so the log holds nothing but
        // what the setter did.
        test::runTask(c.call(f.app));
        // Comparing the whole log also catches an extra read or a repeated write.
        EXPECT_EQ(f.store.calls, c.writes) << c.name;
        EXPECT_TRUE(c.applied(f.app)) << c.name;
        EXPECT_EQ(f.changes.count(), 1) << c.name;
    }
}

TEST(AppProvider, FailingWriteStopsWithoutNotification)
{
    for (const SetterCase &c : setterCases()) {
        Fixture f;
        // With several writes the earlier ones go through: for saveCompetency, saved_month is
        // written and saved_year throws. The failed call is logged as well, so the log still
        // equals the full list.
        f.store.failOn = c.writes.last();
        EXPECT_THROW(test::runTask(c.call(f.app)), FileSystemException) << c.name;
        EXPECT_EQ(f.store.calls, c.writes) << c.name;
        // Setters that assign first keep the new value in memory even though the write failed; the
        // others do not show it. Changing that order inside a setter means changing its row.
        EXPECT_EQ(c.applied(f.app), c.assignsFirst) << c.name;
        EXPECT_EQ(f.changes.count(), 0) << c.name;
    }
}

TEST(AppProvider, DisablingPiedadeForgetsTheAcceptance)
{
    Fixture f;
    // This call notifies too, which is why two notifications are expected at the end.
    test::runTask(f.app.enablePiedade(QDateTime::currentDateTime()));
    f.store.calls.clear();

    test::runTask(f.app.disablePiedade());

    // The switch is written first here and last when enabling. Stopping partway through either
    // therefore does not leave the switch stored as on with the acceptance gone.
    EXPECT_EQ(f.store.calls,
              (QStringList{"save piedade_enabled", "remove piedade_accepted_version", "remove piedade_accepted_at"}));
    EXPECT_FALSE(f.app.piedadeEnabled());
    EXPECT_EQ(f.app.piedadeAcceptance(), std::nullopt);
    EXPECT_FALSE(f.store.stored.contains(preference::piedadeAcceptedVersion.name()));
    EXPECT_FALSE(f.store.stored.contains(preference::piedadeAcceptedAt.name()));
    EXPECT_EQ(f.changes.count(), 2);

    // Switched on again, the mode asks for the terms anew: nothing was kept.
    f.store.set(preference::piedadeEnabled, true);
    // A second provider on the same store can know only what was stored, not what the first still
    // holds in memory. It is given empty clean-up functions, which initialize must cope with.
    AppProvider reloaded(f.store, {}, {});
    test::runTask(reloaded.initialize());
    EXPECT_TRUE(reloaded.piedadeTermsOutdated());
}

TEST(AppProvider, ClearAllDataChangesNoSetting)
{
    Fixture f;
    test::runTask(f.app.setDarkMode(true));
    // The log and the spy are emptied after the set-up, so the checks below count clearAllData
    // alone.
    f.store.calls.clear();
    f.changes.clear();

    test::runTask(f.app.clearAllData());
    EXPECT_EQ(f.store.calls, QStringList{"clearAllFiles"});
    EXPECT_EQ(f.changes.count(), 1);
    // The setting made above survives, because the clearing goes to the store's files and removes
    // no key.
    EXPECT_TRUE(f.app.darkMode());

    f.store.failOn = "clearAllFiles";
    EXPECT_THROW(test::runTask(f.app.clearAllData()), FileSystemException);
    // Still one, from the successful call: a clearing that fails throws without notifying.
    EXPECT_EQ(f.changes.count(), 1);
}

} // namespace
} // namespace paginor
