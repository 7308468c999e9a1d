#pragma once

#include "core/utils/ordered_json.h"

#include <QJsonObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace paginor {

// The four-corner crop region of a page in unit image coordinates (x: 0 left .. 1 right,
// y: 0 top .. 1 bottom), so that it survives re-encoding and resizing of the image.
// Corner i follows topLeft, topRight, bottomRight, bottomLeft; edge i joins corner i to
// corner (i + 1) % 4 (top, right, bottom, left).
class CropQuad
{
public:
    using Points = std::array<QPointF, 4>;

    // Shortest edge, in pixels of the image, of a crop the editor accepts.
    static constexpr double kMinEdgePixels = 48.0;

    // The full frame.
    CropQuad() = default;
    CropQuad(QPointF topLeft, QPointF topRight, QPointF bottomRight, QPointF bottomLeft);
    explicit CropQuad(const Points &points);

    static CropQuad full() { return CropQuad(); }
    // Orders four loose points into corners by the sums and differences of their coordinates.
    static CropQuad fromUnordered(const Points &points);
    // Reads {"p": [x0, y0, ... x3, y3]}; throws FormatException on a bad value.
    static CropQuad fromJson(const QJsonObject &json);

    QPointF topLeft() const { return points_[0]; }
    QPointF topRight() const { return points_[1]; }
    QPointF bottomRight() const { return points_[2]; }
    QPointF bottomLeft() const { return points_[3]; }
    const Points &points() const { return points_; }

    OrderedJson toJson() const;

    bool isFull() const;
    bool isInsideImage() const;
    bool isConvex() const;
    bool isValidFor(QSizeF imageSize) const;

    Points toPixels(QSizeF imageSize) const;
    // Size in pixels of the rectified page: the longer of each pair of opposite edges.
    QSizeF outputSize(QSizeF imageSize) const;

    CropQuad clamped() const;
    // The quadrilateral after the image is turned a quarter turn clockwise.
    CropQuad rotated90() const;
    // Edge `index` translated by `delta`, limited so that both its corners stay inside 0..1.
    CropQuad moveEdge(int index, QPointF delta) const;
    // Corner `index` replaced by `point`, then the whole quadrilateral clamped.
    CropQuad withPoint(int index, QPointF point) const;

    // The point at unit-square position (u, v) under the square-to-quadrilateral homography.
    // Throws DegenerateQuadException when the map does not exist.
    QPointF mapUnit(double u, double v) const;
    // The left and right halves at fraction t of the width (0.05 < t < 0.95, else
    // std::invalid_argument); throws DegenerateQuadException for a degenerate quadrilateral.
    std::pair<CropQuad, CropQuad> splitAt(double t) const;

    // For logs only.
    QString toString() const;

    // Exact comparison of every coordinate (QPointF's own == is fuzzy).
    friend bool operator==(const CropQuad &a, const CropQuad &b);

private:
    Points points_{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
};

size_t qHash(const CropQuad &quad, size_t seed = 0) noexcept;

} // namespace paginor

template<>
struct std::hash<paginor::CropQuad>
{
    size_t operator()(const paginor::CropQuad &quad) const noexcept { return paginor::qHash(quad); }
};
