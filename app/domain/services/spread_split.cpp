/*
 * Cuts the crop of a page in two at the gutter and builds the edits of each half. A crop that
 * cannot be cut or a half that is too small for the source ends in a refusal; otherwise the
 * detected crop is cut at the same fraction and both halves are returned.
 */
#include "domain/services/spread_split.h"

#include "domain/entities/degenerate_quad_exception.h"
#include "domain/services/book_split_rules.h"

#include <optional>
#include <utility>

namespace paginor {

std::variant<SpreadHalves, SpreadRefusal> splitSpread(const PageEdits &edits, QSizeF rendered, double gutter)
{
    const double t = BookSplitRules::clamp(gutter);
    const CropQuad quad = edits.effectiveQuad().value_or(CropQuad::full());
    std::pair<CropQuad, CropQuad> halves;
    try {
        halves = quad.splitAt(t);
    } catch (const DegenerateQuadException &) {
        return SpreadRefusal::invalidCrop;
    }

    // The rendered page is the quadrilateral's output, so the source's size (after rotation)
    // follows from the page's size and the quadrilateral's size in unit coordinates.
    const QSizeF unit = quad.outputSize(QSizeF(1, 1));
    // A crop of unit size 0.5 by 1 rendered at 1000 by 1400 gives a source of 2000 by 1400.
    const QSizeF source(rendered.width() / unit.width(), rendered.height() / unit.height());
    if (!halves.first.isValidFor(source) || !halves.second.isValidFor(source))
        return SpreadRefusal::tooNarrow;

    std::optional<std::pair<CropQuad, CropQuad>> autoHalves;
    if (edits.autoQuad()) {
        try {
            autoHalves = edits.autoQuad()->splitAt(t);
        } catch (const DegenerateQuadException &) {
            // A detected crop that cannot be cut is only left out; the halves of the effective
            // crop still stand.
            autoHalves.reset();
        }
    }
    const auto halfEdits = [&edits](const CropQuad &half, std::optional<CropQuad> autoHalf) {
        return PageEdits(half, autoHalf, CropMode::custom, edits.rotation(), edits.filter(), edits.brightness(),
                         edits.contrast(), edits.quality());
    };
    return SpreadHalves{halfEdits(halves.first, autoHalves ? std::optional(autoHalves->first) : std::nullopt),
                        halfEdits(halves.second, autoHalves ? std::optional(autoHalves->second) : std::nullopt)};
}

} // namespace paginor
