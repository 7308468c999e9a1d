/*
 * Weighs a document's pages against the PDF budget with a size model, then searches for one
 * quality to suit all re-encodable pages. The total at current sizes decides whether anything is
 * needed; the search itself works from the original sizes. Imported pages only reduce the room
 * left.
 */
#include "domain/services/compression_strategy_service.h"

#include "domain/entities/argument_error.h"

#include <cmath>
#include <cstddef>

namespace paginor {

std::int64_t CompressionStrategyService::estimateTotalPdfSize(const std::vector<std::int64_t> &currentSizes) const
{
    std::int64_t total = kFixedPdfBytes;
    for (const std::int64_t size : currentSizes) {
        total += size + kPerPageBytes;
    }
    return total;
}

std::int64_t CompressionStrategyService::estimatePageSize(std::int64_t originalSize, int quality)
{
    if (quality == 100) {
        return originalSize;
    }
    // Quality 64 gives a factor of 0.64^1.5 = 0.512, so 1,000,000 bytes come to 512,000.
    return std::llround(static_cast<double>(originalSize) * std::pow(quality / 100.0, 1.5));
}

std::optional<int> CompressionStrategyService::computeOptimalQuality(const std::vector<std::int64_t> &currentSizes,
                                                                     const std::vector<std::int64_t> &originalSizes,
                                                                     const std::vector<int> &currentQualities,
                                                                     const std::vector<bool> &fromPdf) const
{
    const std::size_t pages = currentSizes.size();
    if (originalSizes.size() != pages || currentQualities.size() != pages || fromPdf.size() != pages) {
        throw ArgumentError(QStringLiteral("as listas devem ter um elemento por página"), QStringLiteral("pages"));
    }
    // The gate is the budget, not the lower target: an estimate of 9,500,000 bytes changes
    // nothing.
    if (pages == 0 || estimateTotalPdfSize(currentSizes) <= kPdfBudgetBytes) {
        return std::nullopt;
    }

    std::int64_t fixed = kFixedPdfBytes;
    bool anyReencodable = false;
    for (std::size_t i = 0; i < pages; ++i) {
        fixed += kPerPageBytes;
        if (fromPdf[i]) {
            fixed += currentSizes[i];
        } else {
            anyReencodable = true;
        }
    }
    if (!anyReencodable) {
        return std::nullopt;
    }
    // A single re-encodable page of 20,000,000 bytes leaves 8,910,000 - 59,000 = 8,851,000.
    // Quality 58 gives about 8,834,000 and fits, 59 about 9,064,000 and does not, so the search
    // ends with 58.
    const std::int64_t available = kTargetBytes - fixed;
    if (available <= 0) {
        return std::nullopt;
    }

    // The size model grows with the quality, so the highest fitting quality is searched.
    std::optional<int> best;
    int lo = kMinQuality;
    int hi = kMaxQuality;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        std::int64_t estimate = 0;
        for (std::size_t i = 0; i < pages; ++i) {
            if (!fromPdf[i]) {
                estimate += estimatePageSize(originalSizes[i], mid);
            }
        }
        if (estimate > available) {
            hi = mid - 1;
        } else {
            // This quality fits, so it is kept while higher ones are tried.
            best = mid;
            lo = mid + 1;
        }
    }
    return best;
}

} // namespace paginor
