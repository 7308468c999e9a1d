/*
 * Holds a value, its range and its step for display, and passes outside changes on as signals
 * without applying them. The setters notify only on a real change, which also stops binding loops,
 * and setValue tells assistive technology as well. Focus events decide whether the focus ring is
 * due.
 */
#include "presentation/widgets/common/value_node.h"

#include "presentation/widgets/common/value_node_accessible.h"

#include <QAccessible>
#include <QFocusEvent>

#include <algorithm>

namespace paginor {

ValueNode::ValueNode(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Installed once the first node exists, after Qt Quick's own factory, so it is asked
    // first for this type.
    ValueNodeAccessible::installFactory();
}

void ValueNode::setValue(double value)
{
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value_);
        QAccessible::updateAccessibility(&event);
    }
}

void ValueNode::setFrom(double from)
{
    if (from == from_)
        return;
    from_ = from;
    emit rangeChanged();
}

void ValueNode::setTo(double to)
{
    if (to == to_)
        return;
    to_ = to;
    emit rangeChanged();
}

void ValueNode::setStepSize(double stepSize)
{
    if (stepSize == stepSize_)
        return;
    stepSize_ = stepSize;
    emit rangeChanged();
}

void ValueNode::request(double value)
{
    // The bounds are sorted because std::clamp is undefined when the lower exceeds the upper: from
    // 10 to 0, a request for 12 emits 10. value_ stays unchanged until the owner calls setValue.
    emit valueRequested(std::clamp(value, std::min(from_, to_), std::max(from_, to_)));
}

void ValueNode::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A mouse click or a forceActiveFocus with OtherFocusReason gives focus without the ring.
    setVisualFocus(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                   || reason == Qt::ShortcutFocusReason);
}

void ValueNode::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
}

void ValueNode::setVisualFocus(bool visualFocus)
{
    if (visualFocus == visualFocus_)
        return;
    visualFocus_ = visualFocus;
    emit visualFocusChanged();
}

} // namespace paginor
