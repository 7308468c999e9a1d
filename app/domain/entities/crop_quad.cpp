/*
 * Keeps a crop as four corners in fractions of the image, ordered top left, top right, bottom
 * right, bottom left; edge i runs from corner i to corner (i + 1) % 4. Construction checks
 * nothing: isValidFor joins the tests of bounds, convexity and edge length, and clamped brings
 * corners back into 0..1. Operations that change the shape return a new quadrilateral. Splitting
 * builds on mapUnit, the perspective map from the unit square, and JSON stores the corners in the
 * same order.
 */
#include "domain/entities/crop_quad.h"

#include "domain/entities/degenerate_quad_exception.h"
#include "domain/entities/format_exception.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace paginor {

namespace {

// Size below which a turn or a divisor counts as zero.
constexpr double kEpsilon = 1e-12;

QPointF clampedPoint(QPointF p)
{
    return QPointF(std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0));
}

// Indexing the corner array does no range check of its own, so indices handed in by callers pass
// through here first.
void checkIndex(int index)
{
    if (index < 0 || index > 3)
        throw std::out_of_range("CropQuad: corner or edge index " + std::to_string(index) + " outside 0..3");
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// +0.0 and -0.0 compare equal, so they must hash equal too.
double hashable(double value)
{
    return value == 0.0 ? 0.0 : value;
}

} // namespace

CropQuad::CropQuad(QPointF topLeft, QPointF topRight, QPointF bottomRight, QPointF bottomLeft)
    : points_{topLeft, topRight, bottomRight, bottomLeft}
{ }

CropQuad::CropQuad(const Points &points)
    : points_(points)
{ }

// Sorts corners by x + y and y - x, with y growing downwards: the smallest and largest sums are
// the top left and bottom right, the smallest and largest differences the top right and bottom
// left. For example, (0.9, 0.1) has the difference -0.8 and goes to the top right.
CropQuad CropQuad::fromUnordered(const Points &points)
{
    // Smallest values keep the earliest point on ties, largest values the latest.
    std::size_t topLeft = 0, bottomRight = 0, topRight = 0, bottomLeft = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double sum = points[i].x() + points[i].y();
        const double diff = points[i].y() - points[i].x();
        if (sum < points[topLeft].x() + points[topLeft].y())
            topLeft = i;
        if (sum >= points[bottomRight].x() + points[bottomRight].y())
            bottomRight = i;
        if (diff < points[topRight].y() - points[topRight].x())
            topRight = i;
        if (diff >= points[bottomLeft].y() - points[bottomLeft].x())
            bottomLeft = i;
    }
    return CropQuad(points[topLeft], points[topRight], points[bottomRight], points[bottomLeft]);
}

CropQuad CropQuad::fromJson(const QJsonObject &json)
{
    const QJsonValue p = json.value(QLatin1String("p"));
    if (!p.isArray())
        throw FormatException(QStringLiteral("recorte: \"p\" ausente ou não é uma lista"));
    const QJsonArray values = p.toArray();
    // Values after the eighth are ignored, and numbers outside 0..1 are accepted: reading checks
    // the form, not the geometry.
    if (values.size() < 8)
        throw FormatException(QStringLiteral("recorte: \"p\" com menos de oito números"));
    double coordinates[8];
    for (int i = 0; i < 8; ++i) {
        const QJsonValue value = values.at(i);
        if (!value.isDouble())
            throw FormatException(QStringLiteral("recorte: \"p\" contém um valor que não é número"));
        coordinates[i] = value.toDouble();
    }
    return CropQuad(QPointF(coordinates[0], coordinates[1]), QPointF(coordinates[2], coordinates[3]),
                    QPointF(coordinates[4], coordinates[5]), QPointF(coordinates[6], coordinates[7]));
}

OrderedJson CropQuad::toJson() const
{
    OrderedJson values = OrderedJson::array();
    // Each corner is written x before y, the order fromJson reads back.
    for (const QPointF &point : points_)
        values.append(point.x()).append(point.y());
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("p"), std::move(values));
    return json;
}

