#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace paginor {

// Chooses one JPEG quality that brings a generated document under the PDF size budget.
// Pages from an imported PDF are never re-encoded and count at their current size.
// Stateless.
class CompressionStrategyService
{
public:
    static constexpr std::int64_t kPdfBudgetBytes = 9'900'000;
    // 90 % of the budget, so that the estimate's error stays under the budget.
    static constexpr std::int64_t kTargetBytes = 8'910'000;
    static constexpr std::int64_t kFixedPdfBytes = 57'000;
    static constexpr std::int64_t kPerPageBytes = 2'000;
    static constexpr int kMinQuality = 40;
    static constexpr int kMaxQuality = 100;

    // The PDF's estimated size: the fixed cost plus every page's image and its own cost.
    std::int64_t estimateTotalPdfSize(const std::vector<std::int64_t> &currentSizes) const;

    // One element per page, in page order, in every list. The current qualities do not enter
    // the choice (the caller lowers only pages above the result). Gives the highest quality
    // in 40..100 whose estimate fits the target, or nothing when the document already fits
    // the budget, every page came from a PDF, or not even 40 fits. Throws ArgumentError when
    // the lists differ in length.
    std::optional<int> computeOptimalQuality(const std::vector<std::int64_t> &currentSizes,
                                             const std::vector<std::int64_t> &originalSizes,
                                             const std::vector<int> &currentQualities,
                                             const std::vector<bool> &fromPdf) const;

    // A page's size re-encoded from its first render at `quality`:
    // original × (quality / 100)^1.5, rounded to the nearest integer.
    static std::int64_t estimatePageSize(std::int64_t originalSize, int quality);
};

} // namespace paginor
