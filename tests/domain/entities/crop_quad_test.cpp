/*
 * Pins down the geometry of a crop given by four corners in fractions of the image, so 0..1 covers
 * it whatever its pixel size. Corners run topLeft, topRight, bottomRight, bottomLeft, and edge i
 * joins corner i to the next, edge 3 closing the ring. Pixel sizes come in for validity, scaling
 * and output size. Coordinates that must survive unchanged are compared exactly; many computed
 * ones go through expectPoint() with its small tolerance.
 */
#include "domain/entities/crop_quad.h"

#include "domain/entities/degenerate_quad_exception.h"
#include "domain/entities/format_exception.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

CropQuad quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return CropQuad(QPointF(x0, y0), QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3));
}

// Malformed text gives an empty object here, so a typo in a rejection case would look like a
// missing "p".
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

void expectPoint(QPointF actual, double x, double y)
{
    EXPECT_NEAR(actual.x(), x, 1e-12);
    EXPECT_NEAR(actual.y(), y, 1e-12);
}

TEST(CropQuad, ConvexityAndValidity)
{
    struct Case
    {
        const char *name;
        CropQuad quad;
        QSizeF size;
        bool convex;
        bool valid;
    };
    // Convexity concerns the shape alone; validity also needs corners inside the image and edges
    // of at least 48 px. On 500 px, 0.0959 gives 47.95 and fails while 0.0961 gives 48.05 and
    // passes. The winding direction does not matter.
    const Case cases[] = {
        {"full frame, large image", CropQuad::full(), QSizeF(1000, 1000), true, true},
        {"full frame, edges of exactly 48 px", CropQuad::full(), QSizeF(48, 48), true, true},
        {"full frame, top edge of 40 px", CropQuad::full(), QSizeF(40, 1000), true, false},
        {"counter-clockwise corners", quad(0, 0, 0, 1, 1, 1, 1, 0), QSizeF(500, 500), true, true},
        {"three collinear corners", quad(0, 0, 0.5, 0, 1, 0, 0, 1), QSizeF(500, 500), false, false},
        {"bow-tie", quad(0, 0, 1, 1, 1, 0, 0, 1), QSizeF(500, 500), false, false},
        {"corner outside the image", quad(-0.01, 0, 1, 0, 1, 1, 0, 1), QSizeF(500, 500), true, false},
        {"one edge just under 48 px", quad(0, 0, 0.0959, 0, 0.0959, 1, 0, 1), QSizeF(500, 500), true, false},
        {"one edge just over 48 px", quad(0, 0, 0.0961, 0, 0.0961, 1, 0, 1), QSizeF(500, 500), true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.quad.isConvex(), c.convex) << c.name;
        EXPECT_EQ(c.quad.isValidFor(c.size), c.valid) << c.name;
    }
}

TEST(CropQuad, OrdersLoosePointsAndBreaksTiesByInputOrder)
{
    const CropQuad ordered =
        CropQuad::fromUnordered({QPointF(0.9, 0.8), QPointF(0.1, 0.2), QPointF(0.2, 0.9), QPointF(0.8, 0.1)});
    // The corners follow from x + y and y - x: (0.1, 0.2) has the smallest sum, 0.3, and is
    // topLeft; (0.9, 0.8) the largest, 1.7, and is bottomRight; (0.8, 0.1) has the smallest
    // difference, -0.7, and is topRight; (0.2, 0.9) the largest, 0.7, and is bottomLeft.
    EXPECT_EQ(ordered, quad(0.1, 0.2, 0.8, 0.1, 0.9, 0.8, 0.2, 0.9));
    EXPECT_TRUE(ordered.isConvex());

    // A diamond ties every comparison: smallest values keep the earliest point, largest the
    // latest, and the same point can serve two corners.
    const CropQuad diamond =
        CropQuad::fromUnordered({QPointF(0.5, 0), QPointF(1, 0.5), QPointF(0.5, 1), QPointF(0, 0.5)});
    // The sums are 0.5, 1.5, 1.5, 0.5 in input order, so the first point wins topLeft and the
    // third bottomRight. The first point is also the earliest with the smallest y - x, -0.5, and
    // becomes topRight as well.
    EXPECT_EQ(diamond, quad(0.5, 0, 0.5, 0, 0.5, 1, 0, 0.5));
    EXPECT_FALSE(diamond.isConvex());
}

