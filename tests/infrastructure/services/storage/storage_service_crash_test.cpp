#include "infrastructure/services/storage/storage_service.h"

#include "domain/entities/pdf_metadata.h"
#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace paginor::test {
namespace {

const char *const childHomeVariable = "PAGINOR_CRASH_CHILD_HOME";
const char *const childStepVariable = "PAGINOR_CRASH_CHILD_STEP";
const char *const folder = "DEPT/2024/MARCO";
constexpr int contentSize = 4 << 20;

// Two full versions of a filed document: the PDF's bytes say which one it is, and so do its
// side file's page qualities (one page for the first version, two for the second) and texts.
QByteArray version(int which)
{
    return QByteArray(contentSize, which == 0 ? 'A' : 'B');
}

OrderedJson sideFileOf(int which)
{
    PdfMetadata metadata;
    metadata.hasCover = false;
    metadata.qualities = which == 0 ? QList<int>{95} : QList<int>{90, 85};
    metadata.pagesText = which == 0 ? QStringList{"versão A"} : QStringList{"versão B, página 1", "versão B, página 2"};
    metadata.isLegacy = false;
    return metadata.toJson();
}

QString pdfIn(const QString &home)
{
    return home + "/Paginor/" + folder + "/NAME.pdf";
}

// Files one version as the generator does: the PDF and its side file under temporary names,
// then the commit of a set of one (no replace for a new name).
void file(StorageService &storage, const QString &home, int which)
{
    const QString finalPath = pdfIn(home);
    const bool isNew = !QFile::exists(finalPath);
    const QString temporary = runTask(storage.savePdf(folder, "NAME.pdf.tmp", version(which)));
    runTask(storage.savePdfMetadata(temporary, sideFileOf(which)));
    const PdfSetPart part{temporary, finalPath, isNew ? PdfCommitMode::noReplace : PdfCommitMode::replace};
    runTask(storage.commitPdfSet({part}, {}));
}

// Which version the PDF at the final name is, and which its side file describes (-1: none or
// neither); a side file that mixes the two versions counts as neither.
struct FiledPair
{
    int pdf = -1;
    int sideFile = -1;
};

FiledPair filedPair(const QString &home)
{
    FiledPair pair;
    const QByteArray content = readFile(pdfIn(home));
    for (int which : {0, 1}) {
        if (content == version(which))
            pair.pdf = which;
    }
    const QJsonObject side =
        QJsonDocument::fromJson(readFile(home + "/Paginor/" + folder + "/NAME.meta.json")).object();
    for (int which : {0, 1}) {
        if (side == QJsonDocument::fromJson(sideFileOf(which).toJson()).object())
            pair.sideFile = which;
    }
    return pair;
}

class ChildStorage
{
public:
    explicit ChildStorage(const QString &home)
        : preferences_(home + "/settings.ini")
        , storage_(preferences_, backup_, linuxLocator(home))
    { }
    StorageService &storage() { return storage_; }

private:
    PreferencesService preferences_;
    RecordingBackupExclusion backup_;
    StorageService storage_;
};

// Runs only as the child of the test below: files the two versions in turn, over and over,
// until it is killed.
TEST(StorageCrashChild, FilesUntilKilled)
{
    const QString home = qEnvironmentVariable(childHomeVariable);
    if (home.isEmpty() || qEnvironmentVariableIsSet(childStepVariable))
        GTEST_SKIP() << "runs only as the child of the kill test";
    ChildStorage child(home);
    for (int round = 0;; ++round) {
        file(child.storage(), home, round % 2);
        if (round == 0)
            writeFile(home + "/ready");
    }
}

// Runs only as the child of the exact-kill test: one step on the second version, killed by
// the preloaded library at the point the parent chose.
TEST(StorageCrashChild, TakesOneStepUntilKilled)
{
    const QString home = qEnvironmentVariable(childHomeVariable);
    const QString step = qEnvironmentVariable(childStepVariable);
    if (home.isEmpty() || step.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    ChildStorage child(home);
    if (step == "file") {
        file(child.storage(), home, 1);
    } else {
        // The generator's clean-up of a write it gave up before the commit.
        const QString temporary = runTask(child.storage().savePdf(folder, "NAME.pdf.tmp", version(1)));
        runTask(child.storage().savePdfMetadata(temporary, sideFileOf(1)));
        runTask(child.storage().deleteFile(temporary));
    }
}

QProcessEnvironment childEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childHomeVariable, home);
    return environment;
}

TEST_F(StorageTest, AKillWhileFilingLeavesTheOldOrTheNewPairWhole)
{
    for (int attempt = 0; attempt < 6; ++attempt) {
        QFile::remove(home() + "/ready");
        QProcess child;
        child.setProcessEnvironment(childEnvironment(home()));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StorageCrashChild.FilesUntilKilled"});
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

        runTask(storage_->clearStaleTempFiles()); // what the next start does
        const FiledPair pair = filedPair(home());
        EXPECT_NE(pair.pdf, -1) << "attempt " << attempt;
        EXPECT_EQ(pair.sideFile, pair.pdf) << "attempt " << attempt;
        EXPECT_EQ(treeOf(documents() + "/" + folder), (QStringList{"NAME.meta.json", "NAME.pdf"}))
            << "attempt " << attempt;
    }
}

TEST_F(StorageTest, AKillAtEachRenameOrDeleteIsSettledAtTheNextStart)
{
    struct Case
    {
        const char *name;
        bool replacing; // the first version is filed before
        const char *step; // what the child does: "file" the second version, or "abandon" it
        const char *killAfter;
        int expected; // the version filed after the restart; -1: nothing
    };
    const Case cases[] = {
        {"new, after the PDF's rename", false, "file", "rename:NAME.pdf", -1},
        {"new, after the side file's rename", false, "file", "rename:NAME.meta.json", 1},
        {"replace, after the PDF's rename", true, "file", "rename:NAME.pdf", 0},
        {"replace, after the side file's rename", true, "file", "rename:NAME.meta.json", 1},
        {"replace abandoned, after deleting the PDF's temporary", true, "abandon", "unlink:NAME.pdf.tmp", 0},
        {"replace abandoned, after deleting the pending side file", true, "abandon", "unlink:NAME.tmp.meta.json", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(documents()).removeRecursively();
        if (c.replacing)
            file(*storage_, home(), 0);

        QProcess child;
        QProcessEnvironment environment = childEnvironment(home());
        environment.insert(childStepVariable, c.step);
        environment.insert("PAGINOR_KILL_AFTER", c.killAfter);
        startKillableChild(child, environment, "StorageCrashChild.TakesOneStepUntilKilled");
        ASSERT_TRUE(child.waitForFinished(60'000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the kill point was never reached";

        runTask(storage_->clearStaleTempFiles()); // what the next start does
        const FiledPair pair = filedPair(home());
        EXPECT_EQ(pair.pdf, c.expected);
        EXPECT_EQ(pair.sideFile, c.expected);
        const QStringList filed = c.expected == -1 ? QStringList{} : QStringList{"NAME.meta.json", "NAME.pdf"};
        EXPECT_EQ(treeOf(documents() + "/" + folder), filed);
    }
}

} // namespace
} // namespace paginor::test
