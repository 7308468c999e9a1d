#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/ocr_page.h"
#include "domain/entities/pdf_generation_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace paginor {

// The recognised text of each page, by page id; a page missing from it gets no text layer.
using TextLayers = QHash<QString, OcrPage>;

// The PDF writer. Asynchronous arguments are taken by value (coroutines).
class PdfRepository
{
public:
    virtual ~PdfRepository() = default;

    // One PDF with every page: no text layer, no split.
    virtual QCoro::Task<QByteArray> generatePdf(DocumentFormData formData, bool showCover,
                                                QList<DocumentPage> pages) = 0;
    // The document in parts within the size budget, with the text layers when given.
    virtual QCoro::Task<PdfGenerationResult>
    generatePdfWithSplit(DocumentFormData formData, bool showCover, QList<DocumentPage> pages,
                         std::optional<TextLayers> textLayers = std::nullopt) = 0;
    // Estimated bytes of the whole document.
    virtual qint64 estimateTotalSize(const QList<DocumentPage> &pages,
                                     const std::optional<TextLayers> &textLayers = std::nullopt) const = 0;
    // At least 1.
    virtual int estimatePartsCount(const QList<DocumentPage> &pages) const = 0;
};

} // namespace paginor
