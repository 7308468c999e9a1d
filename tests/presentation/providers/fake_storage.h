#pragma once

#include "domain/repositories/storage_repository.h"

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QStringList>

#include <memory>

namespace paginor::test {

// An in-memory documents store for the state holders: files as the real store records them
// (StorageService::fileInfoFor), side files by PDF path. Every call is counted as
// "method:first argument"; a call can be made to fail, or be held until released so that
// tests choose the order in which overlapping calls answer.
class FakeStorage : public StorageRepository
{
public:
    // DEPARTMENT/YEAR/MONTH/NAME below /docs, modified `minutesAgo` before a fixed moment.
    void addFile(const QString &relativePath, int minutesAgo = 0, qint64 size = 1000);
    void addSideFile(const QString &relativePath, const QStringList &pagesText);
    static QString pathOf(const QString &relativePath) { return QStringLiteral("/docs/") + relativePath; }

    void hold(const QString &call);
    void release(const QString &call);
    // The calls whose key (or method) is listed throw a file-system error.
    QStringList failing;

    QStringList calls;
    int callCount(const QString &call) const { return int(calls.count(call)); }
    int countOf(const QString &method) const;

    QList<PdfFileInfo> files;
    // What the cache folders hold; clearing them frees it all.
    qint64 cacheBytes = 0;
    QHash<QString, QJsonObject> sideFiles;

    QCoro::Task<QString> getDocumentsPath() override;
    QCoro::Task<QList<PdfFileInfo>> getRecentFiles(int count) override;
    QCoro::Task<QStringList> getLocalities() override;
    QCoro::Task<QStringList> getDepartments(QString locality) override;
    QCoro::Task<QList<int>> getYears(QString department, std::optional<QString> locality) override;
    QCoro::Task<QStringList> getMonths(int year, std::optional<QString> department,
                                       std::optional<QString> locality) override;
    QCoro::Task<QList<PdfFileInfo>> getFiles(QString department, int year, QString month,
                                             std::optional<QString> locality) override;
    QCoro::Task<QList<PdfFileInfo>> listFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                    std::optional<QString> month, std::optional<int> year) override;
    QCoro::Task<QSet<QString>> listFileNames(QString relativeFolder) override;
    QCoro::Task<qint64> getDocumentsSize() override;
    QCoro::Task<qint64> getCacheSize() override;
    QCoro::Task<qint64> clearTempCache() override;
    QCoro::Task<FilingFolder> filingFolder(QString relativeFolder) override;
    QCoro::Task<QString> savePdf(FilingFolder folder, QString fileName, QByteArray bytes) override;
    QCoro::Task<void> savePdfMetadata(FilingFolder folder, QString pdfPath, OrderedJson metadata) override;
    QCoro::Task<std::optional<QJsonObject>> loadPdfMetadata(QString pdfPath) override;
    QCoro::Task<QList<PdfLeftBehind>> commitPdfSet(QString documents, QList<PdfSetPart> parts, QStringList deletions,
                                                   PdfSetDraft draft) override;
    QCoro::Task<bool> fileExists(FilingFolder folder, QString fileName) override;
    QCoro::Task<void> deleteFile(QString path) override;
    QCoro::Task<int> deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                       std::optional<QString> month, std::optional<int> year) override;
    QCoro::Task<void> clearAllFiles() override;
    QCoro::Task<int> clearStaleTempFiles() override;
    QCoro::Task<QStringList> savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                              std::function<bool()> isCurrent) override;

private:
    // Counts the call, waits while it is held, throws when it is failing.
    QCoro::Task<void> enter(QString method, QString argument);
    QList<PdfFileInfo> matching(const std::optional<QString> &department, const std::optional<QString> &locality,
                                const std::optional<QString> &month, const std::optional<int> &year) const;

    QHash<QString, std::shared_ptr<QPromise<void>>> held_;
};

} // namespace paginor::test
