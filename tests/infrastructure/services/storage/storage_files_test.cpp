/*
 * Runs the StorageFiles helpers on real files in a temporary directory that is created for each
 * test and removed with the fixture. Creation reports a taken name by returning false and throws
 * on a missing parent folder, atomic writing goes through a temporary name, and quiet removal
 * accepts missing paths. Links are set up in several places to show that writes and removals act
 * on the link itself and leave its target alone.
 */
#include "infrastructure/services/storage/storage_files.h"

#include "domain/repositories/file_system_exception.h"
#include "storage_test_support.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace paginor::test {
namespace {

class StorageFilesTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }

    // QTemporaryDir replaces the XXXXXX with a unique suffix. Creation can fail, so the tests
    // assert isValid() before they build any path from it.
    QTemporaryDir dir_{sandboxRoot() + QStringLiteral("/files-XXXXXX")};
};

TEST_F(StorageFilesTest, CreateNewWritesOnlyWhereNothingIsYet)
{
    ASSERT_TRUE(dir_.isValid());
    EXPECT_TRUE(StorageFiles::createNew(path("a.jpg"), "fresh", 0600));
    EXPECT_EQ(readFile(path("a.jpg")), "fresh");
    // Masked to the group and other bits, since permissions() also reports the owner's.
    EXPECT_EQ(QFileInfo(path("a.jpg")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A taken name, a link included (dangling or not), is left as it was.
    EXPECT_FALSE(StorageFiles::createNew(path("a.jpg"), "second"));
    EXPECT_EQ(readFile(path("a.jpg")), "fresh");
    writeFile(path("target"), "kept");
    ASSERT_TRUE(QFile::link(path("target"), path("link.jpg")));
    // The target doesn't exist, so a write that followed the link would create it; the check on
    // "nowhere" below would catch that.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.jpg")));
    EXPECT_FALSE(StorageFiles::createNew(path("link.jpg"), "through"));
    EXPECT_FALSE(StorageFiles::createNew(path("dangling.jpg"), "through"));
    EXPECT_EQ(readFile(path("target")), "kept");
    EXPECT_FALSE(exists(path("nowhere")));

    // Any other failure is thrown with its errno.
    try {
        (void)StorageFiles::createNew(path("missing/b.jpg"), "x");
        FAIL() << "no failure";
    } catch (const FileSystemException &error) {
        EXPECT_EQ(error.osErrorCode(), ENOENT);
    }
}

TEST_F(StorageFilesTest, AtomicWriteReplacesALeftoverTemporaryWithoutFollowingIt)
{
    ASSERT_TRUE(dir_.isValid());
    writeFile(path("session.json"), "old");
    writeFile(path("outside"), "untouched");
    // Opening the temporary name for writing would follow this link and overwrite "outside" with
    // the new content.
    ASSERT_TRUE(QFile::link(path("outside"), path("session.json.tmp")));

    StorageFiles::writeAtomically(path("session.json"), path("session.json.tmp"), "new");

    EXPECT_EQ(readFile(path("session.json")), "new");
    EXPECT_EQ(readFile(path("outside")), "untouched");
    EXPECT_FALSE(exists(path("session.json.tmp")));
}

TEST_F(StorageFilesTest, QuietRemovalTakesLinksAwayNeverWhatTheyPointTo)
{
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(path("outside/inner")));
    writeFile(path("outside/inner/kept"), "kept");
    writeFile(path("target"), "kept");
    ASSERT_TRUE(QDir().mkpath(path("leftovers/sub")));
    writeFile(path("leftovers/page.jpg"), "x");
    writeFile(path("leftovers/sub/page.jpg"), "x");
    // A recursive removal that entered this link would delete outside/inner/kept.
    ASSERT_TRUE(QFile::link(path("outside"), path("leftovers/folder-link")));
    ASSERT_TRUE(QFile::link(path("target"), path("leftovers/file-link")));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("leftovers/dangling")));
    ASSERT_TRUE(QFile::link(path("outside"), path("top-link")));

    StorageFiles::removeQuietly(path("leftovers"));
    StorageFiles::removeQuietly(path("top-link"));
    StorageFiles::removeQuietly(path("missing"));

    EXPECT_FALSE(exists(path("leftovers")));
    // isSymLink looks at the entry itself, so it would still be true if the link had stayed.
    EXPECT_FALSE(QFileInfo(path("top-link")).isSymLink());
    EXPECT_EQ(readFile(path("outside/inner/kept")), "kept");
    EXPECT_EQ(readFile(path("target")), "kept");
}

TEST_F(StorageFilesTest, QuietRemovalInTheBackgroundTakesEveryPath)
{
    ASSERT_TRUE(dir_.isValid());
    writeFile(path("a.jpg"), "x");
    ASSERT_TRUE(QDir().mkpath(path("folder/sub")));
    writeFile(path("folder/sub/b.jpg"), "x");

    // The missing path stands in the middle, so stopping at it would leave the folder behind.
    runTask(StorageFiles::removeQuietlyInBackground({path("a.jpg"), path("missing"), path("folder")}));

    EXPECT_FALSE(exists(path("a.jpg")));
    EXPECT_FALSE(exists(path("folder")));
}

} // namespace
} // namespace paginor::test
