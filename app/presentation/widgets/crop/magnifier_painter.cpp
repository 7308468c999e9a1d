/*
 * Paints the magnified view for one set of inputs fixed at construction. The focus and image
 * rectangle are in canvas units, the quadrilateral in fractions of that rectangle. The picture
 * part is found by mapping the focus into image pixels and cutting out a source rectangle around
 * it; the outline is scaled about the focus directly, so both agree on what lies at the centre.
 */
#include "presentation/widgets/crop/magnifier_painter.h"

#include <QPainter>
#include <QPolygonF>

#include <utility>

namespace paginor {

namespace {

constexpr double kCrossHalf = 8;

} // namespace

// QImage shares its pixel data, so building a painter for a single paint does not copy the
// picture.
MagnifierPainter::MagnifierPainter(QImage image, QRectF imageRect, CropQuad quad, QPointF focus, double zoom,
                                   QColor color)
    : image_(std::move(image))
    , imageRect_(imageRect)
    , quad_(quad)
    , focus_(focus)
    , zoom_(zoom)
    , color_(color)
{ }

void MagnifierPainter::paint(QPainter &painter, QSizeF area) const
{
    const QRectF target(QPointF(0, 0), area);
    const QPointF c = target.center();
    painter.fillRect(target, Qt::black);
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes.
    // The area is already black by then.
    if (image_.isNull() || !(imageRect_.width() > 0) || !(imageRect_.height() > 0) || !(zoom_ > 0))
        return;

    // Image pixels per canvas unit. A picture 2000 wide shown 400 wide gives 5, so an area of 100
    // at zoom 2.5 spans 40 canvas units, or 200 pixels.
    const double sx = image_.width() / imageRect_.width();
    const QPointF focusInImage((focus_.x() - imageRect_.left()) * sx,
                               (focus_.y() - imageRect_.top()) * image_.height() / imageRect_.height());
    // Both sides from the horizontal scale: the rectangle keeps the picture's aspect ratio.
    const QSizeF sourceSize(area.width() / zoom_ * sx, area.height() / zoom_ * sx);
    const QRectF source(focusInImage - QPointF(sourceSize.width() / 2, sourceSize.height() / 2), sourceSize);
    // Only the part that lies on the picture is drawn; the rest stays black.
    const QRectF visible = source.intersected(QRectF(QPointF(0, 0), QSizeF(image_.size())));
    if (!visible.isEmpty()) {
        const double kx = area.width() / source.width();
        const double ky = area.height() / source.height();
        // The clipped part keeps its place in the area. With a source from -100 to 100, visible
        // starts at 0 and kx is 0.5, so it is drawn from 50 to 100.
        const QRectF drawn((visible.left() - source.left()) * kx, (visible.top() - source.top()) * ky,
                           visible.width() * kx, visible.height() * ky);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(drawn, image_, visible);
        painter.restore();
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF outline;
    for (const QPointF &p : quad_.points()) {
        const QPointF canvas(imageRect_.left() + p.x() * imageRect_.width(),
                             imageRect_.top() + p.y() * imageRect_.height());
        // The focus lands on the centre c; a point 10 canvas units to its right lands 25 to the
        // right at zoom 2.5.
        outline << c + (canvas - focus_) * zoom_;
    }
    painter.setPen(QPen(color_, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);
    QColor cross(Qt::white);
    cross.setAlphaF(0.7);
    painter.setPen(QPen(cross, 1));
    painter.drawLine(c - QPointF(kCrossHalf, 0), c + QPointF(kCrossHalf, 0));
    painter.drawLine(c - QPointF(0, kCrossHalf), c + QPointF(0, kCrossHalf));
    painter.restore();
}

bool MagnifierPainter::differsFrom(const MagnifierPainter &previous) const
{
    return image_.cacheKey() != previous.image_.cacheKey() || imageRect_ != previous.imageRect_
        || !(quad_ == previous.quad_) || focus_ != previous.focus_ || color_ != previous.color_;
}

} // namespace paginor
