#pragma once

#include "domain/entities/document_page.h"

#include <QList>

#include <optional>

namespace paginor {

class CompressionStrategyService;

// Fitting the document's PDF into the size budget: which image pages to lower to which quality,
// and whether the latest output had to.
class PdfOutputBudget
{
public:
    explicit PdfOutputBudget(CompressionStrategyService &compression)
        : compression_(compression)
    { }

    struct Lowering
    {
        int quality = 0;
        // Ascending; PDF pages keep their quality.
        QList<int> indices;
    };
    // None when the pages fit at their qualities, or when no image page is above the quality
    // that fits.
    std::optional<Lowering> loweringFor(const QList<DocumentPage> &pages) const;

    bool lowered() const { return lowered_; }
    void setLowered(bool lowered) { lowered_ = lowered; }

private:
    CompressionStrategyService &compression_;
    bool lowered_ = false;
};

} // namespace paginor
