/*
 * Answers two questions about stored PDFs: whether a form's file name is taken, and what metadata
 * a PDF carries. The metadata is parsed from the stored JSON. When that parse reports a legacy
 * record, the cover setting and then the text of page 1 are consulted, and the same JSON is parsed
 * again with the answer.
 */
#include "infrastructure/services/filing/filed_pdf_reader.h"

#include "domain/repositories/app_settings_store.h"
#include "domain/repositories/storage_repository.h"

#include <QJsonObject>

#include <optional>

namespace paginor {

FiledPdfReader::FiledPdfReader(StorageRepository &storage, AppSettingsStore &settings)
    : storage_(storage)
    , settings_(settings)
{ }

QCoro::Task<bool> FiledPdfReader::checkFileExists(DocumentFormData formData)
{
    if (formData.locationType() == LocationType::piedade)
        co_return false;
    co_return co_await storage_.fileExists(formData.folderPath(), formData.fileName());
}

QCoro::Task<PdfMetadata> FiledPdfReader::readPdfMetadata(QString path)
{
    std::optional<QJsonObject> map;
    try {
        map = co_await storage_.loadPdfMetadata(path);
    } catch (...) {
        // A failed load becomes an absent map, so fromJson handles both alike and the caller never
        // sees the error.
        map.reset();
    }
    PdfMetadata metadata = PdfMetadata::fromJson(map);
    if (metadata.isLegacy) {
        bool cover = co_await showsCoverPage();
        if (cover)
            cover = co_await firstPageIsCover(path);
        metadata = PdfMetadata::fromJson(map, cover);
    }
    co_return metadata;
}

QCoro::Task<bool> FiledPdfReader::showsCoverPage()
{
    bool shows = true;
    try {
        shows = co_await settings_.get(preference::showCoverPage);
    } catch (...) {
        // An unreadable setting counts as on, which leaves the decision to the page text.
        shows = true;
    }
    co_return shows;
}

QCoro::Task<bool> FiledPdfReader::firstPageIsCover(QString path)
{
    try {
        const QString text = co_await coverReader_.pageText(path, 1);
        co_return text.contains(QStringLiteral("Competência"));
    } catch (...) {
        co_return false;
    }
}

} // namespace paginor
