#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/single_run.h"
#include "infrastructure/services/storage/storage_service.h"
#include "platform/apple/backup_exclusion_service.h"

#include "support/sandbox_locator.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Two runs over one documents folder: the second start of the real program finds the first
// one running, brings it forward and ends without touching its save; once the first is gone,
// a start sweeps what it left.

namespace paginor {
namespace {

const char *const childHomeVariable = "PAGINOR_RUN_CHILD_HOME";
const char *const childTempVariable = "PAGINOR_RUN_CHILD_TMPDIR";
const char *const childRuntimeVariable = "PAGINOR_RUN_CHILD_RUNTIME_DIR";
const char *const childSilentVariable = "PAGINOR_RUN_CHILD_SILENT";
const char *const folder = "DEPT/2024/MARCO";

QString temporaryIn(const QString &home)
{
    return home + QStringLiteral("/Paginor/DEPT/2024/MARCO/NAME.pdf.tmp");
}

QString pendingSideFileIn(const QString &home)
{
    return home + QStringLiteral("/Paginor/DEPT/2024/MARCO/NAME.tmp.meta.json");
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Runs only as the child of the test below: the first run over the home folder, in the middle
// of a save (its PDF's temporary and side file written, not yet committed), serving later
// starts until it is killed.
TEST(SingleRunChild, SavesUntilKilled)
{
    const QString home = qEnvironmentVariable(childHomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the two-run test";
    // The folders of the program's run over this home folder.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("TMPDIR", qgetenv(childTempVariable));
    if (const QByteArray runtime = qgetenv(childRuntimeVariable); runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);

    SingleRun run;
    ASSERT_TRUE(run.claim());
    if (qEnvironmentVariableIsSet(childSilentVariable)) {
        // Holds the lock but never reads its socket: a run that hangs.
        QFile ready(home + QStringLiteral("/ready"));
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.close();
        for (;;)
            QThread::sleep(1);
    }
    int shown = 0;
    run.setOnShowRequested([&] {
        QFile file(home + QStringLiteral("/shown-") + QString::number(++shown));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    });

    PreferencesService preferences(home + QStringLiteral("/settings.ini"));
    BackupExclusionService backup(false);
    StorageService storage(preferences, backup, test::linuxLocator(home));
    const QString temporary = test::runTask(storage.savePdf(folder, QStringLiteral("NAME.pdf.tmp"), "live pdf"));
    OrderedJson side = OrderedJson::object();
    side.insert(QStringLiteral("v"), 3);
    test::runTask(storage.savePdfMetadata(temporary, side));
    QFile ready(home + QStringLiteral("/ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    QCoreApplication::exec();
}

class TwoRuns : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }

    QString home() const { return home_.path(); }

    // The real program over the home folder, headless; `temporaryFolder`: its TMPDIR when given;
    // `runtimeFolder`: its XDG_RUNTIME_DIR when given, none when empty.
    std::unique_ptr<QProcess> startProgram(const QString &temporaryFolder = QString(),
                                           std::optional<QString> runtimeFolder = std::nullopt)
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        if (!temporaryFolder.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        if (runtimeFolder && runtimeFolder->isEmpty())
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else if (runtimeFolder)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtimeFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program->setProcessEnvironment(environment);
        program->setProcessChannelMode(errors_);
        program->setStandardOutputFile(QProcess::nullDevice());
        const QString path =
            QFileInfo(QStringLiteral(PAGINOR_LAUNCHER)).absolutePath() + u'/' + QStringLiteral(PAGINOR_PROGRAM_NAME);
        program->start(path, {});
        EXPECT_TRUE(program->waitForStarted());
        return program;
    }

    // The first run (the child above) over the home folder, once it holds the lock and, unless
    // `silent`, answers; `runtimeFolder`: its XDG_RUNTIME_DIR, none when empty.
    void startFirst(QProcess &first, const QString &runtimeFolder, bool silent = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childHomeVariable, home());
        environment.insert(childTempVariable, QDir::tempPath());
        environment.insert(childRuntimeVariable, runtimeFolder);
        if (silent)
            environment.insert(childSilentVariable, QStringLiteral("1"));
        first.setProcessEnvironment(environment);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.setStandardOutputFile(QProcess::nullDevice());
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SingleRunChild.SavesUntilKilled")});
        ASSERT_TRUE(first.waitForStarted());
        ASSERT_TRUE(
            waitFor([&] { return QFile::exists(home() + "/ready") || first.state() != QProcess::Running; }, 60'000));
        ASSERT_EQ(first.state(), QProcess::Running) << "the first run stopped";
    }

    QTemporaryDir home_{QDir::tempPath() + QStringLiteral("/home-XXXXXX")};
    QProcess::ProcessChannelMode errors_ = QProcess::ForwardedErrorChannel; // of the program
};

TEST_F(TwoRuns, TheSecondStartNeverRemovesTheFirstsLiveTemporaries)
{
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirst(first, qEnvironmentVariable("XDG_RUNTIME_DIR")));

    // The second start: brought the first one forward and ended, its temporaries untouched,
    // with the same temporary folder and with another one.
    QTemporaryDir otherTemporaryFolder(QDir::tempPath() + QStringLiteral("/other-tmp-XXXXXX"));
    ASSERT_TRUE(otherTemporaryFolder.isValid());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        std::unique_ptr<QProcess> second = startProgram(start == 2 ? otherTemporaryFolder.path() : QString());
        ASSERT_TRUE(second->waitForFinished(60'000)) << "the second start went on";
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(QFile::exists(home() + "/shown-" + QString::number(start)));
        EXPECT_EQ(QFile(temporaryIn(home())).size(), 8);
        EXPECT_TRUE(QFile::exists(pendingSideFileIn(home())));
    }

    // Once the first run is dead, a start is alone: its sweep takes what the dead run left.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    std::unique_ptr<QProcess> alone = startProgram();
    EXPECT_TRUE(waitFor(
        [&] { return !QFile::exists(temporaryIn(home())) && !QFile::exists(pendingSideFileIn(home())); }, 60'000))
        << "the start never swept";
    EXPECT_EQ(alone->state(), QProcess::Running) << "a start alone ended";
    alone->kill();
    alone->waitForFinished();
}

// A start from the desktop and one through su, ssh or cron see other runtime folders, or none:
// the second start still meets the first run, brings it forward and ends.
TEST_F(TwoRuns, OneWindowWhateverTheRuntimeFolders)
{
    QTemporaryDir desktopRuntime(QDir::tempPath() + QStringLiteral("/runtime-desktop-XXXXXX"));
    QTemporaryDir otherRuntime(QDir::tempPath() + QStringLiteral("/runtime-other-XXXXXX"));
    ASSERT_TRUE(desktopRuntime.isValid() && otherRuntime.isValid());
    const struct
    {
        const char *what;
        QString first;
        QString second; // empty: no runtime folder
    } cases[] = {
        {"each its own runtime folder", desktopRuntime.path(), otherRuntime.path()},
        {"the second without one", desktopRuntime.path(), QString()},
        {"the first without one", QString(), otherRuntime.path()},
    };
    for (const auto &variant : cases) {
        SCOPED_TRACE(variant.what);
        QFile::remove(home() + "/ready");
        QFile::remove(home() + "/shown-1");
        QProcess first;
        ASSERT_NO_FATAL_FAILURE(startFirst(first, variant.first));
        std::unique_ptr<QProcess> second = startProgram(QString(), variant.second);
        EXPECT_TRUE(second->waitForFinished(60'000)) << "the second start went on beside the first";
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(QFile::exists(home() + "/shown-1")) << "the first run was not brought forward";
        second->kill();
        second->waitForFinished();
        first.kill();
        first.waitForFinished();
        // The save the first run had under way is swept by the next start alone: gone here.
        QFile::remove(temporaryIn(home()));
        QFile::remove(pendingSideFileIn(home()));
    }
}

// A first run that holds the lock but does not answer: the second start does not run beside
// it either, and says why on the console.
TEST_F(TwoRuns, ASecondStartThatCannotReachTheFirstEnds)
{
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startFirst(first, qEnvironmentVariable("XDG_RUNTIME_DIR"), true));
    errors_ = QProcess::SeparateChannels;
    std::unique_ptr<QProcess> second = startProgram();
    EXPECT_TRUE(second->waitForFinished(60'000)) << "the second start went on beside the first";
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(second->readAllStandardError().contains("O Paginor já está aberto, mas não respondeu."));
    first.kill();
    first.waitForFinished();
}

TEST(SingleRun, OneHolderAtATimeInAProcessToo)
{
    SingleRun first(QStringLiteral("/some/home"));
    SingleRun second(QStringLiteral("/some/home"));
    SingleRun other(QStringLiteral("/another/home"));
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(first.claim());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(other.claim());
}

} // namespace
} // namespace paginor
