/*
 * Times a press by one pointer, seen either directly or through the child event filter, and turns
 * it into a hold. Both routes feed track, which leads to pressAt, moveTo or finish. tracking_
 * lasts from the press to finish and holding_ from the timeout to finish, so a hold is also
 * tracked. Once it runs, movement and a lost grab no longer end it, and a filter on the window
 * looks out for the release.
 */
#include "presentation/widgets/edit/hold_gesture_area.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>

namespace paginor {

HoldGestureArea::HoldGestureArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    timer_.setSingleShot(true);
    timer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&timer_, &QTimer::timeout, this, &HoldGestureArea::beginHold);
}

void HoldGestureArea::setHoldInterval(int ms)
{
    if (ms == timer_.interval())
        return;
    timer_.setInterval(ms);
    emit holdIntervalChanged();
}

bool HoldGestureArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    // Watch only: the children keep every event.
    track(event);
    return false;
}

void HoldGestureArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    track(event);
    // Accepting makes this item the grabber, so the moves and the release of a press that no child
    // took arrive here.
    event->accept();
}

void HoldGestureArea::mouseMoveEvent(QMouseEvent *event)
{
    track(event);
}

void HoldGestureArea::mouseReleaseEvent(QMouseEvent *event)
{
    track(event);
}

void HoldGestureArea::mouseUngrabEvent()
{
    // Another item took the press away before it ended.
    if (tracking_ && !holding_)
        finish();
}

void HoldGestureArea::touchEvent(QTouchEvent *event)
{
    track(event);
    event->accept();
}

void HoldGestureArea::touchUngrabEvent()
{
    // A running hold outlasts the lost grab, since the window filter still sees the touch end.
    if (tracking_ && !holding_)
        finish();
}

void HoldGestureArea::itemChange(ItemChange change, const ItemChangeData &value)
{
    // An item that is hidden or changes its scene may not get the release, so the press ends here.
    if ((change == ItemVisibleHasChanged && !value.boolValue) || change == ItemSceneChange)
        finish();
    QQuickItem::itemChange(change, value);
}

bool HoldGestureArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_) {
        // The filter sees the release before the window delivers it. If the same release then
        // reaches track, that second finish finds holding_ false and emits nothing.
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            || type == QEvent::TouchEnd || type == QEvent::TouchCancel)
            finish();
    }
    return QQuickItem::eventFilter(watched, event);
}

bool HoldGestureArea::track(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressAt(mouse->scenePosition());
        return true;
    }
    case QEvent::MouseMove:
        moveTo(static_cast<QMouseEvent *>(event)->scenePosition());
        return tracking_;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            finish();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // A second finger clears tracking_, and later updates do not set it again, so lifting one
        // finger does not resume the hold.
        if (touch->pointCount() != 1) {
            // A pinch is not a hold.
            finish();
            return true;
        }
        const QEventPoint &point = touch->point(0);
        if (event->type() == QEvent::TouchBegin)
            pressAt(point.scenePosition());
        else
            moveTo(point.scenePosition());
        return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        finish();
        return true;
    case QEvent::UngrabMouse:
        if (!holding_)
            finish();
        return true;
    default:
        return false;
    }
}

void HoldGestureArea::pressAt(QPointF scenePosition)
{
    // Closes a press whose end was not seen, so that holdStarted and holdEnded stay paired.
    finish();
    pressPosition_ = scenePosition;
    tracking_ = true;
    timer_.start();
}

void HoldGestureArea::moveTo(QPointF scenePosition)
{
    if (!tracking_ || holding_)
        return;
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    // Measured from the press point, not from the last move, so slow drift adds up. With a drag
    // distance of 10, a move of exactly 10 keeps the press and 10.5 ends it.
    if (QLineF(pressPosition_, scenePosition).length() > distance)
        finish();
}

void HoldGestureArea::finish()
{
    timer_.stop();
    tracking_ = false;
    if (!holding_)
        return;
    // Cleared before the signals go out, so a slot that reads holding sees false and one that
    // leads back here does not end the hold twice.
    holding_ = false;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_.clear();
    emit holdingChanged();
    emit holdEnded();
}

void HoldGestureArea::beginHold()
{
    if (!tracking_ || holding_)
        return;
    holding_ = true;
    // Remembered because window() may answer another window, or none, by the time the filter has
    // to be removed.
    watchedWindow_ = window();
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
    emit holdingChanged();
    emit holdStarted();
}

} // namespace paginor
