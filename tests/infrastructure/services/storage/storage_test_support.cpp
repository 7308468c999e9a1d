/*
 * Gives the storage tests their sandbox: a throwaway home folder, a second folder outside it and
 * small file helpers. SetUp builds the preferences first, then the storage service, which is
 * handed a reference to them and to the recording fake. The temporary folders are deleted with
 * their QTemporaryDir objects.
 */
#include "storage_test_support.h"

#include "domain/repositories/backup_exclusion_exception.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace paginor::test {

QCoro::Task<void> RecordingBackupExclusion::exclude(QString folderPath)
{
    // Recorded before the throw, so a refused request can still be checked.
    excluded.append(folderPath);
    if (fail)
        throw BackupExclusionException();
    co_return;
}

void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure noted.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    ASSERT_TRUE(file.flush()); // a later flush would set the time again
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give empty bytes; use exists() to tell them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool exists(const QString &path)
{
    // QFileInfo::exists() follows links, so a dangling link counts only through isSymLink().
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QStringList treeOf(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(folder).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

void StorageTest::SetUp()
{
    homeDir_ = std::make_unique<QTemporaryDir>(sandboxRoot() + QStringLiteral("/home-XXXXXX"));
    ASSERT_TRUE(homeDir_->isValid());
    preferences_ = std::make_unique<PreferencesService>(home() + QStringLiteral("/settings.ini"));
    storage_ = std::make_unique<StorageService>(*preferences_, backup_, linuxLocator(home()));
}

QString StorageTest::outsideFolder()
{
    // A second call deletes the folder of the first.
    outsideDir_ = std::make_unique<QTemporaryDir>(sandboxRoot() + QStringLiteral("/outside-XXXXXX"));
    return outsideDir_->path();
}

} // namespace paginor::test
