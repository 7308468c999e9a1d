#pragma once

#include "domain/entities/page_edits.h"

#include <QSizeF>

#include <variant>

namespace paginor {

// The edits of the two halves of a book spread cut at a fraction of its cropped width.
struct SpreadHalves
{
    PageEdits left;
    PageEdits right;
};

// Why a spread cannot be cut: its crop has no area, or a half would be too narrow.
enum class SpreadRefusal { invalidCrop, tooNarrow };

// The halves of the page with `edits`, rendered at `rendered` (pixels), cut at `gutter` (clamped
// to the split rules). Each half keeps the page's rotation, filter, adjustments and quality as a
// custom crop; the detected crop is cut the same way when there is one.
std::variant<SpreadHalves, SpreadRefusal> splitSpread(const PageEdits &edits, QSizeF rendered, double gutter);

} // namespace paginor
