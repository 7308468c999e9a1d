/*
 * Works out which image pages must drop in quality for the document's PDF to fit, leaving the
 * choice of the quality itself to CompressionStrategyService.
 */
#include "presentation/providers/pdf_output_budget.h"

#include "domain/services/compression_strategy_service.h"

#include <cstdint>
#include <vector>

namespace paginor {

std::optional<PdfOutputBudget::Lowering> PdfOutputBudget::loweringFor(const QList<DocumentPage> &pages) const
{
    if (pages.isEmpty())
        return std::nullopt;
    // Entry i of all four lists describes page i, so they have to be filled together.
    std::vector<std::int64_t> currentSizes;
    std::vector<std::int64_t> originalSizes;
    std::vector<int> qualities;
    std::vector<bool> fromPdf;
    for (const DocumentPage &page : pages) {
        currentSizes.push_back(page.currentSizeBytes());
        originalSizes.push_back(page.originalSizeBytes());
        qualities.push_back(page.edits().quality());
        fromPdf.push_back(page.source() == PageSource::pdf);
    }
    const std::optional<int> quality =
        compression_.computeOptimalQuality(currentSizes, originalSizes, qualities, fromPdf);
    if (!quality)
        return std::nullopt;
    Lowering lowering{*quality, {}};
    // With a fitting quality of 70, image pages at 90 and 60 and a PDF page at 90, only the first
    // page's index is listed.
    for (int index = 0; index < pages.size(); ++index) {
        const DocumentPage &page = pages[index];
        if (page.source() != PageSource::pdf && page.edits().quality() > *quality)
            lowering.indices.append(index);
    }
    if (lowering.indices.isEmpty())
        return std::nullopt;
    return lowering;
}

} // namespace paginor
