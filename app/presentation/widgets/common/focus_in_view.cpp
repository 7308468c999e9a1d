/*
 * Scrolls the flickables around a control that took focus from the keyboard, so it stays visible.
 * A window's focus change reaches followFocus(), which drops other focus reasons and hands the
 * item to bringIntoView(). That walks up the parents and, for each flickable, turns the item's
 * place in the view into a new content position, held within the flickable's range.
 */
#include "presentation/widgets/common/focus_in_view.h"

#include "presentation/widgets/common/flickable_range.h"

#include <QQuickItem>

#include <algorithm>

namespace paginor {
namespace {

bool reachedFromTheKeyboard(const QQuickItem *item)
{
    // Controls and text fields keep why they got the focus.
    const QVariant reason = item->property("focusReason");
    if (!reason.isValid())
        return false;
    const int why = reason.toInt();
    return why == Qt::TabFocusReason || why == Qt::BacktabFocusReason;
}

// The content position along one axis that shows [start, end] (in the flickable's own
// coordinates) inside a view of `extent` whose last `covered` is hidden behind something.
qreal shownAt(qreal position, qreal start, qreal end, qreal extent, const FlickableRange &range, qreal covered = 0)
{
    const qreal open = std::max<qreal>(0, extent - covered);
    // The margin shrinks when the control nearly fills the view: with 100 open and a control of
    // 90, it is 5 on each side.
    const qreal margin = std::min(FocusInView::kMargin, std::max<qreal>(0, (open - (end - start)) / 2));
    // For example, with an extent of 600 and 80 covered, 520 is open. A control at 510 to 550 ends
    // past 504, so the position grows by 46 and the control lands at 464 to 504.
    qreal wanted = position;
    if (start < margin)
        wanted += start - margin;
    else if (end > open - margin)
        // A control taller than the view shows its top.
        wanted += std::min(end - open + margin, start - margin);
    return range.clamped(wanted);
}

void scrollToShow(QQuickItem *flickable, QQuickItem *item)
{
    // Mapped anew for each flickable, so an outer one sees where the control stands after the
    // inner one scrolled.
    const QRectF box = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
    if (const FlickableRange range = verticalRange(*flickable); range.scrolls()) {
        const qreal now = flickable->property("contentY").toReal();
        const qreal covered = flickable->property("coveredBottom").toReal();
        const qreal wanted = shownAt(now, box.top(), box.bottom(), flickable->height(), range, covered);
        if (wanted != now)
            flickable->setProperty("contentY", wanted);
    }
    if (const FlickableRange range = horizontalRange(*flickable); range.scrolls()) {
        const qreal now = flickable->property("contentX").toReal();
        const qreal wanted = shownAt(now, box.left(), box.right(), flickable->width(), range);
        if (wanted != now)
            flickable->setProperty("contentX", wanted);
    }
}

} // namespace

FocusInView::FocusInView(QObject *parent)
    : QObject(parent)
{ }

void FocusInView::setWindow(QQuickWindow *window)
{
    if (window_ == window)
        return;
    // Without this, focus changes in the former window would still scroll.
    disconnect(connection_);
    window_ = window;
    if (window_)
        connection_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusInView::followFocus);
    emit windowChanged();
}

void FocusInView::followFocus()
{
    QQuickItem *item = window_ ? window_->activeFocusItem() : nullptr;
    if (item && reachedFromTheKeyboard(item))
        bringIntoView(item);
}

void FocusInView::bringIntoView(QQuickItem *item)
{
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable"))
            scrollToShow(parent, item);
    }
}

} // namespace paginor
