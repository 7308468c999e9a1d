/*
 * Checks how one quality is chosen for a whole document so that its estimated PDF size meets a
 * budget. The estimate adds a fixed overhead, an overhead per page and the page sizes, and a power
 * law predicts how a page shrinks with quality. Pages builds the parallel lists that the service
 * takes, and choose() passes them on. An empty result covers both a document that needs no change
 * and one that no permitted quality can bring down far enough.
 */
#include "domain/services/compression_strategy_service.h"

#include "domain/entities/argument_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace paginor {
namespace {

struct Pages
{
    std::vector<std::int64_t> current;
    std::vector<std::int64_t> original;
    std::vector<int> quality;
    std::vector<bool> pdf;

    // Grows all four lists together, so one index means the same page in each of them.
    Pages &add(std::int64_t currentSize, std::int64_t originalSize, bool fromPdf = false, int q = 95)
    {
        current.push_back(currentSize);
        original.push_back(originalSize);
        quality.push_back(q);
        pdf.push_back(fromPdf);
        return *this;
    }
    // Current and original size are equal here; a page where they differ has to go through add().
    Pages &repeat(int count, std::int64_t size, bool fromPdf = false)
    {
        for (int i = 0; i < count; ++i) {
            add(size, size, fromPdf);
        }
        return *this;
    }
};

std::optional<int> choose(const Pages &pages)
{
    return CompressionStrategyService().computeOptimalQuality(pages.current, pages.original, pages.quality, pages.pdf);
}

TEST(CompressionStrategyService, EstimatesAndSizeModel)
{
    const CompressionStrategyService service;
    // The fixed 57,000 counts even without pages, and each page adds 2,000 to its size: 57,000 +
    // 10 × 902,000 = 9,077,000.
    EXPECT_EQ(service.estimateTotalPdfSize({}), 57'000);
    EXPECT_EQ(service.estimateTotalPdfSize(std::vector<std::int64_t>(10, 900'000)), 9'077'000);
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(1'000'000, 100), 1'000'000);
    // The model is size × (quality / 100)^1.5, and 0.86^1.5 is about 0.797531.
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(1'000'000, 86), 797'531);
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(1'000'000, 40), 252'982);
    // 64 × 0.25^1.5 = 8 exactly; 3 × 0.5^1.5 = 1.06 rounds down, 5 × 0.5^1.5 = 1.77 up.
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(64, 25), 8);
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(3, 50), 1);
    EXPECT_EQ(CompressionStrategyService::estimatePageSize(5, 50), 2);
}

TEST(CompressionStrategyService, ChoosesTheHighestFittingQuality)
{
    // The total that exactly meets the budget: 57,000 + 2 × 2,000 + 2 × 4,919,500.
    constexpr std::int64_t kHalfAtBudget = 4'919'500;
    // Two limits are at work: a search starts only above 9,900,000, but then aims for 8,910,000.
    // That is why a single extra byte drops the quality to 93 and not to 99.
    struct Case
    {
        const char *name;
        Pages pages;
        std::optional<int> quality;
    };
    // Eleven pages leave 8,910,000 − 57,000 − 22,000 = 8,831,000, or 802,818 each: quality 86
    // gives 797,531 and 87 about 811,482, so 86 wins. In the mixed case the camera page has
    // 4,849,000 left, and 8,000,000 × 0.71^1.5 is about 4,786,000. For two pages of 20,000,000 the
    // model would fit at quality 30, yet the result is empty, so the search has a lower bound.
    const Case cases[] = {
        {"no pages", Pages(), std::nullopt},
        {"ten pages of 900,000 fit", Pages().repeat(10, 900'000), std::nullopt},
        {"exactly at the budget fits", Pages().repeat(2, kHalfAtBudget), std::nullopt},
        // One byte over: qualities are searched against the target of 8,910,000 − 61,000.
        {"one byte over the budget",
         Pages().add(kHalfAtBudget, kHalfAtBudget).add(kHalfAtBudget + 1, kHalfAtBudget + 1), 93},
        {"eleven pages of 1,000,000", Pages().repeat(11, 1'000'000), 86},
        {"only PDF pages", Pages().repeat(30, 1'000'000, true), std::nullopt},
        {"quality 40 does not fit", Pages().repeat(2, 20'000'000), std::nullopt},
        // 10 × 1,000,000 from a PDF leave 8,910,000 − 57,000 − 22,000 − 10,000,000 < 0.
        {"PDF pages alone exceed the target", Pages().repeat(10, 1'000'000, true).add(1'000'000, 1'000'000),
         std::nullopt},
        // The PDF page counts at its current size; the camera page's first render decides.
        {"mixed sources", Pages().add(4'000'000, 4'000'000, true).add(6'000'000, 8'000'000), 71},
        {"the first render's size decides", Pages().add(9'900'000, 20'000'000), 58},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(choose(c.pages), c.quality) << c.name;
    }
}

TEST(CompressionStrategyService, ResultIsTheBoundaryOfTheSizeModel)
{
    // For each size the chosen quality fits and the next one does not.
    for (const std::int64_t size : {500'000, 1'234'567, 1'400'000}) {
        // Twenty pages leave 8,813,000, or 440,650 each. At 500,000 a page, quality 91 gives about
        // 434,000 and 92 about 441,200, so 91 is the boundary.
        const Pages pages = Pages().repeat(20, size);
        const std::optional<int> q = choose(pages);
        ASSERT_TRUE(q.has_value()) << size;
        const std::int64_t available = 8'910'000 - 57'000 - 20 * 2'000;
        EXPECT_LE(20 * CompressionStrategyService::estimatePageSize(size, *q), available) << size;
        // Above 100 there is no next quality to compare with.
        if (*q < 100) {
            EXPECT_GT(20 * CompressionStrategyService::estimatePageSize(size, *q + 1), available) << size;
        }
    }
}

TEST(CompressionStrategyService, CurrentQualitiesPlayNoPart)
{
    Pages low = Pages().repeat(11, 1'000'000);
    Pages high = low;
    // Only the values change, not the list lengths. Both 30 and 100 lead to the same 86 as the
    // default 95, because the prediction starts from the original size.
    low.quality.assign(11, 30);
    high.quality.assign(11, 100);
    EXPECT_EQ(choose(low), 86);
    EXPECT_EQ(choose(high), 86);
}

TEST(CompressionStrategyService, RejectsListsOfDifferentLengths)
{
    Pages pages = Pages().repeat(11, 1'000'000);
    // Ten flags against eleven sizes: the call is refused, not cut to the shortest list.
    pages.pdf.pop_back();
    EXPECT_THROW(choose(pages), ArgumentError);
}

} // namespace
} // namespace paginor
