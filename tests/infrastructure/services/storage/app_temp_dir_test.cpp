#include "infrastructure/services/storage/app_temp_dir.h"

#include "domain/repositories/file_system_exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paginor {
namespace {

QString expectedPath()
{
    return QDir::tempPath() + "/paginor-" + QString::number(getuid());
}

mode_t modeOf(const QString &path)
{
    struct stat info
    { };
    EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST(AppTempDir, CreatesAPrivateFolderOnceAndKeepsItPrivate)
{
    const QString path = AppTempDir::root();
    EXPECT_EQ(path, expectedPath());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(modeOf(path), mode_t(0700));

    QFile marker(path + "/marker");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0777), 0);

    EXPECT_EQ(AppTempDir::root(), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));
    EXPECT_TRUE(QFile::exists(path + "/marker"));
}

TEST(AppTempDir, RefusesALinkOrAFileInItsPlace)
{
    const QString path = expectedPath();
    const QString elsewhere = QDir::tempPath() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    QDir(path).removeRecursively();

    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_THROW(AppTempDir::root(), FileSystemException);
    EXPECT_THROW(AppTempDir::path(), FileSystemException);
    ASSERT_TRUE(QFile::remove(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(AppTempDir::root(), FileSystemException);
    // The linked folder was left as it was.
    EXPECT_EQ(modeOf(elsewhere), mode_t(0755));
}

// Whatever an earlier case left in the private folder's place goes.
void freshPrivateFolder()
{
    QFile::remove(expectedPath());
    QDir(expectedPath()).removeRecursively();
}

TEST(AppTempDir, EachRunWorksInAFolderOfItsOwn)
{
    freshPrivateFolder();
    const QString run = AppTempDir::path();
    EXPECT_EQ(QFileInfo(run).absolutePath(), expectedPath());
    EXPECT_TRUE(QFileInfo(run).fileName().startsWith("run-"));
    EXPECT_EQ(AppTempDir::path(), run);
    EXPECT_TRUE(AppTempDir::isRunLock(run + "/lock"));
    EXPECT_FALSE(AppTempDir::isRunLock(run + "/page.jpg"));

    // Removed under the running program: made again, still locked against the sweep.
    ASSERT_TRUE(QDir(run).removeRecursively());
    const QString again = AppTempDir::path();
    EXPECT_TRUE(QFileInfo(again).isDir());
    EXPECT_EQ(AppTempDir::clearEarlierRuns(), 0);
    EXPECT_TRUE(QFileInfo(again).isDir());
}

const char *const childTempVariable = "PAGINOR_TEMP_CHILD_TMPDIR";

// Tells the parent the child is ready, with what it made: the file appears whole, under its
// name only once written, so a parent that finds it never reads it half written.
bool markReady(const QString &temp, const QByteArray &what)
{
    const QString ready = temp + "/ready-" + QString::number(QCoreApplication::applicationPid());
    QFile file(ready + ".part");
    if (!file.open(QIODevice::WriteOnly) || file.write(what) != what.size())
        return false;
    file.close();
    return QFile::rename(ready + ".part", ready);
}

// Runs only as a child of the test below: a run that works in its folder until it is killed.
TEST(AppTempDirChild, WorksUntilKilled)
{
    const QString temp = qEnvironmentVariable(childTempVariable);
    if (temp.isEmpty())
        GTEST_SKIP() << "runs only as the child of the sweep test";
    qputenv("TMPDIR", QFile::encodeName(temp));
    const QString run = AppTempDir::path();
    QFile page(run + "/pdf_render_1/page.jpg");
    ASSERT_TRUE(QDir().mkpath(run + "/pdf_render_1"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("page");
    page.close();
    ASSERT_TRUE(markReady(temp, QFile::encodeName(run)));
    for (;;)
        QThread::sleep(1);
}

struct ChildRun
{
    std::unique_ptr<QProcess> process;
    QString folder;
};

// This test program as a child that runs only `test`, sharing this one's temporary folder.
std::unique_ptr<QProcess> startChild(const QString &test, const QStringList &variables = {})
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childTempVariable, QDir::tempPath());
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->setStandardOutputFile(QProcess::nullDevice());
    child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    EXPECT_TRUE(child->waitForStarted());
    return child;
}

// A child run of `test` and the folder it wrote down once ready.
ChildRun startRun(const QString &test = "AppTempDirChild.WorksUntilKilled", const QStringList &variables = {})
{
    ChildRun child{startChild(test, variables), {}};
    const QString ready = QDir::tempPath() + "/ready-" + QString::number(child.process->processId());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(ready) && waited.elapsed() < 60'000 && child.process->state() == QProcess::Running)
        QThread::msleep(10);
    QFile file(ready);
    if (file.open(QIODevice::ReadOnly))
        child.folder = QFile::decodeName(file.readAll());
    EXPECT_FALSE(child.folder.isEmpty()) << "the child never made its run folder";
    return child;
}

TEST(AppTempDir, TheStartSweepRemovesOnlyWhatDeadRunsLeft)
{
    freshPrivateFolder();
    ChildRun killed = startRun();
    ChildRun living = startRun();
    ASSERT_FALSE(killed.folder.isEmpty());
    ASSERT_FALSE(living.folder.isEmpty());
    killed.process->kill(); // SIGKILL: no clean-up of any kind
    ASSERT_TRUE(killed.process->waitForFinished());

    // What a killed run may hold besides its pages: a link out of the private folder.
    const QString outside = QDir::tempPath() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile kept(outside + "/kept.jpg");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_TRUE(QFile::link(outside, killed.folder + "/link"));
    // Not a run folder: left by an older program or anyone; the sweep does not judge it.
    ASSERT_TRUE(QDir().mkpath(expectedPath() + "/pdf_render_old"));
    const QString own = AppTempDir::path();

    EXPECT_EQ(AppTempDir::clearEarlierRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(killed.folder));
    EXPECT_TRUE(QFileInfo::exists(outside + "/kept.jpg"));
    EXPECT_TRUE(QFileInfo::exists(living.folder + "/pdf_render_1/page.jpg"));
    EXPECT_TRUE(QFileInfo::exists(living.folder + "/lock"));
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_TRUE(QFileInfo(expectedPath() + "/pdf_render_old").isDir());

    // Once the second run has died too, the next start takes its folder.
    living.process->kill();
    ASSERT_TRUE(living.process->waitForFinished());
    EXPECT_EQ(AppTempDir::clearEarlierRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(living.folder));
    EXPECT_TRUE(QFileInfo(own).isDir());
}

// Runs only as a child of the test below: a run that starts making its folder and is killed
// (by the preloaded library) just before it names it "run-".
TEST(AppTempDirChild, MakesItsFolderUntilKilled)
{
    const QString temp = qEnvironmentVariable(childTempVariable);
    if (temp.isEmpty() || !qEnvironmentVariableIsSet("PAGINOR_KILL_BEFORE"))
        GTEST_SKIP() << "runs only as the child of the sweep test";
    qputenv("TMPDIR", QFile::encodeName(temp));
    AppTempDir::path();
    ADD_FAILURE() << "the child named its run folder";
}

// Runs only as a child of the test below: a run in the moment between making its "new-" folder
// and naming it, held there until it is killed.
TEST(AppTempDirChild, HoldsANewFolderUntilKilled)
{
    const QString temp = qEnvironmentVariable(childTempVariable);
    if (temp.isEmpty() || !qEnvironmentVariableIsSet("PAGINOR_TEMP_CHILD_HOLDS_NEW"))
        GTEST_SKIP() << "runs only as the child of the sweep test";
    qputenv("TMPDIR", QFile::encodeName(temp));
    QByteArray pattern = QFile::encodeName(AppTempDir::root() + "/new-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const int fd = open((pattern + "/lock").constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(markReady(temp, pattern));
    for (;;)
        QThread::sleep(1);
}

QStringList newFolders()
{
    return QDir(expectedPath()).entryList({"new-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(AppTempDir, ANewFolderLeftByAKilledStartIsSweptAndALivingOneKept)
{
    freshPrivateFolder();
    const std::unique_ptr<QProcess> killed =
        startChild("AppTempDirChild.MakesItsFolderUntilKilled",
                   {"PAGINOR_KILL_BEFORE=rename:run-*", QString("LD_PRELOAD=") + PAGINOR_KILL_AFTER_FILE_CALL,
                    "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0"});
    ASSERT_TRUE(killed->waitForFinished(60'000));
    ASSERT_EQ(killed->exitStatus(), QProcess::CrashExit) << "the kill point was never reached";
    const QStringList left = newFolders();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(expectedPath() + "/" + left.first() + "/lock"));

    // A start that is making its folder at this moment keeps it.
    ChildRun making = startRun("AppTempDirChild.HoldsANewFolderUntilKilled", {"PAGINOR_TEMP_CHILD_HOLDS_NEW=1"});
    ASSERT_FALSE(making.folder.isEmpty());

    EXPECT_EQ(AppTempDir::clearEarlierRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(expectedPath() + "/" + left.first()));
    EXPECT_TRUE(QFileInfo::exists(making.folder + "/lock"));
    EXPECT_TRUE(AppTempDir::isRunLock(making.folder + "/lock"));

    making.process->kill();
    ASSERT_TRUE(making.process->waitForFinished());
    EXPECT_EQ(AppTempDir::clearEarlierRuns(), 1);
    EXPECT_EQ(newFolders(), QStringList{});
}

// Runs only as a child of the test below: a run that ends in order while a Piedade session's
// photo lies in its folder.
TEST(AppTempDirChild, EndsInOrder)
{
    const QString temp = qEnvironmentVariable(childTempVariable);
    if (temp.isEmpty())
        GTEST_SKIP() << "runs only as the child of the orderly-end test";
    qputenv("TMPDIR", QFile::encodeName(temp));
    const QString run = AppTempDir::path();
    ASSERT_TRUE(QDir().mkpath(run + "/paginor_piedade"));
    QFile photo(run + "/paginor_piedade/orig_1.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("a charity document");
    photo.close();
    ASSERT_TRUE(markReady(temp, QFile::encodeName(run)));

    AppTempDir::removeRunFolder();
    // Nothing late makes the folder again.
    EXPECT_THROW(AppTempDir::path(), FileSystemException);
}

// The private folder goes with the last run that ends in order, and stays while a run (of
// another home) still works in it.
TEST(AppTempDir, AnOrderlyEndRemovesTheRunsFolder)
{
    for (const bool besideAnother : {false, true}) {
        SCOPED_TRACE(besideAnother ? "beside another run" : "alone");
        freshPrivateFolder();
        ChildRun other;
        if (besideAnother)
            other = startRun();
        ChildRun child = startRun("AppTempDirChild.EndsInOrder");
        ASSERT_TRUE(child.process->waitForFinished(60'000));
        EXPECT_EQ(child.process->exitCode(), 0);
        EXPECT_FALSE(child.folder.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(child.folder));
        EXPECT_EQ(QFileInfo(expectedPath()).isDir(), besideAnother);
        if (besideAnother) {
            EXPECT_TRUE(QFileInfo::exists(other.folder + "/pdf_render_1/page.jpg"));
            other.process->kill();
            other.process->waitForFinished();
        }
    }
}

} // namespace
} // namespace paginor
