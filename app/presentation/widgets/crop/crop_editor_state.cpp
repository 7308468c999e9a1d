/*
 * Turns image bytes, box size and pointer or key input into what a crop canvas shows. A change of
 * bytes or revision leads through a queued decoding to relayout, which fits the picture into the
 * box and later hands its size to the controller. Input goes the other way: press, drag, release
 * and the handle moves call the controller, whose changed signal comes back through
 * onControllerChanged to set the animation, the lens and the handles. The controller holds the
 * real quadrilateral; target_ and animationStart_ serve the drawing alone. Nodes 0-3 are corners
 * and 4-7 edges throughout, and pointer calls do nothing until an image is decoded.
 */
#include "presentation/widgets/crop/crop_editor_state.h"

#include "core/utils/background_worker.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QImageReader>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace paginor {

namespace {

// What sets one handle apart: its spoken name, the direction that enlarges the crop, and the axes
// it can move along. Since y grows downwards, the top left corner enlarges by (-1, -1).
struct HandleSpec
{
    QString label;
    QPointF increase;
    bool horizontal; // value and moves along x
    bool vertical; // value and moves along y
};

// The index is the node number, so the order is part of the contract: corners clockwise from the
// top left, then edges, where edge i joins corner i to the next one. Node 4 is therefore the top
// edge, between corners 0 and 1.
const std::array<HandleSpec, 8> &handleSpecs()
{
    static const std::array<HandleSpec, 8> specs{{
        {QStringLiteral("Canto superior esquerdo"), QPointF(-1, -1), true, true},
        {QStringLiteral("Canto superior direito"), QPointF(1, -1), true, true},
        {QStringLiteral("Canto inferior direito"), QPointF(1, 1), true, true},
        {QStringLiteral("Canto inferior esquerdo"), QPointF(-1, 1), true, true},
        {QStringLiteral("Borda superior"), QPointF(0, -1), false, true},
        {QStringLiteral("Borda direita"), QPointF(1, 0), true, false},
        {QStringLiteral("Borda inferior"), QPointF(0, 1), false, true},
        {QStringLiteral("Borda esquerda"), QPointF(-1, 0), true, false},
    }};
    return specs;
}

// Keeps a point inside the image, for positions that a step or an overshooting curve would carry
// past its border.
QPointF clampedUnit(QPointF p)
{
    return QPointF(std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0));
}

// The corner, or the midpoint of the edge, that a node stands for.
QPointF handlePoint(const CropQuad &quad, int node)
{
    const CropQuad::Points &p = quad.points();
    if (node < 4)
        return p[static_cast<std::size_t>(node)];
    // The remainder closes the ring: node 7 is edge 3, whose midpoint lies between corners 3 and
    // 0.
    const int edge = node - 4;
    return (p[static_cast<std::size_t>(edge)] + p[static_cast<std::size_t>((edge + 1) % 4)]) / 2.0;
}

// Unit to canvas pixels: with a rectangle starting at x 16 and 400 wide, 0.25 lands at 116.
QPointF toCanvas(QPointF unit, const QRectF &rect)
{
    return QPointF(rect.left() + unit.x() * rect.width(), rect.top() + unit.y() * rect.height());
}