bool CropQuad::isFull() const
{
    // The comparison is exact, so a corner that is off by a rounding error no longer counts as
    // full.
    return *this == CropQuad();
}

bool CropQuad::isInsideImage() const
{
    return std::all_of(points_.begin(), points_.end(),
                       [](QPointF p) { return p.x() >= 0.0 && p.x() <= 1.0 && p.y() >= 0.0 && p.y() <= 1.0; });
}

bool CropQuad::isConvex() const
{
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF a = points_[i];
        const QPointF b = points_[(i + 1) % 4];
        const QPointF c = points_[(i + 2) % 4];
        // Cross product of two consecutive edges, whose sign gives the direction of the turn. For
        // (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0 * 0 = 1.
        const double turn = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        // Written as "not at least" so that a NaN corner is rejected as well.
        if (!(std::abs(turn) >= kEpsilon))
            return false;
        const int turnSign = turn > 0 ? 1 : -1;
        // Either winding direction is accepted, but a change of direction means a dented or
        // self-crossing outline.
        if (sign != 0 && turnSign != sign)
            return false;
        sign = turnSign;
    }
    return true;
}

bool CropQuad::isValidFor(QSizeF imageSize) const
{
    if (!isInsideImage() || !isConvex())
        return false;
    // Edges are measured in pixels because a fraction says nothing about detail: 0.01 of the width
    // is 40 pixels in an image 4000 wide but 5 in one 500 wide.
    const Points pixels = toPixels(imageSize);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(distance(pixels[i], pixels[(i + 1) % 4]) >= kMinEdgePixels))
            return false;
    }
    return true;
}

CropQuad::Points CropQuad::toPixels(QSizeF imageSize) const
{
    Points pixels;
    for (std::size_t i = 0; i < 4; ++i)
        pixels[i] = QPointF(points_[i].x() * imageSize.width(), points_[i].y() * imageSize.height());
    return pixels;
}

QSizeF CropQuad::outputSize(QSizeF imageSize) const
{
    const Points p = toPixels(imageSize);
    // The longer of two opposite edges counts, so the side that perspective shortened does not
    // reduce the result: edges of 800 and 1000 pixels give a width of 1000.
    const double width = std::max(distance(p[0], p[1]), distance(p[3], p[2]));
    const double height = std::max(distance(p[0], p[3]), distance(p[1], p[2]));
    return QSizeF(width, height);
}

CropQuad CropQuad::clamped() const
{
    return CropQuad(clampedPoint(points_[0]), clampedPoint(points_[1]), clampedPoint(points_[2]),
                    clampedPoint(points_[3]));
}

CropQuad CropQuad::rotated90() const
{
    // A clockwise quarter turn: the bottom left (0, 1) lands on (0, 0). The corners must therefore
    // also move one place in the order, or the names would no longer match their positions.
    const auto turn = [](QPointF p) { return QPointF(1.0 - p.y(), p.x()); };
    return CropQuad(turn(bottomLeft()), turn(topLeft()), turn(topRight()), turn(bottomRight()));
}

CropQuad CropQuad::moveEdge(int index, QPointF delta) const
{
    checkIndex(index);
    const std::size_t i = static_cast<std::size_t>(index);
    const std::size_t j = (i + 1) % 4;
    const QPointF a = points_[i];
    const QPointF b = points_[j];
    // An edge that spans more than the image cannot be fitted by shifting, and std::clamp below
    // would get a lower bound above its upper one, which is undefined.
    if (std::abs(a.x() - b.x()) > 1.0 || std::abs(a.y() - b.y()) > 1.0)
        return *this;
    // Both ends get the same limited shift, so the edge keeps its length and direction. With x at
    // 0.2 and 0.7, a move of 0.5 stops at 0.3. An edge partly outside is pulled in even when delta
    // is zero.
    const double dx = std::clamp(delta.x(), -std::min(a.x(), b.x()), 1.0 - std::max(a.x(), b.x()));
    const double dy = std::clamp(delta.y(), -std::min(a.y(), b.y()), 1.0 - std::max(a.y(), b.y()));
    Points moved = points_;
    moved[i] = QPointF(a.x() + dx, a.y() + dy);
    moved[j] = QPointF(b.x() + dx, b.y() + dy);
    return CropQuad(moved);
}

