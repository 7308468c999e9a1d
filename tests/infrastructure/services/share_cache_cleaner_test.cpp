/*
 * Checks that clearing the share cache removes the staging folder and nothing else. The fixture
 * lays out a temporary folder with a neighbouring file and a separate folder outside it; after
 * clearing, each test confirms that these files are still there. The cleaner learns its temporary
 * folder from a function, which lets the last test supply unusable ones.
 */
#include "infrastructure/services/share_cache_cleaner.h"

#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

using test::runTask;

class ShareCacheCleanerTest : public testing::Test
{
protected:
    // A temporary folder of its own and, beside it, files that must survive.
    QString temp = test::sandboxRoot() + QStringLiteral("/share-temp");
    // Built from temp, so it must be declared after it. SetUp() does not create it; a test that
    // needs it does.
    QString staging = temp + QLatin1Char('/') + ShareCacheCleaner::stagingFolderName();
    QString outside = test::sandboxRoot() + QStringLiteral("/outside");

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(temp));
        ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/folder")));
        write(outside + QStringLiteral("/folder/kept.pdf"));
        write(outside + QStringLiteral("/kept.txt"));
        write(temp + QStringLiteral("/neighbour.tmp"));
    }

    static void write(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    ShareCacheCleaner cleaner() const
    {
        return ShareCacheCleaner([folder = temp] { return folder; });
    }

    void expectOutsideIntact() const
    {
        EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/folder/kept.pdf")));
        EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/kept.txt")));
        EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/neighbour.tmp")));
    }
};

TEST_F(ShareCacheCleanerTest, DeletesTheStagingFolderButNotWhatItsLinksPointTo)
{
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/a/b")));
    write(staging + QStringLiteral("/F.pdf"));
    write(staging + QStringLiteral("/a/b/G.pdf"));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/folder"), staging + QStringLiteral("/a/to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/kept.txt"), staging + QStringLiteral("/to-file")));
    // A link to nothing counts as missing when its target is looked up, yet it must still go, or
    // the folder could not be removed.
    ASSERT_TRUE(QFile::link(staging + QStringLiteral("/nowhere"), staging + QStringLiteral("/dangling")));

    runTask(cleaner().clear());

    EXPECT_FALSE(QFileInfo::exists(staging));
    expectOutsideIntact();
}

TEST_F(ShareCacheCleanerTest, AStagingNameThatIsALinkLosesOnlyTheLink)
{
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/folder"), staging));

    // Takes the route through bound(), whose result is called to get the task.
    runTask(cleaner().bound()());

    // exists() follows links, so a leftover broken link would look absent; only isSymLink() sees
    // the link itself.
    EXPECT_FALSE(QFileInfo(staging).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(staging));
    expectOutsideIntact();
}

TEST_F(ShareCacheCleanerTest, NothingToDoOrNoFolderIsNoFailure)
{
    runTask(cleaner().clear()); // no staging folder
    // An empty path, a throwing function, a missing folder and an empty argument must all pass
    // quietly: an exception escaping from clear() would fail the test.
    runTask(ShareCacheCleaner([] { return QString(); }).clear());
    runTask(ShareCacheCleaner([]() -> QString { throw std::runtime_error("no temp"); }).clear());
    runTask(ShareCacheCleaner([] { return QStringLiteral("/nonexistent/paginor"); }).clear());
    runTask(ShareCacheCleaner({}).clear());
    expectOutsideIntact();
}

} // namespace
} // namespace paginor
