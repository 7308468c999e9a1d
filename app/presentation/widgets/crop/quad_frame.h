#pragma once

#include "domain/entities/crop_quad.h"

#include <QColor>

#include <optional>

namespace paginor {

// What one paint of the crop frame draws: the displayed quadrilateral, its colour and the
// handle being dragged, if any.
struct QuadFrame
{
    CropQuad quad;
    QColor color;
    std::optional<int> activeCorner;
    std::optional<int> activeEdge;

    bool dragging() const { return activeCorner || activeEdge; }
};

} // namespace paginor
