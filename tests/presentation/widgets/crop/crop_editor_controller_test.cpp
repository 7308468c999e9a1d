/*
 * Checks the state behind the crop screen: a quadrilateral in fractions of the image, a crop mode
 * and a rotation in quarter turns. Touches and moves arrive in display pixels, so the display size
 * has to be set before a drag or a nudge can work. A drag goes through startDrag, updateDrag and
 * endDrag, and an invalid shape may exist during it but not after it. Accepted changes emit
 * changed, which the tests count, and applyTo finally writes the result into the page's stored
 * edits.
 */
#include "presentation/widgets/crop/crop_editor_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace paginor {
namespace {

// Corners go clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
// Corner indexes in the tests follow this order, and edge i runs from corner i to the next, so 0
// is the top edge and 3 the left one.
CropQuad quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return CropQuad(QPointF(x0, y0), QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3));
}

// A quadrilateral given in pixels of a 1024 x 1024 display (exact in binary, so ties stay ties).
constexpr double kSide = 1024;
// Dividing by a power of two loses nothing for whole pixels, so distances that are equal on paper
// are equal in the code as well.
CropQuad pixelQuad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return quad(x0 / kSide, y0 / kSide, x1 / kSide, y1 / kSide, x2 / kSide, y2 / kSide, x3 / kSide, y3 / kSide);
}

// Used as the stored or drawn crop; it differs from kDetected in every corner, so a test can tell
// which of the two was chosen.
const CropQuad kInner = quad(0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9);
const CropQuad kDetected = quad(0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8);

// For results that went through arithmetic, such as 1 - x in a turn, where exact equality could
// fail on the last bits.
void expectQuadNear(const CropQuad &actual, const CropQuad &expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual.points()[i].x(), expected.points()[i].x(), 1e-12) << "corner " << i;
        EXPECT_NEAR(actual.points()[i].y(), expected.points()[i].y(), 1e-12) << "corner " << i;
    }
}

