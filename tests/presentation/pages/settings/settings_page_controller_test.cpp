/*
 * Drives a settings controller against in-memory fakes of the store, storage, navigator and
 * dialogs, and reads back the texts and flags a page would show. Actions start asynchronous work:
 * a test either runs the task to its end with runTask, or calls the plain method and lets the
 * event loop turn until the expected state appears. Holding a storage call freezes the work
 * halfway so the intermediate state can be checked. Results come out as controller texts, calls
 * recorded by the fakes, and messages in the queue.
 */
#include "presentation/pages/settings/settings_page_controller.h"

#include "core/utils/byte_size.h"
#include "domain/entities/pdf_file_info.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/fake_storage.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/fake_settings_store.h"
#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using test::runTask;

// Passed for both callables that AppProvider takes. It completes without suspending, so neither of
// them can delay or change what a test sees.
QCoro::Task<void> noCleanup()
{
    co_return;
}

// The future is finished from the start, so the version text needs no real lookup.
QFuture<QString> fixedVersion()
{
    return QtFuture::makeReadyFuture(QStringLiteral("1.0.0 (1)"));
}

// Member order matters. The controller is declared last and so destroyed first, while the fakes
// behind its service pointers are still alive. Those pointers and the captured this also mean that
// a Settings object must stay where it was built.
struct Settings
{
    test::FakeSettingsStore store;
    AppProvider app{store, noCleanup, noCleanup};
    test::FakeStorage storage;
    test::FakeNavigator navigator;
    test::RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    int homeRefreshes = 0;
    SettingsPageController controller;

    explicit Settings(qint64 cacheBytes = 0)
    {
        // Set before the controller can ask for sizes, so the first load already finds this
        // figure.
        storage.cacheBytes = cacheBytes;
        // The provider finishes loading before the controller gets it, so tests start from loaded
        // settings and not from a load in progress.
        runTask(app.initialize());
        controller.setServices({
            .settings = &app,
            .storage = &storage,
            .navigator = &navigator,
            .dialogs = &dialogs,
            .messages = &messages,
            .refreshHome = [this] { ++homeRefreshes; },
            .version = fixedVersion,
            .now = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)); },
        });
    }
};