TEST(CropQuad, CornerAndEdgeMovesStayInsideTheImage)
{
    // Each coordinate is limited on its own: (-0.2, 1.5) becomes (0, 1), even though it then
    // coincides with bottomLeft.
    EXPECT_EQ(CropQuad::full().withPoint(2, QPointF(-0.2, 1.5)), quad(0, 0, 1, 0, 0, 1, 0, 1));

    const CropQuad topAtTenth = quad(0.2, 0.1, 0.8, 0.1, 0.9, 0.9, 0.1, 0.9);
    EXPECT_EQ(topAtTenth.moveEdge(0, QPointF(0, -0.5)), quad(0.2, 0, 0.8, 0, 0.9, 0.9, 0.1, 0.9));
    // The right edge spans x 0.8..0.9: it can move right by at most 0.1.
    const CropQuad right = topAtTenth.moveEdge(1, QPointF(0.5, 0.02));
    expectPoint(right.topRight(), 0.9, 0.12);
    expectPoint(right.bottomRight(), 1.0, 0.92);
    EXPECT_LE(right.bottomRight().x(), 1.0);
    // Edge 3 joins bottomLeft to topLeft.
    const CropQuad left = topAtTenth.moveEdge(3, QPointF(-0.05, 0.02));
    expectPoint(left.bottomLeft(), 0.05, 0.92);
    expectPoint(left.topLeft(), 0.15, 0.12);
    EXPECT_EQ(left.topRight(), topAtTenth.topRight());

    // The top edge is 1.1 wide, so no shift brings both ends into 0..1, and the whole move is
    // dropped, its y part included.
    const CropQuad wide = quad(-0.5, 0, 0.6, 0, 1, 1, 0, 1);
    EXPECT_EQ(wide.moveEdge(0, QPointF(0.1, 0.1)), wide);

    EXPECT_THROW(CropQuad::full().withPoint(4, QPointF()), std::out_of_range);
    EXPECT_THROW(CropQuad::full().moveEdge(-1, QPointF()), std::out_of_range);
}

TEST(CropQuad, QuarterTurnFollowsTheImage)
{
    EXPECT_EQ(CropQuad::full().rotated90(), CropQuad::full());

    // The top-left region of the image ends up in its top-right region.
    const CropQuad corner = quad(0.125, 0.125, 0.5, 0.125, 0.5, 0.25, 0.125, 0.25);
    // A point (x, y) goes to (1 - y, x) and the corner names move on by one: bottomLeft (0.125,
    // 0.25) becomes topLeft (0.75, 0.125).
    EXPECT_EQ(corner.rotated90(), quad(0.75, 0.125, 0.875, 0.125, 0.875, 0.5, 0.75, 0.5));

    // Multiples of 1/16 are exact in binary, so 1 - y loses nothing and the result of four turns
    // can be compared exactly.
    const CropQuad skewed = quad(0.125, 0.25, 0.75, 0.0625, 0.875, 0.9375, 0.0, 0.5);
    EXPECT_EQ(skewed.rotated90().rotated90().rotated90().rotated90(), skewed);
}

TEST(CropQuad, SizesInPixels)
{
    const CropQuad trapezoid = quad(0.25, 0, 0.75, 0, 1, 1, 0, 1);
    const CropQuad::Points pixels = trapezoid.toPixels(QSizeF(200, 100));
    expectPoint(pixels[0], 50, 0);
    expectPoint(pixels[2], 200, 100);
    const QSizeF size = trapezoid.outputSize(QSizeF(200, 100));
    EXPECT_DOUBLE_EQ(size.width(), 200); // bottom edge is the longer
    EXPECT_DOUBLE_EQ(size.height(), std::hypot(50.0, 100.0)); // slanted sides, not rounded
}

TEST(CropQuad, ProjectiveMapKeepsCornersAndStraightLines)
{
    const CropQuad perspective = quad(0.2, 0.1, 0.7, 0.15, 0.9, 0.95, 0.05, 0.8);
    expectPoint(perspective.mapUnit(0, 0), 0.2, 0.1);
    expectPoint(perspective.mapUnit(1, 0), 0.7, 0.15);
    expectPoint(perspective.mapUnit(1, 1), 0.9, 0.95);
    expectPoint(perspective.mapUnit(0, 1), 0.05, 0.8);

    // Points of the unit square's top edge land on the quadrilateral's top edge.
    for (const double u : {0.2, 0.5, 0.8}) {
        const QPointF p = perspective.mapUnit(u, 0);
        // The cross product of the edge and the vector to p is zero when p lies on the edge's
        // line. Where along the line is left open, since perspective spaces points unevenly.
        const double cross = (0.7 - 0.2) * (p.y() - 0.1) - (0.15 - 0.1) * (p.x() - 0.2);
        EXPECT_NEAR(cross, 0, 1e-12) << u;
    }
    // A parallelogram maps affinely: the centre goes to the mean of the corners.
    expectPoint(quad(0.1, 0.1, 0.6, 0.2, 0.8, 0.9, 0.3, 0.8).mapUnit(0.5, 0.5), 0.45, 0.5);

    const CropQuad collapsed = quad(0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5);
    EXPECT_THROW(collapsed.mapUnit(0.5, 0.5), DegenerateQuadException);
    EXPECT_STREQ(DegenerateQuadException().what(), "DegenerateQuadException: recorte degenerado");
}