// Runs on a background thread, so it works on its own copy of the bytes and touches no member.
// Data that cannot be read gives a null image, which decode takes as failure.
QImage decodeFirstFrame(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

// A steady clock, so a change of the system time cannot stretch or shorten the pause between
// warnings.
std::int64_t monotonicMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CropEditorState::CropEditorState(QObject *parent)
    : QObject(parent)
    , curve_(easeOut())
{
    // The clock itself stays linear; displayedQuad applies curve_ to its value, which lets the
    // curve vary from one animation to the next.
    clock_.setStartValue(0.0);
    clock_.setEndValue(1.0);
    clock_.setDuration(kAnimationMs);
    connect(&clock_, &QVariantAnimation::valueChanged, this, &CropEditorState::frameChanged);
    // Without a start quadrilateral displayedQuad returns target_ exactly. Stopping the clock
    // early does not raise finished, so the code that does so must clear or replace
    // animationStart_ itself.
    connect(&clock_, &QVariantAnimation::finished, this, [this] {
        animationStart_.reset();
        emit frameChanged();
    });
}

CropEditorState::~CropEditorState()
{
    // Any decoding still running finds a newer generation and drops its frame.
    ++decodeGeneration_;
    disconnect(subscription_);
}

// For example, a 432 by 332 box leaves 400 by 300 inside the inset. An 800 by 400 image then gets
// the scale min(0.5, 0.75) = 0.5, so it measures 400 by 200 and sits at (16, 66).
QRectF CropEditorState::fitRect(QSizeF imageSize, QSizeF boxSize)
{
    const QRectF inset(kInset, kInset, boxSize.width() - 2 * kInset, boxSize.height() - 2 * kInset);
    // A box narrower than both insets gives a negative size here. Written as negated comparisons,
    // the tests also turn away NaN, and no division by zero follows.
    if (!(inset.width() > 0 && inset.height() > 0) || !(imageSize.width() > 0) || !(imageSize.height() > 0))
        return QRectF(inset.topLeft(), QSizeF(0, 0));
    // The smaller ratio makes both sides fit. It may exceed 1, so a small image is enlarged.
    const double scale = std::min(inset.width() / imageSize.width(), inset.height() / imageSize.height());
    const QSizeF fitted(imageSize.width() * scale, imageSize.height() * scale);
    return QRectF(inset.left() + (inset.width() - fitted.width()) / 2,
                  inset.top() + (inset.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

// Rounds to whole percents, so 0.254 reads as 25%. With neither axis asked for, the answer is
// empty.
QString CropEditorState::positionValue(QPointF point, bool horizontal, bool vertical)
{
    QStringList parts;
    if (horizontal)
        parts << QString::number(std::lround(point.x() * 100)) + QStringLiteral("% da esquerda");
    if (vertical)
        parts << QString::number(std::lround(point.y() * 100)) + QStringLiteral("% do topo");
    return parts.join(QStringLiteral(", "));
}

QEasingCurve CropEditorState::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

void CropEditorState::setController(CropEditorController *controller)
{
    if (controller_ == controller)
        return;
    // The old controller must fall silent before the new one is stored, or its later changes would
    // be read as the new one's. On the first call the connection is empty and this does nothing.
    disconnect(subscription_);
    // Ends any running animation, so the new quadrilateral appears at once instead of gliding over
    // from another page's.
    clock_.stop();
    animationStart_.reset();
    controller_ = controller;
    lensOnRight_.reset();
    if (controller_) {
        // Taking both values now gives the first change from this controller the right state to be
        // compared with. Without a controller, target_ keeps the last quadrilateral.
        target_ = controller_->quad();
        rotation_ = controller_->rotation();
        subscription_ =
            connect(controller_, &CropEditorController::changed, this, &CropEditorState::onControllerChanged);
    }
    emit controllerChanged();
    relayout();
    // Called here as well because relayout refreshes the lens and handles just when the rectangle
    // changes, and a new controller often leaves it as it was.
    updateLens();
    rebuildHandles();
    emit frameChanged();
}

void CropEditorState::setImageBytes(const QByteArray &bytes)
{
    // Equal bytes need no second decoding once one has been asked for; the first set always
    // decodes, so that missing bytes end as a failure rather than a spinner.
    const bool asked = decodeScheduled_ || decodeGeneration_ > 0;
    if (asked && bytes == imageBytes_)
        return;
    imageBytes_ = bytes;
    // The decoding reads imageBytes_ when it runs, so bytes set later in the same turn are still
    // picked up. Its start also raises imageChanged for this property.
    scheduleDecode();
}

void CropEditorState::setImageRevision(int revision)
{
    if (revision == imageRevision_)
        return;
    imageRevision_ = revision;
    scheduleDecode();
}

// Before an image is there the size is merely stored; the relayout that ends a decoding uses it.
void CropEditorState::setBoxSize(QSizeF size)
{
    if (size == boxSize_)
        return;
    boxSize_ = size;
    relayout();
}

void CropEditorState::setPrimaryColor(const QColor &color)
{
    if (color == primaryColor_)
        return;
    primaryColor_ = color;
    emit frameChanged();
}

void CropEditorState::setErrorColor(const QColor &color)
{
    if (color == errorColor_)
        return;
    errorColor_ = color;
    emit frameChanged();
}

// The queue, like the haptics and the announcer, is held by a guarded pointer and not owned. It
// may be null or be destroyed first, so each use tests it.
void CropEditorState::setMessageQueue(TransientMessageQueue *queue)
{
    if (messageQueue_ == queue)
        return;
    messageQueue_ = queue;
    emit servicesChanged();
}

void CropEditorState::setHaptics(HapticFeedback *haptics)
{
    if (haptics_ == haptics)
        return;
    haptics_ = haptics;
    emit servicesChanged();
}

void CropEditorState::setAnnouncer(Announcer *announcer)
{
    if (announcer_ == announcer)
        return;
    announcer_ = announcer;
    emit servicesChanged();
}

// An invalid drag or a crop that cannot be applied turns the frame to the error colour. Without a
// controller the primary one stands.
QColor CropEditorState::frameColor() const
{
    if (controller_ && (controller_->isInvalid() || !controller_->canApply()))
        return errorColor_;
    return primaryColor_;
}

CropQuad CropEditorState::displayedQuad() const
{
    if (!animationStart_)
        return target_;
    // The eased progress may exceed 1 with the snap-back curve. Going from 0.2 to 0.4, a progress
    // of 0.5 shows 0.3 and one of 1.05 shows 0.41 before it settles.
    const double t = curve_.valueForProgress(clock_.currentValue().toDouble());
    CropQuad::Points points;
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF from = animationStart_->points()[i];
        const QPointF to = target_.points()[i];
        // Clamping holds an overshooting corner at the image's border.
        points[i] = clampedUnit(from + (to - from) * t);
    }
    return CropQuad(points);
}

QVariantList CropEditorState::displayedPoints() const
{
    QVariantList list;
    const CropQuad shown = displayedQuad();
    for (const QPointF &p : shown.points())
        list << p.x() << p.y();
    return list;
}

QuadFrame CropEditorState::quadFrame() const
{
    QuadFrame frame{displayedQuad(), frameColor(), std::nullopt, std::nullopt};
    if (controller_) {
        frame.activeCorner = controller_->activeCorner();
        frame.activeEdge = controller_->activeEdge();
    }
    return frame;
}

// Decides between gliding and jumping. A change with no drag under way and an unchanged rotation
// is animated, which covers handle moves, mode changes and the end of a drag.
void CropEditorState::onControllerChanged()
{
    if (!controller_)
        return;
    const CropQuad quad = controller_->quad();
    if (!controller_->isDragging() && controller_->rotation() == rotation_) {
        // Changes that leave the quadrilateral alone, such as a new display size, must not restart
        // or cut off a running animation.
        if (!(quad == target_)) {
            // From what is on screen now, so an interrupted animation continues smoothly.
            animationStart_ = displayedQuad();
            curve_ = snapBack_ ? QEasingCurve(QEasingCurve::OutBack) : easeOut();
            // Starting a clock that already runs has no effect, so it is stopped first to begin
            // again from 0.
            clock_.stop();
            clock_.start();
        }
    } else {
        // A pointer is followed directly; a quarter turn jumps.
        clock_.stop();
        animationStart_.reset();
    }
    // Stored after the branch above, which needs the old target to work out what is on screen and
    // the old rotation to notice a turn.
    target_ = quad;
    rotation_ = controller_->rotation();
    updateLens();
    rebuildHandles();
    emit frameChanged();
}

void CropEditorState::scheduleDecode()
{
    if (decodeScheduled_)
        return;
    decodeScheduled_ = true;
    // Bytes and revision usually arrive together: one decoding for both.
    QTimer::singleShot(0, this, [this] {
        decodeScheduled_ = false;
        decode();
    });
}

// Drops the old image at once, decodes in the background and publishes the result, unless a newer
// run has begun. If run 1 is still working when run 2 starts, it comes back to find the counter at
// 2 and leaves the members alone.
QCoro::Task<void> CropEditorState::decode()
{
    const int generation = ++decodeGeneration_;
    image_ = QImage();
    decodeFailed_ = false;
    emit imageChanged();
    // With the image gone this empties the rectangle, the lens and the handles. The relayout at
    // the end thus sees a change and rebuilds them, even for an image of the same size.
    relayout();
    // This object may be destroyed during the wait, so after it no member may be touched until the
    // pointer has been tested.
    QPointer<CropEditorState> self(this);
    QImage frame;
    try {
        // The bytes are captured by value: the background thread must not read a member that a
        // setter can replace meanwhile.
        const auto decoding = [bytes = imageBytes_] { return decodeFirstFrame(bytes); };
        frame = co_await runInBackground(decoding);
    } catch (...) {
        // A decoding that throws ends like one that yields no image, as a failed decode.
        frame = QImage();
    }
    if (!self || generation != decodeGeneration_)
        co_return; // the frame is released with this coroutine
    if (frame.isNull()) {
        decodeFailed_ = true;
    } else {
        image_ = std::move(frame);
    }
    emit imageChanged();
    relayout();
}

void CropEditorState::relayout()
{
    const QRectF rect = image_.isNull() ? QRectF() : fitRect(QSizeF(image_.size()), boxSize_);
    if (rect != imageRect_) {
        imageRect_ = rect;
        emit layoutChanged();
        updateLens();
        rebuildHandles();
        emit frameChanged();
    }
    // Stands outside the block above because the controller's size can differ while the rectangle
    // stays the same.
    if (!image_.isNull() && controller_ && rect.size() != controller_->displaySize())
        scheduleDisplaySize();
}

void CropEditorState::scheduleDisplaySize()
{
    if (displaySizeScheduled_)
        return;
    displaySizeScheduled_ = true;
    // After the current frame, so the controller never notifies in the middle of a layout;
    // only for the controller this canvas still shows.
    QPointer<CropEditorController> scheduledFor = controller_;
    QTimer::singleShot(0, this, [this, scheduledFor] {
        displaySizeScheduled_ = false;
        if (!scheduledFor || scheduledFor != controller_ || image_.isNull())
            return;
        // The size is read now, not when scheduled, so several layouts in one turn pass on the
        // last.
        controller_->setDisplaySize(imageRect_.size());
    });
}

void CropEditorState::updateLens()
{
    const std::optional<QPointF> point = controller_ ? controller_->activePoint() : std::nullopt;
    const std::optional<QPointF> previousFocus = lensFocus_;
    const std::optional<bool> previousSide = lensOnRight_;
    // Dragging an edge gives no active point, so the lens shows for corners alone. Forgetting the
    // side lets the next drag choose afresh.
    if (!point || image_.isNull()) {
        lensOnRight_.reset();
        lensFocus_.reset();
    } else {
        // The lens starts on the side away from the finger and then resists switching. On a canvas
        // 400 wide, a lens on the right moves left once the focus passes 240 and returns once it
        // falls below 160, so a corner held near the middle does not make it flicker.
        const QPointF focus = toCanvas(*point, imageRect_);
        const double w = boxSize_.width();
        const double middle = w / 2;
        if (!lensOnRight_)
            lensOnRight_ = focus.x() < middle;
        else if (*lensOnRight_ && focus.x() > middle + kLensHysteresis * w)
            lensOnRight_ = false;
        else if (!*lensOnRight_ && focus.x() < middle - kLensHysteresis * w)
            lensOnRight_ = true;
        lensFocus_ = focus;
    }
    if (previousFocus != lensFocus_ || previousSide != lensOnRight_)
        emit lensChanged();
}

// Built from the controller's quadrilateral, not the animated one, so handles stand at their
// destination while the frame still glides. Without a controller or an image the list is empty.
void CropEditorState::rebuildHandles()
{
    QVariantList handles;
    if (controller_ && !image_.isNull()) {
        const CropQuad &quad = controller_->quad();
        for (int node = 0; node < 8; ++node) {
            const HandleSpec &spec = handleSpecs()[static_cast<std::size_t>(node)];
            const QPointF point = handlePoint(quad, node);
            const QPointF centre = toCanvas(point, imageRect_);
            const QPointF step = spec.increase * CropEditorController::kNudgeStep;
            QVariantMap handle;
            handle[QStringLiteral("label")] = spec.label;
            // The item's top left corner, half a handle away from the point, so that it is centred
            // there.
            handle[QStringLiteral("x")] = centre.x() - kHandleSize / 2;
            handle[QStringLiteral("y")] = centre.y() - kHandleSize / 2;
            handle[QStringLiteral("value")] = positionValue(clampedUnit(point), spec.horizontal, spec.vertical);
            // A percentage can follow just one axis. An edge has one of its own; a corner uses the
            // axis it last moved along.
            const bool alongY = node < 4 ? cornerAlongY_[static_cast<std::size_t>(node)] : !spec.horizontal;
            handle[QStringLiteral("percent")] =
                double(std::lround(100 * (alongY ? clampedUnit(point).y() : clampedUnit(point).x())));
            // A forecast from the step and the image border alone; the controller is not asked
            // whether it would accept the move. A top left corner at 10% on both axes announces 8%
            // for an increase and 12% for a decrease.
            handle[QStringLiteral("increasedValue")] =
                positionValue(clampedUnit(point + step), spec.horizontal, spec.vertical);
            handle[QStringLiteral("decreasedValue")] =
                positionValue(clampedUnit(point - step), spec.horizontal, spec.vertical);
            handle[QStringLiteral("hint")] = kHandleHint;
            handle[QStringLiteral("horizontal")] = spec.horizontal;
            handle[QStringLiteral("vertical")] = spec.vertical;
            handles << handle;
        }
    }
    handles_ = handles;
    emit handlesChanged();
}

bool CropEditorState::press(QPointF canvasPoint)
{
    if (!controller_ || image_.isNull())
        return false;
    // Read before the drag starts, so that release can tell whether the drag as a whole changed
    // the mode.
    modeAtPress_ = controller_->mode();
    // The controller measures from the image's corner: with the image at (16, 66), a press at
    // (116, 80) becomes (100, 14).
    return controller_->startDrag(canvasPoint - imageRect_.topLeft());
}

// A delta is a difference between positions, so it needs no shift by the image's corner.
void CropEditorState::drag(QPointF delta)
{
    if (controller_)
        controller_->updateDrag(delta);
}

void CropEditorState::release()
{
    if (!controller_ || !controller_->isDragging())
        return;
    // The controller notifies inside endDrag: the animation it starts sees the flag.
    snapBack_ = controller_->isInvalid();
    const bool valid = controller_->endDrag();
    // Cleared at once, so that later handle moves ease out without overshooting.
    snapBack_ = false;
    // Listeners run inside endDrag and may have removed the controller, hence the second test.
    if (!controller_)
        return;
    if (valid) {
        announceModeChangeFrom(modeAtPress_);
        return;
    }
    // The controller limits the rate: a second invalid release half a second after a warning stays
    // silent.
    if (controller_->shouldWarn(monotonicMicros()))
        warnInvalidCrop();
}

QString CropEditorState::modeAnnouncement(CropMode mode)
{
    switch (mode) {
    case CropMode::automatic:
        return QStringLiteral("Recorte: Auto");
    case CropMode::full:
        return QStringLiteral("Recorte: Página inteira");
    case CropMode::custom:
        break;
    }
    // Also answers for a value outside the enumeration. Leaving out a default case lets the
    // compiler point out a mode added later.
    return QStringLiteral("Recorte: Personalizado");
}

void CropEditorState::announceModeChangeFrom(CropMode before)
{
    if (announcer_ && controller_ && controller_->mode() != before)
        announcer_->announce(modeAnnouncement(controller_->mode()));
}

// Each service is optional, and the lack of one does not keep the other from acting.
void CropEditorState::warnInvalidCrop()
{
    if (haptics_)
        haptics_->mediumImpact();
    if (messageQueue_) {
        messageQueue_->dismiss();
        messageQueue_->post(
            {.text = kInvalidCropMessage, .actionLabel = {}, .action = {}, .duration = kWarningDuration});
    }
}

// Edges are shifted past the corners, so edge 2, the bottom one, answers 6.
int CropEditorState::handleAt(QPointF canvasPoint) const
{
    if (!controller_ || image_.isNull())
        return -1;
    const CropEditorController::Grab grab = controller_->hitTest(canvasPoint - imageRect_.topLeft());
    if (grab.corner)
        return *grab.corner;
    if (grab.edge)
        return 4 + *grab.edge;
    return -1;
}

int CropEditorState::cursorAt(QPointF canvasPoint) const
{
    const int node = handleAt(canvasPoint);
    if (node < 0)
        return Qt::ArrowCursor;
    // Corners 0 and 2 lie on the diagonal falling to the right, 1 and 3 on the other.
    if (node < 4)
        return node % 2 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    // Even nodes are the top and bottom edges, which move up and down; odd ones are the sides.
    return node % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

QString CropEditorState::increase(int node)
{
    // The table is indexed without a check of its own, so the range is tested here, before the
    // lookup.
    if (node < 0 || node > 7)
        return {};
    return move(node, handleSpecs()[static_cast<std::size_t>(node)].increase);
}

QString CropEditorState::decrease(int node)
{
    if (node < 0 || node > 7)
        return {};
    // The enlarging direction reversed: the top left corner moves by (1, 1), towards the inside.
    return move(node, -handleSpecs()[static_cast<std::size_t>(node)].increase);
}

QString CropEditorState::moveHandle(int node, int dx, int dy)
{
    if (node < 0 || node > 7)
        return {};
    const HandleSpec &spec = handleSpecs()[static_cast<std::size_t>(node)];
    // A sideways key on the top edge is not an attempt at a move, so it answers an empty text and
    // announces nothing, unlike a move the controller refuses.
    if ((dx != 0 && !spec.horizontal) || (dy != 0 && !spec.vertical) || (dx == 0 && dy == 0))
        return {};
    return move(node, QPointF(dx, dy));
}

// The common path of increase, decrease and moveHandle, which have already checked the node's
// range.
QString CropEditorState::move(int node, QPointF direction)
{
    if (!controller_)
        return {};
    const HandleSpec &spec = handleSpecs()[static_cast<std::size_t>(node)];
    // A corner's value takes the axis of a move along one, before the move rebuilds it.
    if (node < 4 && (direction.x() == 0) != (direction.y() == 0))
        cornerAlongY_[static_cast<std::size_t>(node)] = direction.y() != 0;
    // Taken before the nudge, which may itself change the mode.
    const CropMode before = controller_->mode();
    const bool moved =
        node < 4 ? controller_->nudgeCorner(node, direction) : controller_->nudgeEdge(node - 4, direction);
    // Read back from the controller after the move, so the text tells where the handle really
    // ended up.
    const QString outcome = moved
        ? positionValue(clampedUnit(handlePoint(controller_->quad(), node)), spec.horizontal, spec.vertical)
        : kRefusedMove;
    const QString announcement = spec.label + QStringLiteral(": ") + outcome;
    // A move is told by the handle's value, which changes, and the mode it leaves; a refusal
    // changes nothing.
    if (announcer_ && !moved)
        announcer_->announce(announcement);
    if (moved)
        announceModeChangeFrom(before);
    return announcement;
}

} // namespace paginor