TEST(SettingsFormatBytes, BinaryUnitsWithOneRoundedDecimal)
{
    // The unit is chosen before rounding: 1048575 / 1024 is 1023.999, which prints as 1024.0 but
    // stays in KB. In the last case 52429 / 1048576 is just over 0.05, so 5.05 rounds up to 5.1.
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {5 * 1048576 + 52429, "5.1 MB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingsPageController::formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
        // One function for both: the file rows show sizes the same way.
        PdfFileInfo file;
        file.size = c.bytes;
        EXPECT_EQ(file.formattedSize(), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(SettingsPrefix, FilterKeepsFiveLettersInCapitals)
{
    const struct
    {
        const char *typed;
        const char *kept;
    } cases[] = {{"ab1c", "ABC"}, {"abcdef", "ABCDE"}, {"12345", ""}, {"ção", "O"}, {"aB c", "ABC"}};
    // Characters other than unaccented Latin letters are dropped, not converted: of "ção" just the
    // o survives. Dropping comes before the limit of five, so "ab1c" keeps its c, while the sixth
    // letter of "abcdef" is lost.
    for (const auto &c : cases)
        EXPECT_EQ(SettingsPageController::filterPrefix(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept))
            << c.typed;
    EXPECT_EQ(SettingsPageController::prefixHint(QString()), "Ex:  00-0000");
}

TEST(SettingsPrefix, EachNonEmptyTextIsStoredAndAnEmptiedFieldStoresNothing)
{
    Settings s;
    // Four edits but three saves: the final empty text is skipped, so the stored prefix remains
    // "ABC" after the field is cleared.
    for (const QString &text : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABC"), QString()})
        s.controller.prefixEdited(text);
    // The saves run asynchronously, so the event loop gets a moment to finish them before they are
    // counted.
    QTest::qWait(10);
    EXPECT_EQ(s.store.calls.count(QStringLiteral("save file_prefix")), 3);
    EXPECT_EQ(s.app.filePrefix(), "ABC");
    // The example follows the field, "BR" when it is empty.
    EXPECT_EQ(SettingsPageController::exampleName(QString(), false), "BR 00-0000 TESOURARIA BALANCETE MARCO 2026.pdf");
    EXPECT_EQ(SettingsPageController::exampleName(QStringLiteral("ABC"), true),
              "ABC 00-0000 Tesouraria Balancete Março 2026.pdf");
}

TEST(SettingsStorage, SizesLoadOnceThenClearingTheCacheReportsAndReloads)
{
    Settings s(1536);
    EXPECT_EQ(s.controller.usageText(), "Calculando...");
    EXPECT_EQ(s.controller.clearCacheText(), "Calculando...");
    EXPECT_FALSE(s.controller.canClearCache());

    s.storage.addFile(QStringLiteral("TESOURARIA/2026/MARCO/a.pdf"), 0, 2048);
    // Holding one of the two sizes shows that the usage text waits for both: the 2048 bytes of
    // PDFs alone must not replace "Calculando...".
    s.storage.hold(QStringLiteral("getCacheSize:"));
    s.controller.start();
    QTest::qWait(10);
    EXPECT_EQ(s.controller.usageText(), "Calculando...");
    s.storage.release(QStringLiteral("getCacheSize:"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.controller.loadingSizes(); }));
    EXPECT_EQ(s.controller.usageText(), "PDFs: 2.0 KB • Cache: 1.5 KB");
    EXPECT_EQ(s.controller.clearCacheText(), "Liberar 1.5 KB");
    EXPECT_TRUE(s.controller.canClearCache());
    EXPECT_EQ(s.controller.versionText(), "1.0.0 (1)");

    // Cleared: 0 at once and the green message; the figures then reload without
    // "Calculando..." coming back.
    s.storage.hold(QStringLiteral("getCacheSize:"));
    s.controller.clearCache();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.messages.hasCurrent(); }));
    EXPECT_EQ(s.messages.currentText(), "Cache limpo: 1.5 KB liberados");
    EXPECT_EQ(s.messages.currentTone(), MessageTone::Success);
    EXPECT_EQ(s.messages.currentDuration(), 4000);
    EXPECT_EQ(s.controller.cacheSize(), 0);
    EXPECT_EQ(s.controller.clearCacheText(), "Cache vazio");
    EXPECT_FALSE(s.controller.loadingSizes());
    // Changed while the reload is held. The figure can then reach 100 solely through that reload,
    // not from the value known before the cache was cleared.
    s.storage.cacheBytes = 100;
    s.storage.release(QStringLiteral("getCacheSize:"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.controller.cacheSize() == 100; }));
    EXPECT_EQ(s.controller.usageText(), "PDFs: 2.0 KB • Cache: 100 B");
}

TEST(SettingsStorage, FailedSizeLoadKeepsCalculating)
{
    Settings s;
    s.storage.failing << QStringLiteral("getDocumentsSize");
    s.controller.start();
    // A failure leaves the state as it was, so there is no change to wait for and a fixed pause is
    // used. An unknown size must not be shown as 0 B, nor allow clearing.
    QTest::qWait(50);
    EXPECT_TRUE(s.controller.loadingSizes());
    EXPECT_EQ(s.controller.usageText(), "Calculando...");
    EXPECT_FALSE(s.controller.canClearCache());
}

