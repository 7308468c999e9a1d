/*
 * Places a round lens in the canvas and paints the picture around the focus point inside it. The
 * setters share one path: an unchanged value returns early, a new one is stored and passed to
 * refresh, which recomputes position and size from the current fields, emits changed and schedules
 * a paint. The picture comes from the editor state, followed through one connection.
 * MagnifierPainter draws the lens content; the shadow, round clip and border are added here.
 */
#include "presentation/widgets/crop/crop_magnifier.h"

#include "presentation/widgets/crop/magnifier_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace paginor {

namespace {

constexpr double kShadowBlur = 8;
constexpr double kShadowSpread = 1;

} // namespace

CropMagnifier::CropMagnifier(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    refresh();
}

void CropMagnifier::setImage(const QImage &image)
{
    // The cache key identifies the image data without comparing pixels, so setting the same
    // picture again costs no repaint.
    if (image.cacheKey() == image_.cacheKey())
        return;
    image_ = image;
    refresh();
}

void CropMagnifier::setEditorState(CropEditorState *state)
{
    if (state_ == state)
        return;
    // On the first call the handle is still empty and disconnecting it does nothing.
    disconnect(subscription_);
    state_ = state;
    if (state_)
        subscription_ = connect(state_, &CropEditorState::imageChanged, this, [this] { setImage(state_->image()); });
    // The connection reports later changes only, so the current picture is fetched here; without a
    // state a null image clears the old one.
    setImage(state_ ? state_->image() : QImage());
    emit editorStateChanged();
}

void CropMagnifier::setImageRect(const QRectF &rect)
{
    if (rect == imageRect_)
        return;
    imageRect_ = rect;
    refresh();
}

void CropMagnifier::setQuad(const CropQuad &quad)
{
    if (quad == quad_)
        return;
    quad_ = quad;
    refresh();
}

QVariantList CropMagnifier::quadPoints() const
{
    QVariantList list;
    for (const QPointF &p : quad_.points())
        list << p.x() << p.y();
    return list;
}

void CropMagnifier::setQuadPoints(const QVariantList &points)
{
    // A list of another length is ignored and the previous quadrilateral stays. Corner i takes
    // entries 2i and 2i + 1, so corner 1 is (points[2], points[3]).
    if (points.size() != 8)
        return;
    CropQuad::Points corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(points[int(2 * i)].toDouble(), points[int(2 * i + 1)].toDouble());
    setQuad(CropQuad(corners));
}

void CropMagnifier::setFocusPoint(QPointF focus)
{
    if (focus == focus_)
        return;
    focus_ = focus;
    refresh();
}

void CropMagnifier::setBoxSize(QSizeF size)
{
    if (size == boxSize_)
        return;
    boxSize_ = size;
    refresh();
}

void CropMagnifier::setZoom(double zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    refresh();
}

void CropMagnifier::setLensSize(double size)
{
    if (size == lensSize_)
        return;
    lensSize_ = size;
    refresh();
}

void CropMagnifier::setMargin(double margin)
{
    if (margin == margin_)
        return;
    margin_ = margin;
    refresh();
}

void CropMagnifier::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    refresh();
}

QVariant CropMagnifier::placeOnRight() const
{
    return placeOnRight_ ? QVariant(*placeOnRight_) : QVariant();
}

void CropMagnifier::setPlaceOnRight(const QVariant &side)
{
    // Undefined and null both return the choice to the lens, which is different from false: false
    // pins it to the left.
    const std::optional<bool> value =
        side.isValid() && !side.isNull() ? std::optional<bool>(side.toBool()) : std::nullopt;
    if (value == placeOnRight_)
        return;
    placeOnRight_ = value;
    refresh();
}

bool CropMagnifier::onRight() const
{
    // Without a pinned side, a focus in the left half sends the lens right. In a box 400 wide,
    // focus x 100 gives right, while exactly 200 gives left.
    return placeOnRight_.value_or(focus_.x() < boxSize_.width() / 2);
}

double CropMagnifier::lensLeft() const
{
    return onRight() ? boxSize_.width() - lensSize_ - margin_ : margin_;
}

void CropMagnifier::refresh()
{
    // The item is larger than the circle by kShadowPad on each side, so it starts that much
    // earlier. With the default lens and margin it is 120 square with its top at 2.
    setPosition(QPointF(lensLeft() - kShadowPad, margin_ - kShadowPad));
    setSize(QSizeF(lensSize_ + 2 * kShadowPad, lensSize_ + 2 * kShadowPad));
    emit changed();
    update();
}

void CropMagnifier::paint(QPainter *painter)
{
    const QRectF lens(kShadowPad, kShadowPad, lensSize_, lensSize_);
    const QPointF centre = lens.center();
    const double radius = lensSize_ / 2;
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Shadow: black at half opacity, spread 1, fading out over the blur radius.
    const double outer = radius + kShadowSpread + kShadowBlur;
    QRadialGradient shadow(centre, outer);
    // For a lens of 100 the radius is 50 and outer is 59, so the shadow starts to fade at 43/59,
    // under the lens. The 9 units beyond the circle fit in kShadowPad.
    shadow.setColorAt((radius + kShadowSpread - kShadowBlur) / outer, QColor(0, 0, 0, 128));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(shadow);
    painter->drawEllipse(centre, outer, outer);

    QPainterPath circle;
    circle.addEllipse(lens);
    painter->save();
    painter->setClipPath(circle);
    // MagnifierPainter paints from (0, 0), so the origin moves to the circle's corner; the restore
    // below also lifts the clip before the border is drawn.
    painter->translate(lens.topLeft());
    MagnifierPainter(image_, imageRect_, quad_, focus_, zoom_, color_).paint(*painter, lens.size());
    painter->restore();

    QColor border(Qt::white);
    border.setAlphaF(0.7);
    painter->setPen(QPen(border, 2));
    painter->setBrush(Qt::NoBrush);
    // The 2-wide pen is centred on its path, so insetting by 1 keeps the border within the circle.
    painter->drawEllipse(lens.adjusted(1, 1, -1, -1));
}

} // namespace paginor
