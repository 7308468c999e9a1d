#pragma once

#include "support/killable_child.h"
#include "support/sandbox_locator.h"

#include "domain/repositories/backup_exclusion_repository.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

static inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor::test {

// Records the folders it was asked to exclude; fails on request.
class RecordingBackupExclusion : public BackupExclusionRepository
{
public:
    QCoro::Task<void> exclude(QString folderPath) override;

    QStringList excluded;
    bool fail = false;
};

// Writes a file (with its folders), optionally with a given modification time.
void writeFile(const QString &path, const QByteArray &bytes = "x", const QDateTime &modified = QDateTime());
QByteArray readFile(const QString &path);
bool exists(const QString &path);
// Every path below a folder (files, folders, links), relative, sorted.
QStringList treeOf(const QString &folder);

// A storage service over a fresh home folder inside the test's sandbox.
class StorageTest : public ::testing::Test
{
protected:
    void SetUp() override;

    QString home() const { return homeDir_->path(); }
    QString documents() const { return home() + QStringLiteral("/Paginor"); }
    // A fresh folder outside the home folder (targets of links that must survive).
    QString outsideFolder();

    std::unique_ptr<QTemporaryDir> homeDir_;
    std::unique_ptr<QTemporaryDir> outsideDir_;
    std::unique_ptr<PreferencesService> preferences_;
    RecordingBackupExclusion backup_;
    std::unique_ptr<StorageService> storage_;
};

} // namespace paginor::test