TEST(CropQuad, SplitsAtAFractionOfItsWidth)
{
    const auto [left, right] = CropQuad::full().splitAt(0.5);
    EXPECT_EQ(left, quad(0, 0, 0.5, 0, 0.5, 1, 0, 1));
    EXPECT_EQ(right, quad(0.5, 0, 1, 0, 1, 1, 0.5, 1));

    const CropQuad spread = quad(0.1, 0.1, 0.9, 0.05, 0.95, 0.9, 0.05, 0.95);
    const auto [l, r] = spread.splitAt(0.3);
    EXPECT_EQ(l.topLeft(), spread.topLeft());
    EXPECT_EQ(l.bottomLeft(), spread.bottomLeft());
    EXPECT_EQ(r.topRight(), spread.topRight());
    // Both halves must share the end points of the cut exactly, or a gap or overlap would appear
    // between them.
    EXPECT_EQ(l.topRight(), r.topLeft());
    EXPECT_EQ(l.bottomRight(), r.bottomLeft());
    EXPECT_TRUE(l.isConvex());
    EXPECT_TRUE(r.isConvex());

    // 0.05 and 0.95 are refused as well, so a cut too close to a side fails like one on or beyond
    // it.
    for (const double t : {0.05, 0.95, 0.0, 1.0, -0.3}) {
        EXPECT_THROW(CropQuad::full().splitAt(t), std::invalid_argument) << t;
    }
    EXPECT_THROW(quad(0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5).splitAt(0.5), DegenerateQuadException);
}

TEST(CropQuad, JsonFormAndReadingErrors)
{
    EXPECT_EQ(CropQuad::full().toJson().toJson(), QByteArray(R"({"p":[0.0,0.0,1.0,0.0,1.0,1.0,0.0,1.0]})"));
    EXPECT_EQ(CropQuad::fromJson(parse(R"({"p": [0, 0, 1, 0, 1, 1, 0, 1]})")), CropQuad::full());
    EXPECT_EQ(CropQuad::fromJson(parse(R"({"p": [0, 0, 1, 0, 1, 1, 0, 1, "extra", 7]})")), CropQuad::full());

    const CropQuad awkward = quad(0.1, 1.0 / 3, 0.7000000000000001, 2e-9, 0.9999999999999999, 0.3, 1e-300, 0.5);
    const QByteArray text = awkward.toJson().toJson();
    EXPECT_EQ(text, awkward.toJson().toJson());
    EXPECT_EQ(CropQuad::fromJson(QJsonDocument::fromJson(text).object()), awkward);

    for (const char *bad : {R"({})", R"({"p": null})", R"({"p": {"x": 1}})", R"({"p": [0, 0, 1, 0, 1, 1, 0]})",
                            R"({"p": [0, 0, 1, "0", 1, 1, 0, 1]})", R"({"p": [0, 0, 1, 0, 1, 1, 0, null]})"}) {
        EXPECT_THROW(CropQuad::fromJson(parse(bad)), FormatException) << bad;
    }
}

TEST(CropQuad, EqualityIsExactAndHashFollowsIt)
{
    EXPECT_NE(quad(0, 0, 1, 0, 1, 1, 0, 1e-15), CropQuad::full());
    EXPECT_FALSE(quad(0, 0, 1, 0, 1, 1, 0, 1 - 1e-15).isFull());
    // -0.0 equals 0.0 but has other bits; equal quads need equal hashes, or a QHash lookup could
    // miss.
    const CropQuad negativeZero = quad(-0.0, -0.0, 1, -0.0, 1, 1, -0.0, 1);
    EXPECT_EQ(negativeZero, CropQuad::full());
    EXPECT_EQ(qHash(negativeZero), qHash(CropQuad::full()));
    EXPECT_EQ(CropQuad::full().toString(), QStringLiteral("CropQuad((0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0))"));
}

} // namespace
} // namespace paginor