TEST(SettingsPiedade, DecliningTheTermsLeavesTheModeOffAndDoubleTapsOpenThemOnce)
{
    Settings s;
    s.controller.setPiedadeSwitch(true);
    // The switch has already opened the terms. acceptingTerms() stays true until that screen
    // answers, so this second request is ignored.
    s.controller.acceptPiedadeTerms();
    EXPECT_TRUE(s.controller.acceptingTerms());
    ASSERT_EQ(s.navigator.opened.size(), 1);
    EXPECT_EQ(s.navigator.opened[0].screen.route, Route::piedadeTerms);
    // The switch says beforehand that turning it on opens the terms.
    EXPECT_EQ(s.controller.piedadeSwitchHint(), "Ativar abre o termo do modo Piedade para leitura e aceite");
    // The same screen can be opened for reading only, where accepting is impossible, so this path
    // has to pass false.
    EXPECT_EQ(s.navigator.opened[0].screen.properties.value("readOnly"), false);

    s.navigator.popWith(false);
    // Popping hands the answer to a waiting coroutine, which needs the event loop to continue.
    QTest::qWait(10);
    EXPECT_FALSE(s.controller.acceptingTerms());
    EXPECT_FALSE(s.controller.piedadeEnabled());
    EXPECT_FALSE(s.store.calls.contains(QStringLiteral("enablePiedade")));

    // Accepting stores the moment and the current version.
    s.controller.acceptPiedadeTerms();
    s.navigator.popWith(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.controller.piedadeEnabled(); }));
    EXPECT_FALSE(s.controller.acceptingTerms());
    EXPECT_TRUE(s.controller.showsPiedadeOptions());
    // Date and time come from the fixed clock in the fixture, 5 March 2026 at 14:30, which makes
    // the whole line predictable.
    EXPECT_EQ(s.controller.acceptedLine(), "Termo aceito em 05/03/2026 às 14:30 (versão 1)");
    EXPECT_EQ(s.controller.piedadeSwitchHint(), QString());
}

TEST(SettingsPiedade, OutdatedTermsShowTheWarningAndHideTheOptions)
{
    Settings s;
    s.store.set(preference::piedadeEnabled, true);
    // One version behind the current one, so the acceptance exists but no longer counts. The mode
    // stays enabled while its options are withheld until the terms are accepted again.
    s.store.acceptTerms(
        PiedadeAcceptance{QDateTime(QDate(2025, 1, 2), QTime(9, 0)), AppProvider::kCurrentTermsVersion - 1});
    // The fixture already loaded the settings in its constructor. A second run is needed to pick
    // up what was put in the store since then.
    runTask(s.app.initialize());
    EXPECT_TRUE(s.controller.piedadeEnabled());
    EXPECT_TRUE(s.controller.piedadeTermsOutdated());
    EXPECT_FALSE(s.controller.showsPiedadeOptions());
    EXPECT_FALSE(s.controller.showsPiedadeCover());
    EXPECT_EQ(s.controller.acceptedLine(), QString());

    // "Revisar termo" tapped twice quickly opens the terms once.
    s.controller.acceptPiedadeTerms();
    s.controller.acceptPiedadeTerms();
    EXPECT_EQ(s.navigator.opened.size(), 1);
    s.navigator.popWith(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.controller.piedadeTermsOutdated(); }));
    EXPECT_TRUE(s.controller.showsPiedadeOptions());
}

TEST(SettingsPiedade, JpegHidesTheCoverSwitch)
{
    Settings s;
    s.store.set(preference::piedadeEnabled, true);
    // Accepted at the current version, because outdated terms would hide the cover switch too and
    // the format would prove nothing.
    s.store.acceptTerms(
        PiedadeAcceptance{QDateTime(QDate(2026, 1, 2), QTime(9, 0)), AppProvider::kCurrentTermsVersion});
    runTask(s.app.initialize());
    EXPECT_TRUE(s.controller.showsPiedadeCover());
    s.controller.setPiedadeFormat(QStringLiteral("jpeg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.controller.piedadeFormat() == "jpeg"; }));
    // Only the cover depends on the format; the other options stay visible.
    EXPECT_TRUE(s.controller.showsPiedadeOptions());
    EXPECT_FALSE(s.controller.showsPiedadeCover());

    // Turning the mode off goes straight through.
    s.controller.setPiedadeSwitch(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.controller.piedadeEnabled(); }));
    // Consent is needed for turning the mode on, so turning it off must not open the terms.
    EXPECT_TRUE(s.navigator.opened.isEmpty());
}