// The three inputs may contradict each other, and the constructor settles them. Automatic without
// a detection becomes custom if there is a stored quad and full if there is none; full drops the
// stored quad; custom without one starts from the whole image.
TEST(CropEditorController, ConstructionSettlesModeAndQuad)
{
    struct Case
    {
        const char *name;
        std::optional<CropQuad> autoQuad;
        std::optional<CropQuad> quad;
        CropMode mode;
        CropMode expectedMode;
        CropQuad expectedQuad;
    };
    const Case cases[] = {
        {"auto without anything", std::nullopt, std::nullopt, CropMode::automatic, CropMode::full, CropQuad::full()},
        {"auto with a stored quad only", std::nullopt, kInner, CropMode::automatic, CropMode::custom, kInner},
        {"full ignores the stored quad", kDetected, kInner, CropMode::full, CropMode::full, CropQuad::full()},
        {"auto prefers the stored quad", kDetected, kInner, CropMode::automatic, CropMode::automatic, kInner},
        {"auto falls back to the detection", kDetected, std::nullopt, CropMode::automatic, CropMode::automatic,
         kDetected},
        {"custom without a quad", std::nullopt, std::nullopt, CropMode::custom, CropMode::custom, CropQuad::full()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CropEditorController controller(c.autoQuad, c.quad, c.mode);
        EXPECT_EQ(controller.mode(), c.expectedMode);
        EXPECT_EQ(controller.quad(), c.expectedQuad);
        EXPECT_EQ(controller.rotation(), 0);
        EXPECT_FALSE(controller.isDragging());
        EXPECT_FALSE(controller.isInvalid());
        // Zero until the screen reports its layout; pixel positions mean nothing before that.
        EXPECT_EQ(controller.displaySize(), QSizeF(0, 0));
    }
}

// Handles are the four corners and the midpoints of the edges. The nearest handle within reach
// wins, a corner wins a tie with a midpoint, and the lower index wins a tie between corners.
TEST(CropEditorController, HitTestPrefersTheNearestHandle)
{
    struct Case
    {
        const char *name;
        CropQuad quad;
        QPointF touch;
        std::optional<int> corner;
        std::optional<int> edge;
    };
    // The cases also mark the reach of each handle: a midpoint is taken at 24 pixels but not at
    // 25, a corner at 26.9 but not at 29. In the fourth case the offset is 14.697 across and 25
    // down, and the root of 216 + 625 is 29.
    const Case cases[] = {
        // 20 from corner 0, 19 from the top edge's midpoint.
        {"closer midpoint wins", pixelQuad(180, 200, 258, 200, 258, 600, 180, 600), QPointF(200, 200), std::nullopt, 0},
        // 20 from both: the corner stays.
        {"equal distances keep the corner", pixelQuad(180, 200, 260, 200, 260, 600, 180, 600), QPointF(200, 200), 0,
         std::nullopt},
        // 30 from the nearest corners, 24 from the top midpoint.
        {"midpoint at its radius", pixelQuad(182, 200, 218, 200, 218, 600, 182, 600), QPointF(200, 176), std::nullopt,
         0},
        // 29 from the nearest corners, 25 from the top midpoint.
        {"just outside both radii", pixelQuad(185.3030615, 225, 214.6969385, 225, 214.6969385, 600, 185.3030615, 600),
         QPointF(200, 200), std::nullopt, std::nullopt},
        // 26.9 from corners 0 and 1, 25 from their midpoint: the lower index.
        {"tie between corners", pixelQuad(190, 200, 210, 200, 210, 600, 190, 600), QPointF(200, 175), 0, std::nullopt},
        {"negative positions reach a border corner", CropQuad::full(), QPointF(-12, -10), 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CropEditorController controller(std::nullopt, c.quad, CropMode::custom);
        controller.setDisplaySize(QSizeF(kSide, kSide));
        // Created after the display size is set, because that change emits the signal too.
        QSignalSpy spy(&controller, &CropEditorController::changed);
        const bool grabbed = controller.startDrag(c.touch);
        EXPECT_EQ(grabbed, c.corner.has_value() || c.edge.has_value());
        EXPECT_EQ(controller.activeCorner(), c.corner);
        EXPECT_EQ(controller.activeEdge(), c.edge);
        // A touch that hits nothing must not make the screen redraw.
        EXPECT_EQ(spy.count(), grabbed ? 1 : 0);
    }
}

TEST(CropEditorController, BeforeLayoutNothingIsGrabbedAndTheCropCanApply)
{
    CropEditorController controller(std::nullopt, kInner, CropMode::custom);
    QSignalSpy spy(&controller, &CropEditorController::changed);
    // With a display of 0 x 0, every corner would fall on this very point, so the grab has to be
    // refused outright.
    EXPECT_FALSE(controller.startDrag(QPointF(0, 0)));
    // Sizes in pixels cannot be judged yet, and a stored crop must not be blocked because of that.
    EXPECT_TRUE(controller.canApply());
    controller.setDisplaySize(QSizeF(0, 0));
    EXPECT_EQ(spy.count(), 0);

    controller.setDisplaySize(QSizeF(400, 300));
    // The same size again is no change, so the two calls give one signal; a layout pass may report
    // the same size many times.
    controller.setDisplaySize(QSizeF(400, 300));
    EXPECT_EQ(spy.count(), 1);
}

TEST(CropEditorController, CornerDragClampsAtTheBorderAndFollowsThePointerBack)
{
    CropEditorController controller(kDetected, std::nullopt, CropMode::automatic);
    controller.setDisplaySize(QSizeF(400, 400));
    // Corner 0 is at 0.2 x 400 = 80 in both directions, so the finger is 5 pixels beside and 2
    // above it. That offset does not move the corner.
    ASSERT_TRUE(controller.startDrag(QPointF(85, 78)));
    ASSERT_EQ(controller.activeCorner(), 0);

    // Each update is a step since the last one, not a position. The steps are summed without
    // limits, and only the resulting corner is clamped to the image.
    controller.updateDrag(QPointF(-200, -120));
    EXPECT_EQ(controller.quad().topLeft(), QPointF(0, 0));
    ASSERT_TRUE(controller.activePoint().has_value());
    EXPECT_EQ(*controller.activePoint(), QPointF(0, 0));
    EXPECT_EQ(controller.mode(), CropMode::custom);

    controller.updateDrag(QPointF(240, 160));
    // The sum across is -200 + 240 = 40 and down -120 + 160 = 40, so the corner is at 0.2 + 0.1.
    // Had the clamped position been the base, the corner would have run ahead of the finger.
    EXPECT_NEAR(controller.quad().topLeft().x(), 0.2 + 40.0 / 400, 1e-12);
    EXPECT_NEAR(controller.quad().topLeft().y(), 0.2 + 40.0 / 400, 1e-12);

    controller.updateDrag(QPointF(-40, -40));
    // The steps now add up to zero, and the corner is computed from the start of the drag, so it
    // comes back exactly.
    EXPECT_EQ(controller.quad().topLeft(), kDetected.topLeft());
    EXPECT_TRUE(controller.endDrag());
    // A valid release keeps the custom mode even on the start position.
    EXPECT_EQ(controller.mode(), CropMode::custom);
    EXPECT_FALSE(controller.activePoint().has_value());
}

TEST(CropEditorController, EdgeDragMovesBothCornersWithoutAnActivePoint)
{
    CropEditorController controller(std::nullopt, kInner, CropMode::custom);
    controller.setDisplaySize(QSizeF(400, 400));
    // The top edge runs from (40, 40) to (360, 40), so its midpoint (200, 40) is 2 pixels away and
    // the corners are far out of reach.
    ASSERT_TRUE(controller.startDrag(QPointF(200, 42)));
    ASSERT_EQ(controller.activeEdge(), 0);
    EXPECT_FALSE(controller.activePoint().has_value());
    controller.updateDrag(QPointF(0, -100));
    // The step is -100 / 400 = -0.25, which would put the edge at -0.15; both corners stop
    // together at 0 and the edge stays level. The bottom corners do not move.
    EXPECT_EQ(controller.quad().topLeft(), QPointF(0.1, 0));
    EXPECT_EQ(controller.quad().topRight(), QPointF(0.9, 0));
    EXPECT_EQ(controller.quad().bottomLeft(), QPointF(0.1, 0.9));
}

// While dragging, an invalid shape stays visible and blocks applying; on release the controller
// goes back to the last shape that was valid, together with the mode that belonged to it.
TEST(CropEditorController, InvalidReleaseRestoresTheLastValidQuad)
{
    struct Case
    {
        const char *name;
        QList<QPointF> moves;
        CropQuad restored;
        CropMode mode;
    };
    // Corner 1 starts at pixel 320. A move of -230 puts it at 90, only 10 pixels from corner 0,
    // which is too short an edge. In the second case the stop at 220 is valid, 220 / 400 = 0.55,
    // so that is what the release restores.
    const Case cases[] = {
        // Straight to an invalid shape: back to the start, and to its mode.
        {"start quad and mode", {QPointF(-230, 0)}, kDetected, CropMode::automatic},
        {"intermediate quad keeps custom",
         {QPointF(-100, 0), QPointF(-130, 0)},
         quad(0.2, 0.2, 0.55, 0.2, 0.8, 0.8, 0.2, 0.8),
         CropMode::custom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CropEditorController controller(kDetected, std::nullopt, CropMode::automatic);
        controller.setDisplaySize(QSizeF(400, 400));
        ASSERT_TRUE(controller.startDrag(QPointF(320, 80)));
        ASSERT_EQ(controller.activeCorner(), 1);
        for (const QPointF &move : c.moves)
            controller.updateDrag(move);
        EXPECT_TRUE(controller.isInvalid());
        EXPECT_FALSE(controller.canApply());

        QSignalSpy spy(&controller, &CropEditorController::changed);
        // False tells the caller that the shape was put back; going back is a single change with a
        // single signal.
        EXPECT_FALSE(controller.endDrag());
        EXPECT_EQ(spy.count(), 1);
        expectQuadNear(controller.quad(), c.restored);
        EXPECT_EQ(controller.mode(), c.mode);
        EXPECT_FALSE(controller.isInvalid());
        EXPECT_FALSE(controller.isDragging());
        EXPECT_TRUE(controller.canApply());
    }
}

TEST(CropEditorController, TouchWithoutMovementChangesNothing)
{
    CropEditorController controller(kDetected, std::nullopt, CropMode::automatic);
    controller.setDisplaySize(QSizeF(400, 400));
    ASSERT_TRUE(controller.startDrag(QPointF(80, 80)));
    // No step was made, so the automatic mode survives. In the corner test above, a drag that
    // moves and returns to its start does switch to custom.
    EXPECT_TRUE(controller.endDrag());
    EXPECT_EQ(controller.quad(), kDetected);
    EXPECT_EQ(controller.mode(), CropMode::automatic);
}

// Times are in microseconds. In the first case the third call comes 0.8 s after the refused one
// but 1.3 s after the first, and passes, so a refused call does not restart the wait. The second
// case shows that exactly 1 s is still too early.
TEST(CropEditorController, WarningsAreThrottledFromTheLastOneLetThrough)
{
    struct Case
    {
        const char *name;
        std::array<std::int64_t, 3> times;
    };
    const Case cases[] = {
        {"0, 0.5, 1.3 s", {0, 500'000, 1'300'000}},
        {"0, 1.0, 2.1 s", {0, 1'000'000, 2'100'000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CropEditorController controller(std::nullopt, std::nullopt, CropMode::full);
        QSignalSpy spy(&controller, &CropEditorController::changed);
        EXPECT_TRUE(controller.shouldWarn(c.times[0]));
        EXPECT_FALSE(controller.shouldWarn(c.times[1]));
        EXPECT_TRUE(controller.shouldWarn(c.times[2]));
        // Asking about a warning changes nothing on the screen, so nothing is emitted.
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(CropEditorController, NudgesAreRefusedWhenTheyCannotApply)
{
    // On the 200 pixel display below, 0.265 is 53 pixels, a little above the 48 that an edge must
    // keep.
    CropEditorController controller(std::nullopt, quad(0, 0, 0.265, 0, 0.265, 0.265, 0, 0.265), CropMode::custom);
    EXPECT_FALSE(controller.nudgeCorner(1, QPointF(1, 0))) << "before layout";
    controller.setDisplaySize(QSizeF(200, 200));

    QSignalSpy spy(&controller, &CropEditorController::changed);
    EXPECT_FALSE(controller.nudgeCorner(0, QPointF(-1, -1))) << "already on the border";
    // The top edge is 53 px long: one step in makes it 49, a second 45.
    EXPECT_TRUE(controller.nudgeCorner(1, QPointF(-1, 0)));
    EXPECT_FALSE(controller.nudgeCorner(1, QPointF(-1, 0))) << "edge under 48 px";
    // Edge 3 is the left one at x = 0; a step further left would be clamped to no movement, and
    // that counts as refused.
    EXPECT_FALSE(controller.nudgeEdge(3, QPointF(-1, 0))) << "edge already on the border";
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(controller.mode(), CropMode::custom);
    // One step is 4 pixels, and 53 - 4 = 49 pixels of 200 is 0.245; the refused second step left
    // no trace.
    EXPECT_NEAR(controller.quad().topRight().x(), 0.245, 1e-12);

    controller.setDisplaySize(QSizeF(1000, 1000));
    // At this size corner 2 is at (265, 265), about 4 pixels from the touch, so the drag holds a
    // corner.
    ASSERT_TRUE(controller.startDrag(QPointF(262, 262)));
    // Drops the signals of the resize and of the grab, so the count below is about the nudge
    // alone.
    spy.clear();
    // The bottom edge has plenty of room below it, so the running drag is the only reason for the
    // refusal.
    EXPECT_FALSE(controller.nudgeEdge(2, QPointF(0, 1))) << "during a drag";
    EXPECT_EQ(spy.count(), 0);
}

TEST(CropEditorController, ModeSelector)
{
    CropEditorController withoutDetection(std::nullopt, kInner, CropMode::custom);
    QSignalSpy spy(&withoutDetection, &CropEditorController::changed);
    // There is no detection to switch to, so the request is ignored, without a signal.
    withoutDetection.selectMode(CropMode::automatic);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(withoutDetection.mode(), CropMode::custom);
    withoutDetection.selectMode(int(CropEditorController::Mode::Custom));
    EXPECT_EQ(withoutDetection.quad(), kInner);
    withoutDetection.selectMode(int(CropEditorController::Mode::Full));
    EXPECT_EQ(withoutDetection.quad(), CropQuad::full());
    // Choosing custom while already in custom still emits, so custom and full make two; the
    // ignored automatic added none.
    EXPECT_EQ(spy.count(), 2);

    CropEditorController detected(kDetected, kInner, CropMode::custom);
    detected.selectMode(CropMode::automatic);
    // Choosing automatic by hand takes the detection and drops the drawn quad, unlike the
    // constructor, which prefers a stored quad in that mode.
    EXPECT_EQ(detected.quad(), kDetected);
    EXPECT_EQ(detected.modeForView(), CropEditorController::Mode::Auto);
}

TEST(CropEditorController, FourQuarterTurnsComeBackAndApplyAddsNoRotation)
{
    // No two sides are alike, so a turn in the wrong direction or a mixed-up corner order shows in
    // the comparison.
    const CropQuad drawn = quad(0.1, 0.15, 0.85, 0.05, 0.9, 0.8, 0.2, 0.95);
    CropEditorController controller(kDetected, drawn, CropMode::custom);
    QSignalSpy spy(&controller, &CropEditorController::changed);
    controller.rotate90();
    EXPECT_EQ(controller.rotation(), 90);
    EXPECT_EQ(controller.quad(), drawn.rotated90());
    // The detection has to turn with the image, or choosing automatic later would bring back a
    // crop for the old orientation.
    EXPECT_EQ(*controller.autoQuad(), kDetected.rotated90());

    const PageEdits stored(kInner, kDetected, CropMode::automatic, 0);
    // The controller's turns are added to the stored rotation, 0 + 90, and the stored detection is
    // turned to match. The drawn quad and its mode replace the stored ones.
    const PageEdits turned = controller.applyTo(stored);
    EXPECT_EQ(turned.rotation(), 90);
    EXPECT_EQ(turned.quad(), drawn.rotated90());
    EXPECT_EQ(turned.autoQuad(), kDetected.rotated90());
    EXPECT_EQ(turned.cropMode(), CropMode::custom);

    for (int i = 0; i < 3; ++i)
        controller.rotate90();
    // One signal for each of the four turns; writing the edits out did not emit.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(controller.rotation(), 0);
    expectQuadNear(controller.quad(), drawn);
    expectQuadNear(*controller.autoQuad(), kDetected);

    // The turns sum to 360 and count as 0, so the stored 180 stays as it is. The stored detection
    // is not turned either, which is why it can be compared exactly below.
    const PageEdits applied = controller.applyTo(stored.copyWith({.rotation = 180}));
    EXPECT_EQ(applied.rotation(), 180);
    expectQuadNear(*applied.quad(), drawn);
    EXPECT_EQ(applied.autoQuad(), kDetected);
}

TEST(CropEditorController, FullModeWritesNoQuad)
{
    CropEditorController controller(kDetected, kInner, CropMode::custom);
    controller.selectMode(CropMode::full);
    const PageEdits applied = controller.applyTo(PageEdits(kInner, kDetected, CropMode::custom));
    EXPECT_EQ(applied.cropMode(), CropMode::full);
    // Full means the whole image, so no quad is stored, not even the old one. The detection is
    // kept, so automatic can still be chosen later.
    EXPECT_FALSE(applied.quad().has_value());
    EXPECT_EQ(applied.autoQuad(), kDetected);
}

TEST(CropEditorController, AcceptedDetection)
{
    const PageEdits detected(kInner, kDetected, CropMode::custom, 90);
    // Static, so a page's detection can be accepted without opening the editor. The detection
    // becomes the quad in place of the drawn one, and the rotation is kept.
    const PageEdits accepted = CropEditorController::acceptDetection(detected);
    EXPECT_EQ(accepted.quad(), kDetected);
    EXPECT_EQ(accepted.cropMode(), CropMode::automatic);
    EXPECT_EQ(accepted.rotation(), 90);

    const PageEdits none(kInner, std::nullopt, CropMode::custom);
    // With nothing detected, accepting means the whole page, and the drawn quad is dropped too.
    const PageEdits full = CropEditorController::acceptDetection(none);
    EXPECT_EQ(full.cropMode(), CropMode::full);
    EXPECT_FALSE(full.quad().has_value());
}

// The screen names the mode by its number, and any number may come.
TEST(CropEditorController, ANumberThatNamesNoModeChangesNothing)
{
    CropEditorController controller(kDetected, std::nullopt, CropMode::automatic);
    // Called by name with a plain number, as the screen does. The assertion shows that the call
    // reached the method, so an unchanged state means the number was refused, not that the call
    // was lost.
    for (const int number : {3, -1, 99})
        ASSERT_TRUE(QMetaObject::invokeMethod(&controller, "selectMode", Q_ARG(int, number)));
    EXPECT_EQ(controller.mode(), CropMode::automatic);
    EXPECT_EQ(controller.quad(), kDetected);
    // The same way with a valid number does change the mode, which shows that the checks above
    // were not passed by a method that ignores everything.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&controller, "selectMode", Q_ARG(int, int(CropEditorController::Mode::Full))));
    EXPECT_EQ(controller.mode(), CropMode::full);
}

} // namespace
} // namespace paginor
