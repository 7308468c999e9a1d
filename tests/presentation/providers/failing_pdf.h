/*
 * Passes PDF calls on to another repository but throws on one chosen call of generatePdf. A test
 * sets failAt and uses this object in place of the real one; the remaining calls neither count nor
 * fail.
 */
#pragma once

#include "domain/entities/state_error.h"
#include "domain/repositories/pdf_repository.h"

namespace paginor::test {

// Makes its n-th PDF fail, as a full disk would while a file is produced.
class FailingPdf : public PdfRepository
{
public:
    explicit FailingPdf(PdfRepository &real)
        : real_(real)
    { }
    QCoro::Task<QByteArray> generatePdf(DocumentFormData form, bool cover, QList<DocumentPage> pages) override
    {
        // Counting starts at 1, so the default failAt of 0 never matches. The counter moves on
        // past the failure, so a retry goes through.
        if (++calls == failAt)
            throw StateError(QStringLiteral("sem espaço"));
        co_return co_await real_.generatePdf(form, cover, pages);
    }
    QCoro::Task<PdfGenerationResult> generatePdfWithSplit(DocumentFormData form, bool cover, QList<DocumentPage> pages,
                                                          std::optional<TextLayers> layers = std::nullopt) override
    {
        return real_.generatePdfWithSplit(form, cover, pages, layers);
    }
    qint64 estimateTotalSize(const QList<DocumentPage> &pages,
                             const std::optional<TextLayers> &layers = std::nullopt) const override
    {
        return real_.estimateTotalSize(pages, layers);
    }
    int estimatePartsCount(const QList<DocumentPage> &pages) const override { return real_.estimatePartsCount(pages); }

    int calls = 0;
    int failAt = 0;

private:
    // Borrowed, so the wrapped repository must outlive this object.
    PdfRepository &real_;
};

} // namespace paginor::test
