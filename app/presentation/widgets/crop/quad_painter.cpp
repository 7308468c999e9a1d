/*
 * Draws the crop frame over the canvas: a dim outside the quadrilateral, its outline, a bar on
 * each edge and a disc on each corner. The editor state supplies the frame and its frameChanged
 * signal schedules repaints; paint passes the state's data to paintFrame, which works from its
 * arguments alone. Later steps cover earlier ones, so the drawing order matters.
 */
#include "presentation/widgets/crop/quad_painter.h"

#include "presentation/widgets/crop/crop_editor_state.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <cmath>

namespace paginor {

namespace {

constexpr double kFaint = 0.4;
constexpr double kEdgeHandleLength = 28;
constexpr double kEdgeHandleWidth = 6;
constexpr double kCornerRadius = 10;

} // namespace

QuadPainter::QuadPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void QuadPainter::setEditorState(CropEditorState *state)
{
    if (state_ == state)
        return;
    disconnect(subscription_);
    state_ = state;
    if (state_)
        subscription_ = connect(state_, &CropEditorState::frameChanged, this, [this] { update(); });
    emit editorStateChanged();
    // Also needed when the state becomes null, so that the old frame is cleared.
    update();
}

void QuadPainter::paint(QPainter *painter)
{
    if (!state_ || !state_->imageReady())
        return;
    paintFrame(*painter, size(), state_->imageRect(), state_->quadFrame());
}

void QuadPainter::paintFrame(QPainter &painter, QSizeF canvasSize, const QRectF &imageRect, const QuadFrame &frame)
{
    QPolygonF polygon;
    // Unit coordinates become canvas positions; the loops below index four points.
    for (const QPointF &p : frame.quad.points())
        polygon << QPointF(imageRect.left() + p.x() * imageRect.width(), imageRect.top() + p.y() * imageRect.height());
    painter.save();
    // The dim is filled without antialiasing (several times cheaper over the whole canvas);
    // its stepped boundary lies under the 2-pixel outline.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath dim;
    // A point inside both the canvas rectangle and the quadrilateral counts as even and stays
    // clear; outside the quadrilateral it is odd and gets dimmed.
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(QRectF(QPointF(0, 0), canvasSize));
    dim.addPolygon(polygon);
    // addPolygon leaves its subpath open.
    dim.closeSubpath();
    painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, kDimOpacity));

    // Four lines rather than one polygon: the raster engine strokes them far faster.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(frame.color, 2));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i)
        painter.drawLine(polygon[i], polygon[(i + 1) % 4]);

    const bool dragging = frame.dragging();
    for (int i = 0; i < 4; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % 4];
        // Edge i runs from corner i to the next, edge 3 back to corner 0. While corner 2 is
        // dragged, activeEdge is unset and matches no i, so the four bars turn faint.
        painter.setOpacity(!dragging || frame.activeEdge == i ? 1.0 : kFaint);
        painter.save();
        painter.translate((a + b) / 2);
        // The bar is drawn centred on the origin, then turned along its edge: from (0, 0) to (100,
        // 100) it sits at (50, 50), rotated 45 degrees. The inner restore stops these transforms
        // from adding up.
        painter.rotate(qRadiansToDegrees(std::atan2(b.y() - a.y(), b.x() - a.x())));
        const QRectF bar(-kEdgeHandleLength / 2, -kEdgeHandleWidth / 2, kEdgeHandleLength, kEdgeHandleWidth);
        painter.setPen(QPen(frame.color, 1.5));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(bar, 3, 3);
        painter.restore();
    }
    // Corners come last so that their discs lie over the outline's ends.
    for (int i = 0; i < 4; ++i) {
        painter.setOpacity(!dragging || frame.activeCorner == i ? 1.0 : kFaint);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(frame.color);
        painter.drawEllipse(polygon[i], kCornerRadius, kCornerRadius);
    }
    // Also resets the opacity, which would otherwise stay faint for the caller after a drag frame.
    painter.restore();
}

} // namespace paginor
