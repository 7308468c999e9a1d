#pragma once

#include <QtGlobal>

class QQuickItem;

namespace paginor {

// The positions a flickable's content can take along one axis (its contentY or contentX):
// from its start, the margin before it included, to where its end, the margin after it
// included, meets the end of the view. `highest` is never below `lowest`.
struct FlickableRange
{
    qreal lowest = 0;
    qreal highest = 0;

    bool scrolls() const { return highest > lowest; }
    qreal clamped(qreal position) const;
};

FlickableRange verticalRange(const QQuickItem &flickable);
FlickableRange horizontalRange(const QQuickItem &flickable);

} // namespace paginor
