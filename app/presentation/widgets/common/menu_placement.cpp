/*
 * Works out a menu's width and left edge by plain arithmetic on its arguments, keeping no state;
 * the width is capped first, since the placement takes it as given.
 */
#include "presentation/widgets/common/menu_placement.h"

#include <algorithm>

namespace paginor {

MenuPlacement::MenuPlacement(QObject *parent)
    : QObject(parent)
{ }

qreal MenuPlacement::width(qreal widestEntry, qreal windowWidth, qreal margin)
{
    if (windowWidth <= 0)
        return widestEntry;
    // The floor of 0 keeps a window narrower than its two margins from giving a negative width.
    return std::max<qreal>(0, std::min(widestEntry, windowWidth - 2 * margin));
}

qreal MenuPlacement::x(qreal openerLeft, qreal openerRight, qreal menuWidth, qreal windowWidth, qreal margin,
                       bool endFirst)
{
    const qreal highest = windowWidth - margin - menuWidth;
    const qreal fromStart = openerLeft;
    const qreal fromEnd = openerRight - menuWidth;
    const auto fits = [&](qreal left) { return left >= margin && left <= highest; };
    const qreal first = endFirst ? fromEnd : fromStart;
    const qreal second = endFirst ? fromStart : fromEnd;
    // The second side is taken only when it alone fits; if neither does, the first is clamped
    // below. Window 400, margin 8, menu 200, opener 300 to 380: highest is 192, so 300 fails and
    // 180 is chosen.
    const qreal chosen = fits(first) || !fits(second) ? first : second;
    // A menu wider than the room starts at the left margin.
    return std::max(margin, std::min(highest, chosen));
}

} // namespace paginor
