/*
 * Overloads for a single write: they resolve the filing folder first, then hand over to the
 * virtual overload that takes it. A failure in filingFolder is thrown before that overload is
 * called, so a refused folder stops the call with nothing written.
 */
#include "domain/repositories/storage_repository.h"

namespace paginor {

QCoro::Task<QString> StorageRepository::savePdf(QString relativeFolder, QString fileName, QByteArray bytes)
{
    const FilingFolder folder = co_await filingFolder(relativeFolder);
    co_return co_await savePdf(folder, fileName, bytes);
}

QCoro::Task<void> StorageRepository::savePdfMetadata(QString pdfPath, OrderedJson metadata)
{
    // The empty relative folder names the documents folder itself; pdfPath says which PDF is
    // meant.
    const FilingFolder documents = co_await filingFolder(QString());
    co_await savePdfMetadata(documents, pdfPath, metadata);
}

QCoro::Task<QList<PdfLeftBehind>> StorageRepository::commitPdfSet(QList<PdfSetPart> parts, QStringList deletions,
                                                                  PdfSetDraft draft)
{
    const FilingFolder documents = co_await filingFolder(QString());
    co_return co_await commitPdfSet(documents.documents, parts, deletions, draft);
}

QCoro::Task<bool> StorageRepository::fileExists(QString relativeFolder, QString fileName)
{
    const FilingFolder folder = co_await filingFolder(relativeFolder);
    co_return co_await fileExists(folder, fileName);
}

} // namespace paginor
