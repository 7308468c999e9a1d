#pragma once

#include "domain/entities/crop_quad.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace paginor {

// The lens's content: the picture around the focus enlarged `zoom` times, black beyond the
// picture, the quadrilateral's outline and a cross-hair at the centre.
class MagnifierPainter
{
public:
    MagnifierPainter(QImage image, QRectF imageRect, CropQuad quad, QPointF focus, double zoom, QColor color);

    // Paints into the area (0, 0)-(area) of `painter`.
    void paint(QPainter &painter, QSizeF area) const;
    // Whether a paint would differ from the one of `previous`.
    bool differsFrom(const MagnifierPainter &previous) const;

private:
    QImage image_;
    QRectF imageRect_;
    CropQuad quad_;
    QPointF focus_;
    double zoom_;
    QColor color_;
};

} // namespace paginor
