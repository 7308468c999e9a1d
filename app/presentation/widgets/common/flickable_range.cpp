/*
 * Works out how far a flickable can scroll along one axis from properties read by name, so both
 * axes share one calculation.
 */
#include "presentation/widgets/common/flickable_range.h"

#include <QQuickItem>

#include <algorithm>

namespace paginor {
namespace {

FlickableRange rangeOf(const QQuickItem &flickable, const char *origin, const char *content, const char *before,
                       const char *after, qreal view)
{
    const qreal lowest = flickable.property(origin).toReal() - flickable.property(before).toReal();
    const qreal extent =
        flickable.property(before).toReal() + flickable.property(content).toReal() + flickable.property(after).toReal();
    // Content 1000 high with margins of 20 and 30, origin 0, in a view of 400: lowest is -20,
    // extent 1050 and highest 630. Content shorter than the view gives highest equal to lowest,
    // keeping the order `std::clamp` requires.
    return {lowest, lowest + std::max<qreal>(0, extent - view)};
}

} // namespace

qreal FlickableRange::clamped(qreal position) const
{
    return std::clamp(position, lowest, highest);
}

FlickableRange verticalRange(const QQuickItem &flickable)
{
    return rangeOf(flickable, "originY", "contentHeight", "topMargin", "bottomMargin", flickable.height());
}

FlickableRange horizontalRange(const QQuickItem &flickable)
{
    return rangeOf(flickable, "originX", "contentWidth", "leftMargin", "rightMargin", flickable.width());
}

} // namespace paginor
