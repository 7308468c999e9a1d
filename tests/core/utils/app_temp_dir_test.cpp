/*
 * Checks that AppTempDir::path() gives one folder per user id, open to its owner only, and throws
 * when something else holds that name. Both tests work on the same real path, so each has to cope
 * with what an earlier one left there.
 */
#include "core/utils/app_temp_dir.h"

#include "domain/repositories/file_system_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
    // lstat does not follow a link, so a link could not pass for the folder it points to.
    struct stat info {};
    EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST(AppTempDir, CreatesAPrivateFolderOnceAndKeepsItPrivate)
{
    const QString path = AppTempDir::path();
    EXPECT_EQ(path, expectedPath());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(modeOf(path), mode_t(0700));

    QFile marker(path + "/marker");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // Opening the mode by hand shows that the next call restores 0700, while the marker shows that
    // it keeps the folder's content.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0777), 0);

    EXPECT_EQ(AppTempDir::path(), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));
    EXPECT_TRUE(QFile::exists(path + "/marker"));
}

TEST(AppTempDir, RefusesALinkOrAFileInItsPlace)
{
    const QString path = expectedPath();
    const QString elsewhere = QDir::tempPath() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    // The link below can only be made once this name is free.
    QDir(path).removeRecursively();

    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_THROW(AppTempDir::path(), FileSystemException);
    // This removes the link itself, not its target, and frees the name for a plain file.
    ASSERT_TRUE(QFile::remove(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(AppTempDir::path(), FileSystemException);
    // The linked folder was left as it was.
    EXPECT_EQ(modeOf(elsewhere), mode_t(0755));
}

} // namespace
} // namespace paginor
