#pragma once

#include "domain/repositories/app_settings_store.h"
#include "domain/repositories/backup_exclusion_repository.h"
#include "domain/repositories/storage_repository.h"
#include "infrastructure/services/storage/documents_root_locator.h"

#include <QDateTime>

namespace paginor {

class PreferencesService;

// The documents store over the "Paginor" folder: listings of filed documents, atomic writes
// and commits, deletes that stay inside the folder, the start-up sweep and the Piedade batch
// save. Every disk operation runs in a background worker; the coroutines resume on the
// calling (user-interface) thread. The documents folder is looked up again on every call, but
// for the writes of one filing, which take it from their FilingFolder.
// Defined by job: storage_browsing.cpp (listings), storage_sizes.cpp, storage_filing.cpp
// (writes and commits), storage_removal.cpp (deletes and the sweep), storage_batch_output.cpp.
class StorageService
    : public StorageRepository
    , public AppSettingsStore
{
public:
    StorageService(PreferencesService &preferences, BackupExclusionRepository &backupExclusion,
                   DocumentsRootLocator locator);

    // The record of a filed document at `path`: DEPARTMENT/YEAR/MONTH/NAME, YEAR a whole
    // number; nothing for any other path.
    static std::optional<PdfFileInfo> fileInfoFor(const QString &path, const QDateTime &modified, qint64 size);

    // The side file of a PDF: same folder, the name with its last ".pdf" taken out, then
    // ".meta.json" (NAME.pdf → NAME.meta.json, NAME.pdf.tmp → NAME.tmp.meta.json); nothing
    // when the name holds no ".pdf".
    static std::optional<QString> metadataPathFor(const QString &path);

    // Recursive copy of a folder; links are copied as links, never followed.
    static QCoro::Task<void> copyDirectory(QString source, QString target);

    // The folders that count as caches: the application's private temporary folder and its
    // per-user cache folder.
    static QStringList cacheFolders();

    QCoro::Task<QString> getDocumentsPath() override;

    QCoro::Task<QList<PdfFileInfo>> getRecentFiles(int count) override;
    QCoro::Task<QStringList> getLocalities() override;
    QCoro::Task<QStringList> getDepartments(QString locality) override;
    QCoro::Task<QList<int>> getYears(QString department, std::optional<QString> locality = std::nullopt) override;
    QCoro::Task<QStringList> getMonths(int year, std::optional<QString> department = std::nullopt,
                                       std::optional<QString> locality = std::nullopt) override;
    QCoro::Task<QList<PdfFileInfo>> getFiles(QString department, int year, QString month,
                                             std::optional<QString> locality = std::nullopt) override;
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
                                                   PdfSetDraft draft = PdfSetDraft::untouched) override;
    QCoro::Task<bool> fileExists(FilingFolder folder, QString fileName) override;
    using StorageRepository::commitPdfSet;
    using StorageRepository::fileExists;
    using StorageRepository::savePdf;
    using StorageRepository::savePdfMetadata;
    QCoro::Task<void> deleteFile(QString path) override;
    QCoro::Task<int> deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                       std::optional<QString> month, std::optional<int> year) override;
    QCoro::Task<void> clearAllFiles() override;
    QCoro::Task<int> clearStaleTempFiles() override;
    QCoro::Task<QStringList> savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                              std::function<bool()> isCurrent) override;

    // The path of the draft record ("session.json") that a set filing the open document takes
    // with it (DraftSessionService::recordPath). Until it is given, sets leave the draft alone.
    void setDraftRecordLookup(DocumentsRootLocator::FolderLookup lookup) { draftRecord_ = std::move(lookup); }

    // The settings, handed unchanged to the preference store.
    QCoro::Task<QVariant> loadValue(QString key) override;
    QCoro::Task<void> storeValue(QString key, QVariant value) override;

private:
    // getDocumentsPath, or none when it fails: for the sizes and sweeps that answer zero then.
    QCoro::Task<std::optional<QString>> documentsPathIfAny();
    // The draft record's path; empty when no lookup was given or it fails.
    QCoro::Task<QString> draftRecordPath();

    PreferencesService &preferences_;
    BackupExclusionRepository &backupExclusion_;
    DocumentsRootLocator locator_;
    DocumentsRootLocator::FolderLookup draftRecord_;
};

} // namespace paginor
