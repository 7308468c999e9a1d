#include "infrastructure/services/storage/storage_service.h"

#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace paginor::test {
namespace {

const char *const childHomeVariable = "PAGINOR_CRASH_CHILD_HOME";
constexpr int contentSize = 4 << 20;

// Two full versions of the file; each byte says which one it belongs to.
QByteArray version(int which)
{
    return QByteArray(contentSize, which == 0 ? 'A' : 'B');
}

// Runs only as the child of the test below: writes and commits the same PDF over and over,
// alternating between the two versions, until it is killed.
TEST(StorageCrashChild, WritesAndCommitsUntilKilled)
{
    const QByteArray home = qgetenv(childHomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    PreferencesService preferences(QString::fromUtf8(home) + "/settings.ini");
    RecordingBackupExclusion backup;
    StorageService storage(preferences, backup, linuxLocator(QString::fromUtf8(home)));
    const QString finalPath = QString::fromUtf8(home) + "/Paginor/DEPT/2024/MARCO/NAME.pdf";
    for (int round = 0;; ++round) {
        const QString temporary = runTask(storage.savePdf("DEPT/2024/MARCO", "NAME.pdf.tmp", version(round % 2)));
        runTask(storage.commitPdf(temporary, finalPath));
        if (round == 0)
            writeFile(QString::fromUtf8(home) + "/ready");
    }
}

TEST_F(StorageTest, AKillBetweenWriteAndCommitLeavesTheOldOrTheNewFileWhole)
{
    const QString finalPath = documents() + "/DEPT/2024/MARCO/NAME.pdf";
    for (int attempt = 0; attempt < 6; ++attempt) {
        QFile::remove(home() + "/ready");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childHomeVariable, home());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=StorageCrashChild.WritesAndCommitsUntilKilled"});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(home() + "/ready")) {
            ASSERT_LT(waited.elapsed(), 60'000) << "the child never committed";
            ASSERT_EQ(child.state(), QProcess::Running) << "the child stopped";
            QThread::msleep(10);
        }
        QThread::msleep(QRandomGenerator::global()->bounded(5, 200));
        child.kill(); // SIGKILL: no clean-up of any kind
        ASSERT_TRUE(child.waitForFinished());

        const QByteArray content = readFile(finalPath);
        ASSERT_EQ(content.size(), contentSize) << "attempt " << attempt;
        EXPECT_TRUE(content == version(0) || content == version(1)) << "attempt " << attempt;
    }
    // What the kills left behind is only temporaries, which the sweep takes.
    runTask(storage_->clearStaleTempFiles());
    EXPECT_EQ(treeOf(documents() + "/DEPT/2024/MARCO"), QStringList{"NAME.pdf"});
}

} // namespace
} // namespace paginor::test
