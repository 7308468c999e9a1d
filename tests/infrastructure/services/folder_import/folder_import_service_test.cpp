/*
 * Runs the folder import service against real directory trees in the test sandbox and against
 * small lambda pickers. Each fixture test builds its tree below `root` with touch(), scans it, and
 * compares either the relative paths found or the kind of the FolderImportException thrown.
 * runTask() turns the service's coroutines into plain results. SetUp() empties `root` first,
 * because a leftover image would change the next test's result.
 */
#include "infrastructure/services/folder_import/folder_import_service.h"

#include "domain/repositories/folder_import_exception.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace paginor {
namespace {

using test::runTask;

class FolderImportServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = test::sandboxRoot() + "/chosen";
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root));
    }

    // Creates an empty file together with its parent folders, which QFile::open does not make by
    // itself. The absolute path is returned so that a test can also pass the file itself to a
    // scan.
    QString touch(const QString &relative) const
    {
        const QString path = root + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return path;
    }

    // The relative keys of a scan, for readable comparisons.
    QStringList scanKeys(const FolderImportService &service) const
    {
        QStringList keys;
        for (const QString &path : runTask(service.scan(root)).paths) {
            EXPECT_TRUE(QFileInfo(path).isAbsolute());
            keys.append(QDir(root).relativeFilePath(path));
        }
        return keys;
    }

    // Answers the kind of error a scan ends with. If the scan succeeds, the test is marked as
    // failed and `unavailable` is returned, a kind that no caller here expects, so the comparison
    // fails as well.
    FolderImportError failureOf(const FolderImportService &service, const QString &folder) const
    {
        try {
            runTask(service.scan(folder));
        } catch (const FolderImportException &error) {
            return error.kind();
        }
        ADD_FAILURE() << "the scan succeeded";
        return FolderImportError::unavailable;
    }

    QString root;
    FolderImportService images{false, false};
};

TEST_F(FolderImportServiceTest, CollectsImagesRecursivelyInNaturalOrder)
{
    // Numbers must be compared by value and letters without regard to case. A plain byte
    // comparison would put "a/10.jpg" before "a/2.jpeg" and "Scan 1.PNG" before both folders. The
    // last two names have no image extension and must be left out.
    for (const char *name : {"scan 2.jpg", "scan 10.jpg", "Scan 1.PNG", "b/1.jpg", "a/10.jpg", "a/2.jpeg",
                             "a/deep/er/3.png", "notes.txt", "noextension"}) {
        touch(name);
    }
    EXPECT_EQ(
        scanKeys(images),
        QStringList({"a/2.jpeg", "a/10.jpg", "a/deep/er/3.png", "b/1.jpg", "Scan 1.PNG", "scan 2.jpg", "scan 10.jpg"}));
}

TEST_F(FolderImportServiceTest, SkipsHiddenNamesSystemFoldersAndLinks)
{
    touch("keep.jpg");
    for (const char *name :
         {".DS_Store", ".hidden.jpg", ".git/objects/a.jpg", "$RECYCLE.BIN/a.jpg", "$Recycle.Bin/b.jpg",
          "System Volume Information/c.jpg", "system volume information/d.jpg", "outside/e.jpg"}) {
        touch(name);
    }
    // A link to a folder, a link to a file and a link back up to the chosen folder: none is
    // followed, so nothing is collected twice and the walk ends.
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/linked-folder"));
    ASSERT_TRUE(QFile::link(root + "/keep.jpg", root + "/linked.jpg"));
    ASSERT_TRUE(QFile::link(root, root + "/outside/loop"));

    EXPECT_EQ(scanKeys(images), QStringList({"keep.jpg", "outside/e.jpg"}));
}

