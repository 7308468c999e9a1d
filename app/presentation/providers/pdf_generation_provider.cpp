#include "presentation/providers/pdf_generation_provider.h"

namespace paginor {

PdfGenerationProvider::PdfGenerationProvider(StorageRepository &, AppSettingsStore &, PdfRepository &,
                                             TextRecognitionRepository &, QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<std::optional<QString>> PdfGenerationProvider::generatePdf(bool, DocumentFormData formData, bool,
                                                                       QList<DocumentPage> pages)
{
    if (pages.isEmpty())
        co_return std::nullopt;
    if (formData.locationType() == LocationType::piedade) {
        uiError_ = UiError{QStringLiteral("Os documentos da Piedade são salvos um a um, na revisão da Piedade."), false};
        emit changed();
    }
    co_return std::nullopt;
}

double PdfGenerationProvider::estimateSizeMB(const QList<DocumentPage> &pages) const
{
    qint64 total = 0;
    for (const DocumentPage &page : pages)
        total += page.currentSizeBytes();
    return double(total) / 1048576.0;
}

int PdfGenerationProvider::estimatePartsCount(const QList<DocumentPage> &pages) const
{
    return pages.isEmpty() ? 0 : 1;
}

void PdfGenerationProvider::clear()
{
    generatedPdfPaths_.clear();
    uiError_.reset();
    ocrFailedPages_ = 0;
}

void PdfGenerationProvider::clearOcrCache() {}

void PdfGenerationProvider::clearUiError()
{
    uiError_.reset();
    emit changed();
}

} // namespace paginor
