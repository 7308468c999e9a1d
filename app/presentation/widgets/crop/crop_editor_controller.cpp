/*
 * Keeps the crop outline being edited, its mode and its rotation, and turns the result into page
 * edits. The outline is held in fractions of the picture and converted with the display size for
 * hit tests, drags and validity. A drag runs through startDrag, updateDrag and endDrag, may pass
 * through invalid shapes and falls back to the last valid one; a nudge is refused at once if its
 * result is invalid. The page edits change only through the functions at the end, which return new
 * ones.
 */
#include "presentation/widgets/crop/crop_editor_controller.h"

#include "core/utils/enumerator_from.h"

#include <QLineF>

#include <limits>

namespace paginor {

namespace {

CropMode initialMode(const std::optional<CropQuad> &autoQuad, const std::optional<CropQuad> &quad, CropMode mode)
{
    // Automatic mode needs a detected quad. Without one, a stored quad makes the mode custom and
    // no quad at all makes it full.
    if (mode == CropMode::automatic && !autoQuad)
        return quad ? CropMode::custom : CropMode::full;
    return mode;
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

} // namespace

// The initial mode is computed from the member autoQuad_, as the parameter has been moved from.
// This needs autoQuad_ to be declared before mode_ in the class.
CropEditorController::CropEditorController(std::optional<CropQuad> autoQuad, std::optional<CropQuad> quad,
                                           CropMode mode, QObject *parent)
    : QObject(parent)
    , autoQuad_(std::move(autoQuad))
    , mode_(initialMode(autoQuad_, quad, mode))
{
    // In auto mode a stored quad wins over the detected one.
    if (mode_ == CropMode::full)
        quad_ = CropQuad::full();
    else
        quad_ = quad.value_or(autoQuad_.value_or(CropQuad::full()));
}

bool CropEditorController::hasDisplaySize() const
{
    return displaySize_.width() > 0 && displaySize_.height() > 0;
}

bool CropEditorController::canApply() const
{
    // Validity depends on the display size, so until one is known the outline does not hold back
    // applying.
    return !hasDisplaySize() || isValid(quad_);
}

std::optional<QPointF> CropEditorController::activePoint() const
{
    if (!activeCorner_)
        return std::nullopt;
    return quad_.points()[static_cast<std::size_t>(*activeCorner_)];
}

QVariantList CropEditorController::quadPoints() const
{
    QVariantList list;
    for (const QPointF &p : quad_.points())
        list << p.x() << p.y();
    return list;
}

bool CropEditorController::isValid(const CropQuad &quad) const
{
    return quad.isValidFor(displaySize_);
}

void CropEditorController::setDisplaySize(QSizeF size)
{
    // Compared exactly, where QSizeF's own == is fuzzy and could swallow a tiny change.
    if (size.width() == displaySize_.width() && size.height() == displaySize_.height())
        return;
    displaySize_ = size;
    emit changed();
}

void CropEditorController::selectMode(int mode)
{
    if (const std::optional<Mode> known = enumeratorFrom<Mode>(mode))
        selectMode(CropMode(*known));
}

void CropEditorController::selectMode(CropMode mode)
{
    // Refused without a detected quad, which also guards the dereference below. Custom mode has no
    // branch there: it keeps the current outline as its starting point.
    if (mode == CropMode::automatic && !autoQuad_)
        return;
    mode_ = mode;
    if (mode == CropMode::automatic)
        quad_ = *autoQuad_;
    else if (mode == CropMode::full)
        quad_ = CropQuad::full();
    isInvalid_ = false;
    emit changed();
}

CropEditorController::Grab CropEditorController::hitTest(QPointF position) const
{
    Grab grab;
    if (!hasDisplaySize())
        return grab;
    const CropQuad::Points pixels = quad_.toPixels(displaySize_);
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const double d = distance(pixels[static_cast<std::size_t>(i)], position);
        // Of several corners in reach the nearest wins, and on a tie the lower index.
        if (d <= kCornerRadius && d < best) {
            grab.corner = i;
            best = d;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const QPointF a = pixels[static_cast<std::size_t>(i)];
        // Edge i joins corners i and i + 1, so edge 3 runs from corner 3 back to corner 0. It is
        // grabbed at its midpoint.
        const QPointF b = pixels[static_cast<std::size_t>((i + 1) % 4)];
        const double d = distance((a + b) / 2.0, position);
        // best still holds the corner's distance, so an edge must be strictly nearer: with both 5
        // away, the corner is kept.
        if (d <= kEdgeRadius && d < best) {
            // Leaves one of the two set, which updateDrag relies on when it dereferences
            // activeEdge_ in the absence of a corner.
            grab.corner.reset();
            grab.edge = i;
            best = d;
        }
    }
    return grab;
}

bool CropEditorController::startDrag(QPointF position)
{
    const Grab grab = hitTest(position);
    if (!grab.any())
        return false;
    activeCorner_ = grab.corner;
    activeEdge_ = grab.edge;
    // The start quad is the base of each drag step; the last valid quad and the start mode are
    // what endDrag can go back to.
    dragStartQuad_ = quad_;
    lastValidQuad_ = quad_;
    dragStartMode_ = mode_;
    dragDelta_ = QPointF(0, 0);
    emit changed();
    return true;
}

void CropEditorController::updateDrag(QPointF delta)
{
    if (!isDragging() || !hasDisplaySize())
        return;
    dragDelta_ += delta;
    // Display units become fractions of the picture: 20 across a width of 400 is 0.05.
    const QPointF unit(dragDelta_.x() / displaySize_.width(), dragDelta_.y() / displaySize_.height());
    // Always from the drag's start with the total movement: a corner clamped at the border
    // finds the pointer again when it comes back.
    if (activeCorner_) {
        const QPointF start = dragStartQuad_->points()[static_cast<std::size_t>(*activeCorner_)];
        quad_ = dragStartQuad_->withPoint(*activeCorner_, start + unit);
    } else {
        quad_ = dragStartQuad_->moveEdge(*activeEdge_, unit);
    }
    mode_ = CropMode::custom;
    // An invalid outline stays in quad_, so it follows the pointer, while lastValidQuad_ keeps the
    // shape to return to.
    isInvalid_ = !isValid(quad_);
    if (!isInvalid_)
        lastValidQuad_ = quad_;
    emit changed();
}

bool CropEditorController::endDrag()
{
    const bool result = !isInvalid_;
    // A drag that ends invalid is undone back to its last valid shape. If that is the starting
    // quad, the mode returns too, so an automatic crop is not left marked custom; after a valid
    // step in between, it stays custom.
    if (!result && lastValidQuad_) {
        quad_ = *lastValidQuad_;
        if (dragStartQuad_ && quad_ == *dragStartQuad_ && dragStartMode_)
            mode_ = *dragStartMode_;
    }
    isInvalid_ = false;
    activeCorner_.reset();
    activeEdge_.reset();
    dragStartQuad_.reset();
    dragStartMode_.reset();
    lastValidQuad_.reset();
    emit changed();
    return result;
}

bool CropEditorController::shouldWarn(std::int64_t nowMicros)
{
    // A suppressed call leaves lastWarning_ alone, so steady calls still get a warning once per
    // interval.
    if (lastWarning_ && nowMicros - *lastWarning_ < kWarningIntervalMicros)
        return false;
    lastWarning_ = nowMicros;
    return true;
}

bool CropEditorController::nudgeCorner(int index, QPointF direction)
{
    if (index < 0 || index > 3)
        return false;
    const QPointF point = quad_.points()[static_cast<std::size_t>(index)];
    // The step is a fraction of the picture, not a number of pixels, as quad_ is.
    return nudge(quad_.withPoint(index, point + direction * kNudgeStep));
}

bool CropEditorController::nudgeEdge(int index, QPointF direction)
{
    if (index < 0 || index > 3)
        return false;
    return nudge(quad_.moveEdge(index, direction * kNudgeStep));
}

bool CropEditorController::nudge(const CropQuad &candidate)
{
    // A candidate equal to the current quad counts as no move, so the caller gets false and no
    // signal goes out.
    if (isDragging() || !hasDisplaySize() || candidate == quad_ || !isValid(candidate))
        return false;
    quad_ = candidate;
    mode_ = CropMode::custom;
    isInvalid_ = false;
    emit changed();
    return true;
}

void CropEditorController::rotate90()
{
    // The detected quad turns along with the current one, so that choosing automatic later still
    // fits the rotated picture.
    quad_ = quad_.rotated90();
    if (autoQuad_)
        autoQuad_ = autoQuad_->rotated90();
    // Stays within 0 to 270: a fourth turn gives 360 % 360 = 0.
    rotation_ = (rotation_ + 90) % 360;
    emit changed();
}

PageEdits CropEditorController::applyTo(const PageEdits &edits) const
{
    return applyTransform()(edits);
}

std::function<PageEdits(const PageEdits &)> CropEditorController::applyTransform() const
{
    // Full mode is written as the absence of a quad, with clearQuad set to remove a stored one.
    const std::optional<CropQuad> written = mode_ == CropMode::full ? std::nullopt : std::optional<CropQuad>(quad_);
    const CropMode mode = mode_;
    const int rotation = rotation_;
    // The values are captured by copy, so the function can outlive the controller and ignores
    // later edits. The rotation comes first because the quad written after it has already been
    // turned by rotate90.
    return [written, mode, rotation](const PageEdits &edits) {
        return edits.rotate(rotation).copyWith({.quad = written, .cropMode = mode, .clearQuad = !written.has_value()});
    };
}

// Uses only the edits passed in, not the outline being edited. A detected quad replaces the stored
// one; without it the page goes back to full.
PageEdits CropEditorController::acceptDetection(const PageEdits &edits)
{
    if (edits.autoQuad())
        return edits.copyWith({.quad = edits.autoQuad(), .cropMode = CropMode::automatic});
    return edits.copyWith({.cropMode = CropMode::full, .clearQuad = true});
}

} // namespace paginor
