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

// Two runs over one documents folder: the second start of the real program finds the first
// one running, brings it forward and ends without touching its save; once the first is gone,
// a start sweeps what it left.

namespace paginor {
namespace {

const char *const childHomeVariable = "PAGINOR_RUN_CHILD_HOME";
const char *const childTempVariable = "PAGINOR_RUN_CHILD_TMPDIR";
const char *const childRuntimeVariable = "PAGINOR_RUN_CHILD_RUNTIME_DIR";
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
    qputenv("XDG_RUNTIME_DIR", qgetenv(childRuntimeVariable));

    SingleRun run;
    ASSERT_TRUE(run.claim());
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

    // The real program over the home folder, headless; `temporaryFolder`: its TMPDIR when given.
    std::unique_ptr<QProcess> startProgram(const QString &temporaryFolder = QString())
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        if (!temporaryFolder.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program->setProcessEnvironment(environment);
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program->setStandardOutputFile(QProcess::nullDevice());
        const QString path =
            QFileInfo(QStringLiteral(PAGINOR_LAUNCHER)).absolutePath() + u'/' + QStringLiteral(PAGINOR_PROGRAM_NAME);
        program->start(path, {});
        EXPECT_TRUE(program->waitForStarted());
        return program;
    }

    QTemporaryDir home_{QDir::tempPath() + QStringLiteral("/home-XXXXXX")};
};

TEST_F(TwoRuns, TheSecondStartNeverRemovesTheFirstsLiveTemporaries)
{
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childHomeVariable, home());
    environment.insert(childTempVariable, QDir::tempPath());
    environment.insert(childRuntimeVariable, qEnvironmentVariable("XDG_RUNTIME_DIR"));
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.setStandardOutputFile(QProcess::nullDevice());
    first.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SingleRunChild.SavesUntilKilled")});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(
        waitFor([&] { return QFile::exists(home() + "/ready") || first.state() != QProcess::Running; }, 60'000));
    ASSERT_EQ(first.state(), QProcess::Running) << "the first run stopped";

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
