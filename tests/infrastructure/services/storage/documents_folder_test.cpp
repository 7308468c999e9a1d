/*
 * Exercises the move of a legacy TVLScan folder to the documents folder under a home directory,
 * both through the storage service and by calling DocumentsFolder::ensure directly. The direct
 * calls pass failingRename, so the files have to be copied instead. fillLegacy builds the source
 * tree, and the migration tests take a treeOf snapshot of it before the move, since a successful
 * move removes the source. The failed copy test also lowers the thread's capabilities, because
 * file modes alone don't stop a privileged process.
 */
#include "infrastructure/services/storage/documents_folder.h"

#include "domain/repositories/file_system_exception.h"
#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace paginor::test {
namespace {

// Takes away this thread's power to read past file permissions (tests may run as root), so an
// unreadable file really is unreadable; given back at the end of the scope.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        // Version 3 spreads the capability bits over two 32-bit structs, hence the arrays of two;
        // pid 0 means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // The two capabilities are numbers 1 and 2, so both bits lie in the first struct. Only the
        // effective set is cleared: the permitted set stays, and that lets the destructor raise
        // them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        // After a failed capget saved_ may still be all zeros, and applying it would drop every
        // capability instead of restoring them.
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

int failingRename(const QString &, const QString &)
{
    // The error is handed back as the return value, not through errno. EXDEV is what a rename
    // across file systems gives.
    return EXDEV;
}

class DocumentsFolderTest : public StorageTest
{
protected:
    QString legacy() const { return home() + QStringLiteral("/TVLScan"); }
    QString staging() const { return home() + QStringLiteral("/.Paginor.partial"); }

    void fillLegacy()
    {
        // A fixed time in the past, so a copy that got the current time instead would be noticed.
        writeFile(legacy() + QStringLiteral("/DEPT/2024/MARCO/a.pdf"), "first",
                  QDateTime::fromSecsSinceEpoch(1'700'000'000));
        writeFile(legacy() + QStringLiteral("/DEPT/2024/MARCO/a.meta.json"), "{}");
        writeFile(legacy() + QStringLiteral("/DEPT/2023/ABRIL/b.pdf"), "second");
        // The target is relative to DEPT, so the link still resolves after the tree has moved; an
        // absolute one would point into the removed folder.
        ASSERT_TRUE(QFile::link(QStringLiteral("2024/MARCO/a.pdf"), legacy() + QStringLiteral("/DEPT/latest.pdf")));
    }
};

TEST_F(DocumentsFolderTest, CreatesTheFolderOnceAndLeavesBothWhenBothExist)
{
    EXPECT_EQ(runTask(storage_->getDocumentsPath()), documents());
    EXPECT_TRUE(QFileInfo(documents()).isDir());
    writeFile(documents() + QStringLiteral("/keep.txt"));
    EXPECT_EQ(runTask(storage_->getDocumentsPath()), documents());
    EXPECT_EQ(treeOf(documents()), QStringList{QStringLiteral("keep.txt")});

    fillLegacy();
    const QStringList legacyTree = treeOf(legacy());
    runTask(storage_->getDocumentsPath());
    EXPECT_EQ(treeOf(legacy()), legacyTree);
    EXPECT_EQ(treeOf(documents()), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(DocumentsFolderTest, MovesTheLegacyFolderByRenaming)
{
    fillLegacy();
    const QStringList legacyTree = treeOf(legacy());
    EXPECT_EQ(runTask(storage_->getDocumentsPath()), documents());
    EXPECT_FALSE(exists(legacy()));
    EXPECT_EQ(treeOf(documents()), legacyTree);
}

TEST_F(DocumentsFolderTest, CopiesWhenTheRenameFailsKeepingTimesAndLinks)
{
    fillLegacy();
    const QStringList legacyTree = treeOf(legacy());
    EXPECT_EQ(DocumentsFolder::ensure(home(), failingRename), documents());
    EXPECT_FALSE(exists(legacy()));
    EXPECT_FALSE(exists(staging()));
    EXPECT_EQ(treeOf(documents()), legacyTree);
    const QString copied = documents() + QStringLiteral("/DEPT/2024/MARCO/a.pdf");
    EXPECT_EQ(readFile(copied), "first");
    EXPECT_EQ(QFileInfo(copied).lastModified().toSecsSinceEpoch(), 1'700'000'000);
    const QFileInfo link(documents() + QStringLiteral("/DEPT/latest.pdf"));
    // Both checks are needed: a copy that replaced the link by a plain file would still read
    // "first".
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(readFile(link.filePath()), "first");
}

TEST_F(DocumentsFolderTest, AFailedCopyLeavesTheLegacyFolderWholeAndIsRetried)
{
    fillLegacy();
    const QString unreadable = legacy() + QStringLiteral("/DEPT/2023/ABRIL/b.pdf");
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    const QStringList legacyTree = treeOf(legacy());
    {
        WithoutPermissionOverride unprivileged;
        try {
            DocumentsFolder::ensure(home(), failingRename);
            FAIL() << "the copy of an unreadable file succeeded";
        } catch (const FileSystemException &error) {
            EXPECT_EQ(error.osErrorCode(), EACCES);
        }
    }
    EXPECT_FALSE(exists(documents()));
    EXPECT_FALSE(exists(staging()));
    EXPECT_EQ(treeOf(legacy()), legacyTree);

    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(DocumentsFolder::ensure(home(), failingRename), documents());
    EXPECT_FALSE(exists(legacy()));
    EXPECT_EQ(treeOf(documents()), legacyTree);
    EXPECT_EQ(readFile(documents() + QStringLiteral("/DEPT/2023/ABRIL/b.pdf")), "second");
}

TEST_F(DocumentsFolderTest, ALeftoverStagingFolderIsReplacedByAFreshCopy)
{
    fillLegacy();
    // stale.pdf exists only in the staging folder, so merging into the leftovers would show it in
    // the final tree.
    writeFile(staging() + QStringLiteral("/DEPT/2024/MARCO/stale.pdf"));
    const QStringList legacyTree = treeOf(legacy());
    DocumentsFolder::ensure(home(), failingRename);
    EXPECT_EQ(treeOf(documents()), legacyTree);
    EXPECT_FALSE(exists(staging()));
}

} // namespace
} // namespace paginor::test
