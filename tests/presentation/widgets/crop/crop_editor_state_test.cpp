/*
 * Checks how the crop editor's canvas state turns pointer and key input into changes of the
 * controller's quad, and how it then shows, announces or refuses the result. A Canvas wires one
 * controller and one state to a message queue, haptics and an announcer, then waits for the
 * asynchronous PNG decode. Drags arrive as canvas pixels and key moves as handle numbers, while
 * the controller keeps the quad in fractions of the picture. displayedQuad is what is drawn and
 * can lag behind the controller's quad during a glide. A press is refused until the controller has
 * a display size, so tests that expect a hit wait for that first.
 */
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/crop/crop_editor_state.h"
#include "presentation/widgets/crop/crop_magnifier.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// Encodes a real PNG in memory, so the state's own decoder runs on it. The fill matters because a
// new QImage holds uninitialised pixels.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

CropQuad quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return CropQuad(QPointF(x0, y0), QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3));
}

// Corners run clockwise from the top left, in fractions of the picture. This quad stands for a
// detection that covers the middle 60% in both directions.
const CropQuad kDetected = quad(0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8);

// A canvas of 400 x 300 showing a 1000 x 500 picture: image rectangle (16, 58) 368 x 184.
struct Canvas
{
    explicit Canvas(std::optional<CropQuad> autoQuad = kDetected, std::optional<CropQuad> stored = std::nullopt,
                    CropMode mode = CropMode::automatic, QSizeF box = QSizeF(400, 300))
        : controller(autoQuad, stored, mode)
    {
        // The collaborators are attached here and not in the initialiser list because the queue,
        // haptics and announcer are declared after the state and exist only once the body runs.
        state.setController(&controller);
        state.setBoxSize(box);
        state.setImageBytes(pngBytes(1000, 500));
        state.setMessageQueue(&messages);
        state.setHaptics(&haptics);
        state.setAnnouncer(&announcer);
        // Decoding finishes in the event loop, so imageReady cannot be true right after
        // setImageBytes. The wait and the extra event pass below also give work queued by the
        // decode a chance to run before a test looks.
        EXPECT_TRUE(QTest::qWaitFor([this] { return state.imageReady(); }));
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

    // Maps a fraction of the picture to canvas pixels. With the default box, (0.2, 0.2) gives 16 +
    // 0.2 * 368 = 89.6 and 58 + 0.2 * 184 = 94.8.
    QPointF canvasPoint(QPointF unit) const
    {
        const QRectF r = state.imageRect();
        return QPointF(r.left() + unit.x() * r.width(), r.top() + unit.y() * r.height());
    }

    // Freezes the animation clock at `ms`.
    void clockAt(int ms)
    {
        // The pause comes first so that event processing cannot advance the time that is set next.
        // A mode change or a snap back starts a new glide, so tests call this again after each
        // one.
        state.clock()->pause();
        state.clock()->setCurrentTime(ms);
    }

    CropEditorController controller;
    CropEditorState state;
    TransientMessageQueue messages;
    HapticFeedback haptics;
    Announcer announcer;
};

// t is not clamped: a value above 1, which an overshooting curve yields, gives a point beyond
// `to`.
QPointF lerp(QPointF from, QPointF to, double t)
{
    return from + (to - from) * t;
}

// Interpolated and mapped coordinates can differ in their last bits, so points are compared with a
// tiny tolerance and not for equality.
void expectPointNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(CropEditorState, FitRectInsetsAndKeepsTheAspectRatio)
{
    // An inset of 16 on each side leaves 368 x 268. The wide picture is limited by width: scale
    // 0.368, height 184, top 16 + (268 - 184) / 2 = 58. The tall one is limited by height: scale
    // 0.268, width 134, left 16 + (368 - 134) / 2 = 133.
    EXPECT_EQ(CropEditorState::fitRect(QSizeF(1000, 500), QSizeF(400, 300)), QRectF(16, 58, 368, 184));
    EXPECT_EQ(CropEditorState::fitRect(QSizeF(500, 1000), QSizeF(400, 300)), QRectF(133, 16, 134, 268));
    // A box 32 wide is used up by the two insets. The result is an empty rectangle at the inset
    // corner, not one with a negative size.
    const QRectF none = CropEditorState::fitRect(QSizeF(1000, 500), QSizeF(32, 200));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.topLeft(), QPointF(16, 16));
}