TEST_F(FolderImportServiceTest, ExtensionsFollowTheHost)
{
    // The mixed upper and lower case shows that extensions match in either case. The first
    // constructor flag adds PDF and the second adds HEIC and HEIF.
    touch("a.jpg");
    touch("b.PDF");
    touch("c.HEIC");
    touch("d.heif");

    EXPECT_EQ(scanKeys(images), QStringList({"a.jpg"}));
    EXPECT_EQ(scanKeys(FolderImportService(true, false)), QStringList({"a.jpg", "b.PDF"}));
    EXPECT_EQ(scanKeys(FolderImportService(true, true)), QStringList({"a.jpg", "b.PDF", "c.HEIC", "d.heif"}));
    EXPECT_EQ(FolderImportService(true, true).allowedExtensions(),
              QStringList({"jpg", "jpeg", "png", "heic", "heif", "pdf"}));
}

TEST_F(FolderImportServiceTest, AtMostTwoHundredFilesOverAllSubFolders)
{
    // The remainder spreads the files as 67, 67 and 66 over three folders, so a limit counted per
    // folder would not be reached. Exactly 200 still pass; the file added below is the 201st.
    for (int i = 0; i < 200; ++i) {
        touch(QString("%1/%2.jpg").arg(i % 3).arg(i));
    }
    EXPECT_EQ(runTask(images.scan(root)).paths.size(), 200);

    touch("2/one-more.png");
    EXPECT_EQ(failureOf(images, root), FolderImportError::tooMany);
}

TEST_F(FolderImportServiceTest, EmptyAndUnreadableFolders)
{
    touch("only/folders/notes.txt");
    ASSERT_TRUE(QDir().mkpath(root + "/and/empty"));
    EXPECT_EQ(failureOf(images, root), FolderImportError::empty);
    EXPECT_EQ(failureOf(images, root + "/missing"), FolderImportError::unreadable);
    // touch() runs before the scan, so the chosen path exists but is a file. It stays in `root`
    // and is the one image expected by the checks that follow.
    EXPECT_EQ(failureOf(images, touch("a-file.jpg")), FolderImportError::unreadable);

    // An unreadable sub-folder is only missing from the result.
    touch("locked/inside.jpg");
    ASSERT_EQ(chmod(QFile::encodeName(root + "/locked").constData(), 0), 0);
    const bool locked = !QFileInfo(root + "/locked/inside.jpg").exists(); // not when run as root
    EXPECT_EQ(scanKeys(images),
              locked ? QStringList({"a-file.jpg"}) : QStringList({"a-file.jpg", "locked/inside.jpg"}));

    ASSERT_EQ(chmod(QFile::encodeName(root).constData(), 0), 0);
    if (locked) {
        EXPECT_EQ(failureOf(images, root), FolderImportError::unreadable);
    }
    // The root comes first: while it has no permissions, the path to "locked" below it cannot be
    // resolved. Both must be opened again so that the next SetUp() can remove the tree.
    chmod(QFile::encodeName(root).constData(), 0755);
    chmod(QFile::encodeName(root + "/locked").constData(), 0755);
}

TEST(FolderImportPick, AnswersTheChoiceOrFailsAsUnavailable)
{
    const FolderImportService chosen(false, false, []() -> QCoro::Task<std::optional<QString>> { co_return "/a/b"; });
    EXPECT_EQ(runTask(chosen.pickFolder()), std::optional<QString>("/a/b"));

    const FolderImportService cancelled(false, false,
                                        []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    EXPECT_EQ(runTask(cancelled.pickFolder()), std::nullopt);

    // This lambda has no co_return or co_await, so it is an ordinary function and throws as soon
    // as it is called, before any task exists. That error too must come out as a
    // FolderImportException. `missing` covers the case with no picker at all.
    const FolderImportService broken(
        false, false, []() -> QCoro::Task<std::optional<QString>> { throw std::runtime_error("no portal"); });
    const FolderImportService missing(false, false);
    for (const FolderImportService *service : {&broken, &missing}) {
        try {
            runTask(service->pickFolder());
            ADD_FAILURE() << "a folder was answered";
        } catch (const FolderImportException &error) {
            EXPECT_EQ(error.kind(), FolderImportError::unavailable);
            EXPECT_EQ(error.toString(), QString("FolderImportException(unavailable)"));
        }
    }
}

} // namespace
} // namespace paginor
