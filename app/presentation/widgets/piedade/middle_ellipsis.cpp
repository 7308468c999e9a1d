/*
 * Searches by halving for the largest number of characters whose cut still fits. The test is
 * passed in as a function, so the search needs no font; the width overload supplies one that
 * measures text. Setters that see a real change rerun it through `relayout`.
 */
#include "presentation/widgets/piedade/middle_ellipsis.h"

#include <QFontMetricsF>

#include <cmath>

namespace paginor {

MiddleEllipsis::MiddleEllipsis(QObject *parent)
    : QObject(parent)
{ }

QString MiddleEllipsis::cut(const QString &text, int keep)
{
    // An odd count gives the extra character to the end: keeping 5 of "abcdefgh" makes "ab…fgh".
    const int head = keep / 2;
    const int tail = keep - head;
    return text.left(head) + kEllipsis + text.right(tail);
}

QString MiddleEllipsis::fit(const QString &text, const Fits &fits)
{
    if (fits(text))
        return text;
    // The most characters whose cut still fits; none kept when not even "…" alone fits.
    int low = 0;
    // The whole text has already failed, so at least one character goes. For an empty text this is
    // -1, the loop is skipped and "…" comes back.
    int high = int(text.size()) - 1;
    while (low < high) {
        // Rounded up so that the range shrinks: with low 3 and high 4, rounding down would try 3
        // again and never end when it fits.
        const int mid = (low + high + 1) / 2;
        if (fits(cut(text, mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return cut(text, low);
}

QString MiddleEllipsis::fit(const QString &text, const QFontMetricsF &metrics, qreal availableWidth)
{
    if (availableWidth < 0 || std::isinf(availableWidth))
        return text;
    return fit(text, [&](const QString &candidate) { return metrics.horizontalAdvance(candidate) <= availableWidth; });
}

void MiddleEllipsis::setText(const QString &text)
{
    if (text_ == text)
        return;
    text_ = text;
    relayout();
}

void MiddleEllipsis::setFont(const QFont &font)
{
    if (font_ == font)
        return;
    font_ = font;
    relayout();
}

void MiddleEllipsis::setAvailableWidth(qreal width)
{
    if (qFuzzyCompare(availableWidth_, width))
        return;
    availableWidth_ = width;
    relayout();
}

void MiddleEllipsis::relayout()
{
    shown_ = fit(text_, QFontMetricsF(font_), availableWidth_);
    emit changed();
}

} // namespace paginor