TEST(CropEditorState, TellsTheControllerTheImageRectangleAfterLayout)
{
    Canvas canvas;
    EXPECT_EQ(canvas.state.imageRect(), QRectF(16, 58, 368, 184));
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.controller.displaySize() == QSizeF(368, 184); }));

    // A box 30 wide is narrower than its insets, so there is no picture area to report. The short
    // wait gives a wrongly queued report time to arrive before its absence is checked.
    Canvas tiny(kDetected, std::nullopt, CropMode::automatic, QSizeF(30, 300));
    QTest::qWait(10);
    EXPECT_FALSE(tiny.controller.hasDisplaySize());
    EXPECT_FALSE(tiny.state.press(tiny.canvasPoint(QPointF(0.2, 0.2))));
}

TEST(CropEditorState, UndecodableBytesFailWithoutADisplaySize)
{
    CropEditorController controller(kDetected, std::nullopt, CropMode::automatic);
    CropEditorState state;
    state.setController(&controller);
    state.setBoxSize(QSizeF(400, 300));
    state.setImageBytes(QByteArray("not an image"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.decodeFailed(); }));
    EXPECT_FALSE(state.imageReady());
    EXPECT_FALSE(controller.hasDisplaySize());
    // This point lies on the detected top-left corner as a 1000 x 500 picture would place it, so
    // the press is refused for want of a picture and not because it misses.
    EXPECT_FALSE(state.press(QPointF(90, 95)));

    // A failure is not final: good bytes on the same state clear decodeFailed.
    state.setImageBytes(pngBytes(20, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.imageReady(); }));
    EXPECT_FALSE(state.decodeFailed());
}

TEST(CropEditorState, HandlesDescribeTheirPositions)
{
    // The top-left and top-right corners differ in height, so the top edge is slanted and its
    // middle differs from both of its ends.
    Canvas canvas(std::nullopt, quad(0.25, 0.4, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8), CropMode::custom);
    const QVariantList handles = canvas.state.handles();
    // Indices 0 to 3 are the corners in quad order and 4 to 7 the edges, starting with the top
    // one.
    ASSERT_EQ(handles.size(), 8);
    const QVariantMap corner = handles[0].toMap();
    EXPECT_EQ(corner["label"].toString(), QStringLiteral("Canto superior esquerdo"));
    EXPECT_EQ(corner["value"].toString(), QStringLiteral("25% da esquerda, 40% do topo"));
    // Increasing a corner moves it up and to the left by 2% on both axes, so the percentages read
    // out go down; decreasing does the reverse.
    EXPECT_EQ(corner["increasedValue"].toString(), QStringLiteral("23% da esquerda, 38% do topo"));
    EXPECT_EQ(corner["decreasedValue"].toString(), QStringLiteral("27% da esquerda, 42% do topo"));
    const QPointF centre = canvas.canvasPoint(QPointF(0.25, 0.4));
    // x and y are the top-left of the handle's item, 24 pixels before its centre on both axes.
    EXPECT_DOUBLE_EQ(corner["x"].toDouble(), centre.x() - 24);
    EXPECT_DOUBLE_EQ(corner["y"].toDouble(), centre.y() - 24);

    const QVariantMap top = handles[4].toMap();
    EXPECT_EQ(top["label"].toString(), QStringLiteral("Borda superior"));
    // An edge is described by its midpoint, and only along the axis it can move on: (40% + 20%) /
    // 2 = 30%.
    EXPECT_EQ(top["value"].toString(), QStringLiteral("30% do topo"));
    EXPECT_EQ(handles[5].toMap()["value"].toString(), QStringLiteral("80% da esquerda"));
    // Percentages round to the nearest whole number with halves going up: 12.5 becomes 13 and 99.5
    // becomes 100.
    EXPECT_EQ(CropEditorState::positionValue(QPointF(0.125, 0.995), true, true),
              QStringLiteral("13% da esquerda, 100% do topo"));
}

