#include "infrastructure/services/storage/storage_service.h"

#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

// A kill at every rename and delete of a Piedade batch save: after the next start the month
// folder holds the whole batch or nothing of it, and a batch that is gone saves again.

namespace paginor::test {
namespace {

const char *const batchHomeVariable = "PAGINOR_BATCH_CHILD_HOME";
const QString batchFolder = QStringLiteral("PIEDADE/2024/MARCO");
const QStringList batchNames = {"000001_env_frente_MARCO_2024.pdf", "000002_recibo_MARCO_2024.jpg",
                                "000003_c1_MARCO_2024.jpg", "000004_DT_MARCO_2024.pdf"};

QList<PiedadeFileOutput> batch()
{
    QList<PiedadeFileOutput> outputs;
    for (const QString &name : batchNames) {
        outputs.append({name, [name]() -> QCoro::Task<QByteArray> { co_return name.toUtf8(); }});
    }
    return outputs;
}

QStringList save(StorageService &storage)
{
    return runTask(storage.savePiedadeFiles(batchFolder, batch(), [] { return true; }));
}

// Runs only as the child of the test below: saves the batch, killed by the preloaded library
// after the step the parent chose.
TEST(StorageBatchCrashChild, SavesTheBatchUntilKilled)
{
    const QString home = qEnvironmentVariable(batchHomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    PreferencesService preferences(home + "/settings.ini");
    RecordingBackupExclusion backup;
    StorageService storage(preferences, backup, linuxLocator(home));
    save(storage);
}

TEST_F(StorageTest, AKillAtEveryStepOfABatchSaveLeavesTheWholeBatchOrNone)
{
    const QString month = documents() + "/" + batchFolder;
    QStringList whole = batchNames;
    whole.sort();
    int kills = 0;
    bool noneSeen = false;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 50) << "the child never finished";
        QDir(documents()).removeRecursively();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(batchHomeVariable, home());
        const bool finished =
            runKilledAtStep(environment, "StorageBatchCrashChild.SavesTheBatchUntilKilled", documents() + "/", step);
        kills += finished ? 0 : 1;

        runTask(storage_->clearStaleTempFiles()); // what the next start does
        const QStringList left = treeOf(month);
        if (left.isEmpty()) {
            noneSeen = true;
            // Nothing of the batch stays in the way of saving it again.
            EXPECT_EQ(save(*storage_).size(), batchNames.size());
            EXPECT_EQ(treeOf(month), whole);
        } else {
            EXPECT_EQ(left, whole);
        }
        for (const QString &name : batchNames)
            EXPECT_EQ(readFile(month + "/" + name), name.toUtf8());
        if (finished)
            break;
    }
    // The record's rename, the four renames and the record's removal were each a kill point.
    EXPECT_GE(kills, 6);
    EXPECT_TRUE(noneSeen);
}

} // namespace
} // namespace paginor::test