TEST(SettingsClearAll, OnlyTheConfirmedDialogDeletesAndReports)
{
    Settings s;
    // The answers are queued before the dialog opens. An invalid QVariant is a dialog closed
    // without a choice, and it must count as a refusal: nothing deleted, refreshed or reported.
    s.dialogs.answers << QVariant();
    runTask(s.controller.confirmClearAllDataTask());
    EXPECT_EQ(s.dialogs.lastFooter(), QStringList({"Cancelar", "Apagar Tudo"}));
    EXPECT_EQ(s.homeRefreshes, 0);
    EXPECT_FALSE(s.messages.hasCurrent());
    EXPECT_FALSE(s.store.calls.contains(QStringLiteral("clearAllFiles")));

    s.dialogs.answers << true;
    runTask(s.controller.confirmClearAllDataTask());
    EXPECT_TRUE(s.store.calls.contains(QStringLiteral("clearAllFiles")));
    EXPECT_EQ(s.homeRefreshes, 1);
    EXPECT_EQ(s.messages.currentText(), "Todos os arquivos foram removidos");
    EXPECT_EQ(s.messages.currentTone(), MessageTone::Success);
    EXPECT_EQ(s.messages.currentDuration(), 4000);
}

// The storage figures follow the deletion at once, and a failure is told instead of nothing.
TEST(SettingsClearAll, TheFiguresFollowAndAFailureIsTold)
{
    Settings s;
    // 8 * 1048576 bytes are exactly 8.0 MB, a figure that cannot be mistaken for the zero expected
    // later.
    s.storage.addFile(QStringLiteral("TESOURARIA/2026/MARCO/A.pdf"), 0, 8 * 1048576);
    s.controller.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.controller.loadingSizes(); }));
    EXPECT_EQ(s.controller.usageText(), "PDFs: 8.0 MB • Cache: 0 B");

    // The store empties the documents folder while the dialog's answer is acted on.
    s.storage.files.clear();
    s.dialogs.answers << true;
    runTask(s.controller.confirmClearAllDataTask());
    // Checked without waiting: the task must not end before the sizes have been loaded again.
    EXPECT_EQ(s.controller.usageText(), "PDFs: 0 B • Cache: 0 B");
    EXPECT_EQ(s.messages.currentText(), "Todos os arquivos foram removidos");

    Settings failed;
    failed.store.failOn = QStringLiteral("clearAllFiles");
    failed.dialogs.answers << true;
    runTask(failed.controller.confirmClearAllDataTask());
    EXPECT_EQ(failed.messages.currentText(), "Não foi possível apagar todos os arquivos. Tente novamente.");
    EXPECT_EQ(failed.messages.currentTone(), MessageTone::Error);
    // The home page is refreshed after a failure too, since some files may be gone by the time the
    // deletion fails.
    EXPECT_EQ(failed.homeRefreshes, 1);
    // start() was never called on this controller, so the sizes can only have been loaded by the
    // failed task itself.
    EXPECT_FALSE(failed.controller.loadingSizes());
}

TEST(SettingsClearCache, AnEmptyCacheCannotBeClearedAndAClosedScreenGetsNoMessage)
{
    Settings empty;
    empty.controller.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty.controller.loadingSizes(); }));
    EXPECT_EQ(empty.controller.clearCacheText(), "Cache vazio");
    // Runs the task directly, as if the disabled button had been bypassed: the guard sits in the
    // task and keeps the storage untouched.
    runTask(empty.controller.clearCacheTask());
    EXPECT_EQ(empty.storage.countOf(QStringLiteral("clearTempCache")), 0);

    Settings s(5000);
    s.controller.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.controller.loadingSizes(); }));
    // Hidden before the task runs. The cache is still cleared once, but the controller then stops:
    // no message appears, and its own figure stays at 5000 although the storage was emptied.
    s.navigator.shown = false;
    runTask(s.controller.clearCacheTask());
    EXPECT_EQ(s.storage.countOf(QStringLiteral("clearTempCache")), 1);
    EXPECT_FALSE(s.messages.hasCurrent());
    EXPECT_EQ(s.controller.cacheSize(), 5000);
}

} // namespace
} // namespace paginor