// A move shows in the handle's value (in percent along the axis it follows: a corner's the
// one it last moved along); only a refusal, which changes nothing, is announced.
TEST(CropEditorState, HandleMovesChangeTheirValueAndRefusalsAreAnnounced)
{
    // The top-left corner starts at the picture's origin, so a step up and left has nowhere to go.
    // Starting in custom mode also keeps mode announcements out of the count below.
    Canvas canvas(std::nullopt, quad(0, 0, 0.8, 0, 0.8, 0.8, 0.2, 0.8), CropMode::custom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    const auto percent = [&](int node) { return canvas.state.handles()[node].toMap()["percent"].toDouble(); };
    EXPECT_EQ(percent(1), 80) << "a corner follows its x first";
    EXPECT_EQ(percent(5), 80);
    EXPECT_EQ(percent(6), 80) << "the bottom edge follows its y";
    QSignalSpy spoken(&canvas.announcer, &Announcer::announced);
    // The refusal text is both returned and announced, while an accepted move only returns its
    // text.
    EXPECT_EQ(canvas.state.increase(0), QStringLiteral("Canto superior esquerdo: não é possível mover nessa direção"));
    EXPECT_EQ(canvas.state.decrease(0), QStringLiteral("Canto superior esquerdo: 2% da esquerda, 2% do topo"));
    EXPECT_EQ(percent(0), 2);
    EXPECT_EQ(canvas.state.moveHandle(0, 0, 1), QStringLiteral("Canto superior esquerdo: 2% da esquerda, 4% do topo"));
    EXPECT_EQ(percent(0), 4) << "down: the corner's value follows its y";
    EXPECT_EQ(canvas.state.moveHandle(0, 1, 0), QStringLiteral("Canto superior esquerdo: 4% da esquerda, 4% do topo"));
    EXPECT_EQ(canvas.state.moveHandle(6, 0, -1), QStringLiteral("Borda inferior: 78% do topo"));
    EXPECT_EQ(percent(6), 78);
    // An empty result means the direction does not apply to this handle. That is not a refusal, so
    // the announcement count stays at one.
    EXPECT_EQ(canvas.state.moveHandle(6, 1, 0), QString()) << "no sideways move on the bottom";
    ASSERT_EQ(spoken.count(), 1);
    EXPECT_EQ(spoken[0][0].toString(), QStringLiteral("Canto superior esquerdo: não é possível mover nessa direção"));
    EXPECT_EQ(canvas.controller.mode(), CropMode::custom);
}

// A mode the canvas changes (a handle moved by a key or dragged out of the detection) is
// announced once; one chosen by its segment, which says so itself, and a drag that snaps back
// are not.
TEST(CropEditorState, ModeLeftByTheCanvasIsAnnouncedOnce)
{
    Canvas canvas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    QSignalSpy spoken(&canvas.announcer, &Announcer::announced);
    canvas.controller.selectMode(CropMode::full);
    canvas.controller.selectMode(CropMode::automatic);
    EXPECT_EQ(spoken.count(), 0) << "a segment's choice";

    // The first step leaves automatic for custom and is announced. The second finds the mode
    // already custom and adds nothing.
    canvas.state.moveHandle(4, 0, 1);
    canvas.state.moveHandle(4, 0, 1);
    ASSERT_EQ(spoken.count(), 1);
    EXPECT_EQ(spoken[0][0].toString(), QStringLiteral("Recorte: Personalizado"));

    canvas.controller.selectMode(CropMode::automatic);
    const QPointF corner = canvas.canvasPoint(kDetected.topRight());
    ASSERT_TRUE(canvas.state.press(corner));
    // Moving the top-right corner left by 55% of the width takes it from 0.8 to about 0.25, almost
    // onto the top-left corner at 0.2. Such a quad is invalid, so the release restores the
    // detection and the mode never leaves automatic.
    canvas.state.drag(QPointF(-0.55 * canvas.state.imageRect().width(), 0));
    canvas.state.release();
    EXPECT_EQ(canvas.controller.mode(), CropMode::automatic);
    EXPECT_EQ(spoken.count(), 1) << "snapped back: the warning says it";

    ASSERT_TRUE(canvas.state.press(corner));
    // A small drag keeps the quad valid, so this time the release lets the new quad and the custom
    // mode stand.
    canvas.state.drag(QPointF(-10, 10));
    EXPECT_EQ(spoken.count(), 1) << "said once the drag ends";
    canvas.state.release();
    ASSERT_EQ(spoken.count(), 2);
    EXPECT_EQ(spoken[1][0].toString(), QStringLiteral("Recorte: Personalizado"));
}

TEST(CropEditorState, LensSideKeepsToItsSideNearTheMiddle)
{
    Canvas canvas(std::nullopt, CropQuad::full(), CropMode::custom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    EXPECT_FALSE(canvas.state.lensVisible());

    const QRectF r = canvas.state.imageRect();
    const QPointF start = canvas.canvasPoint(QPointF(0, 0));
    ASSERT_TRUE(canvas.state.press(start));
    QPointF at = start;
    struct Step
    {
        double focusX;
        bool onRight;
        double lensLeft;
    };
    // The box is 400 wide with its middle at 200, yet the lens changes sides only well past it:
    // still right at 230 but left at 241, still left at 170 but right again at 159. The gap stops
    // the lens from flickering from side to side while a corner is dragged around the middle.
    for (const Step step : {Step{150, true, 288}, Step{230, true, 288}, Step{241, false, 12}, Step{170, false, 12},
                            Step{159, true, 288}}) {
        SCOPED_TRACE(step.focusX);
        const QPointF target(step.focusX, r.top() + 10);
        // drag takes the movement since the last call, not a position, so `at` must follow the
        // target or later steps would add up wrongly.
        canvas.state.drag(target - at);
        at = target;
        ASSERT_TRUE(canvas.state.lensVisible());
        EXPECT_NEAR(canvas.state.lensFocus().x(), step.focusX, 1e-9);
        EXPECT_EQ(canvas.state.lensOnRight(), step.onRight);

        CropMagnifier lens;
        lens.setBoxSize(canvas.state.boxSize());
        lens.setFocusPoint(canvas.state.lensFocus());
        lens.setPlaceOnRight(canvas.state.lensOnRight());
        // A left of 12 is the margin on that side; 288 leaves 112 to the right edge, which fits a
        // lens 100 wide with the same margin.
        EXPECT_EQ(lens.lensLeft(), step.lensLeft);
    }
    canvas.state.release();
    EXPECT_FALSE(canvas.state.lensVisible());

    // An edge drag shows no lens.
    ASSERT_TRUE(canvas.state.press(canvas.canvasPoint(QPointF(0.5, 1))));
    // Edges count clockwise from the top, so 2 is the bottom one, the same edge as handle 6.
    ASSERT_EQ(canvas.controller.activeEdge(), 2);
    canvas.state.drag(QPointF(0, -20));
    EXPECT_FALSE(canvas.state.lensVisible());
}

TEST(CropEditorState, LensMagnifiesTheEditorsPictureAsItChanges)
{
    Canvas canvas;
    CropMagnifier lens;
    lens.setEditorState(&canvas.state);
    EXPECT_EQ(lens.image().size(), QSize(1000, 500));
    // Equal cache keys mean that both images share the same pixel data, so the lens shows the
    // editor's decoded picture and not a second decode of it.
    EXPECT_EQ(lens.image().cacheKey(), canvas.state.image().cacheKey());

    // A new crop source (a turn, a replaced photo) reaches the lens shown.
    canvas.state.setImageBytes(pngBytes(300, 600));
    // imageReady alone could still be true for the old picture, so the new width is part of the
    // condition.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.state.imageReady() && canvas.state.image().width() == 300; }));
    EXPECT_EQ(lens.image().size(), QSize(300, 600));

    lens.setEditorState(nullptr);
    EXPECT_TRUE(lens.image().isNull());
}

TEST(CropEditorState, ModeChangeGlidesWithEaseOut)
{
    Canvas canvas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    canvas.controller.selectMode(CropMode::full);
    ASSERT_TRUE(canvas.state.animating());
    // The glide lasts 200 ms, so 100 is half its time. Ease-out has covered more than half the
    // distance by then.
    canvas.clockAt(100);
    const double t = CropEditorState::easeOut().valueForProgress(0.5);
    EXPECT_GT(t, 0.5);
    expectPointNear(canvas.state.displayedQuad().topLeft(), lerp(kDetected.topLeft(), QPointF(0, 0), t));
    canvas.clockAt(200);
    expectPointNear(canvas.state.displayedQuad().topLeft(), QPointF(0, 0));

    // Back to auto, then full again half-way: the second glide starts where the first one was.
    canvas.controller.selectMode(CropMode::automatic);
    canvas.clockAt(100);
    // Sampling the drawn corner before the mode changes matters: the next glide has to start from
    // here, part of the way between the two quads, or the frame would jump.
    const QPointF shown = canvas.state.displayedQuad().topLeft();
    canvas.controller.selectMode(CropMode::full);
    canvas.clockAt(0);
    expectPointNear(canvas.state.displayedQuad().topLeft(), shown);
    canvas.clockAt(100);
    expectPointNear(canvas.state.displayedQuad().topLeft(), lerp(shown, QPointF(0, 0), t));
}

TEST(CropEditorState, QuarterTurnsAndDragsJump)
{
    Canvas canvas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    canvas.controller.selectMode(CropMode::full);
    ASSERT_TRUE(canvas.state.animating());
    // A turn while a glide is running cancels it. Gliding between quads of differently turned
    // pictures would show corners in places that make no sense.
    canvas.controller.rotate90();
    EXPECT_FALSE(canvas.state.animating());
    EXPECT_EQ(canvas.state.displayedQuad(), canvas.controller.quad());

    ASSERT_TRUE(canvas.state.press(canvas.canvasPoint(QPointF(1, 1))));
    canvas.state.drag(QPointF(-30, -20));
    EXPECT_FALSE(canvas.state.animating());
    EXPECT_EQ(canvas.state.displayedQuad(), canvas.controller.quad());
}

TEST(CropEditorState, InvalidReleasesSnapBackAndWarnOncePerInterval)
{
    Canvas canvas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.controller.hasDisplaySize(); }));
    const QPointF corner = canvas.canvasPoint(kDetected.topRight());
    const QPointF squeeze(-0.55 * canvas.state.imageRect().width(), 0);

    ASSERT_TRUE(canvas.state.press(corner));
    canvas.state.drag(squeeze);
    EXPECT_EQ(canvas.state.frameColor(), canvas.state.errorColor());
    canvas.state.release();
    EXPECT_EQ(canvas.controller.quad(), kDetected);
    EXPECT_EQ(canvas.controller.mode(), CropMode::automatic);
    ASSERT_TRUE(canvas.state.animating());
    canvas.clockAt(100);
    const double back = QEasingCurve(QEasingCurve::OutBack).valueForProgress(0.5);
    // The snap back uses a curve that overshoots. At half time it is already at about 1.09, so the
    // corner is drawn slightly beyond its target before it settles.
    EXPECT_GT(back, CropEditorState::easeOut().valueForProgress(0.5));
    EXPECT_EQ(canvas.haptics.impactCount(), 1);
    ASSERT_TRUE(canvas.messages.hasCurrent());
    EXPECT_EQ(canvas.messages.currentText(), QStringLiteral("Recorte inválido — ajuste os cantos"));
    EXPECT_EQ(canvas.messages.currentDuration(), 4000);
    // With the first warning gone, a message present after the second release could only be a new
    // one.
    canvas.messages.dismiss();

    ASSERT_TRUE(canvas.state.press(corner));
    canvas.state.drag(squeeze);
    // The squeezed position is read before the release, because release puts the controller's quad
    // back to the detection at once and only the drawn quad travels.
    const QPointF squeezed = canvas.controller.quad().topRight();
    canvas.state.release();
    EXPECT_EQ(canvas.controller.quad(), kDetected);
    ASSERT_TRUE(canvas.state.animating()) << "the second release still snaps back";
    canvas.clockAt(100);
    expectPointNear(canvas.state.displayedQuad().topRight(), lerp(squeezed, kDetected.topRight(), back));
    // The second invalid release falls within the warning interval, so it brings neither another
    // impact nor another message, though the frame still returns.
    EXPECT_EQ(canvas.haptics.impactCount(), 1);
    EXPECT_FALSE(canvas.messages.hasCurrent());
    EXPECT_EQ(canvas.state.frameColor(), canvas.state.primaryColor());
}

} // namespace
} // namespace paginor