CropQuad CropQuad::withPoint(int index, QPointF point) const
{
    checkIndex(index);
    Points changed = points_;
    changed[static_cast<std::size_t>(index)] = point;
    // Clamping covers all four corners, so one that was already outside moves as well.
    return CropQuad(changed).clamped();
}

// Maps the unit square onto the quadrilateral by a homography: (0, 0), (1, 0), (1, 1) and (0, 1)
// give corners 0, 1, 2 and 3.
QPointF CropQuad::mapUnit(double u, double v) const
{
    const double x0 = points_[0].x(), y0 = points_[0].y();
    const double x1 = points_[1].x(), y1 = points_[1].y();
    const double x2 = points_[2].x(), y2 = points_[2].y();
    const double x3 = points_[3].x(), y3 = points_[3].y();

    // Cross product of the two edges that meet at corner 2. Near zero they lie on one line, and g
    // and h below would divide by nothing usable.
    const double den = (x1 - x2) * (y3 - y2) - (x3 - x2) * (y1 - y2);
    if (!(std::abs(den) >= kEpsilon))
        throw DegenerateQuadException();
    // Both sums are zero for a parallelogram; g and h are then zero too and the map is affine.
    const double sx = x0 - x1 + x2 - x3;
    const double sy = y0 - y1 + y2 - y3;
    const double g = ((y3 - y2) * sx - (x3 - x2) * sy) / den;
    const double h = ((x1 - x2) * sy - sx * (y1 - y2)) / den;

    // The perspective divisor; near zero the point would lie at infinity.
    const double w = g * u + h * v + 1.0;
    if (!(std::abs(w) >= kEpsilon))
        throw DegenerateQuadException();
    const double x = ((x1 - x0 + g * x1) * u + (x3 - x0 + h * x3) * v + x0) / w;
    const double y = ((y1 - y0 + g * y1) * u + (y3 - y0 + h * y3) * v + y0) / w;
    return QPointF(x, y);
}

std::pair<CropQuad, CropQuad> CropQuad::splitAt(double t) const
{
    // The negated form rejects NaN too, and the bounds keep either part from becoming a sliver.
    if (!(t > 0.05 && t < 0.95))
        throw std::invalid_argument("t: " + jsonNumberText(t).toStdString() + " outside (0.05, 0.95)");
    // The cut is placed through the perspective map, so t is a share of the flattened width, not
    // of the slanted edge. Both parts reuse these two points and meet without a gap.
    const QPointF top = mapUnit(t, 0.0);
    const QPointF bottom = mapUnit(t, 1.0);
    return {CropQuad(topLeft(), top, bottom, bottomLeft()), CropQuad(top, topRight(), bottomRight(), bottom)};
}

QString CropQuad::toString() const
{
    QStringList corners;
    for (const QPointF &point : points_) {
        corners << QStringLiteral("(%1, %2)")
                       .arg(QString::fromLatin1(jsonNumberText(point.x())),
                            QString::fromLatin1(jsonNumberText(point.y())));
    }
    return QStringLiteral("CropQuad(") + corners.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool operator==(const CropQuad &a, const CropQuad &b)
{
    // Coordinates are compared directly because QPointF's own == is tolerant, and values that are
    // only nearly equal would hash differently.
    for (std::size_t i = 0; i < 4; ++i) {
        if (a.points_[i].x() != b.points_[i].x() || a.points_[i].y() != b.points_[i].y())
            return false;
    }
    return true;
}

size_t qHash(const CropQuad &quad, size_t seed) noexcept
{
    const CropQuad::Points &p = quad.points();
    return qHashMulti(seed, hashable(p[0].x()), hashable(p[0].y()), hashable(p[1].x()), hashable(p[1].y()),
                      hashable(p[2].x()), hashable(p[2].y()), hashable(p[3].x()), hashable(p[3].y()));
}

} // namespace paginor
