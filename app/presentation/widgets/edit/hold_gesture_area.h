#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// Detects a press held in place over its children without taking their events: a zoom
// or flick view underneath keeps its taps, drags and pinches. The hold starts after the
// platform's press-and-hold interval unless the pointer moved past the drag distance
// first; it ends on release or when the press is cancelled, wherever the release is delivered.
class HoldGestureArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    Q_PROPERTY(int holdInterval READ holdInterval WRITE setHoldInterval NOTIFY holdIntervalChanged)

public:
    explicit HoldGestureArea(QQuickItem *parent = nullptr);

    bool holding() const { return holding_; }
    int holdInterval() const { return timer_.interval(); }
    void setHoldInterval(int ms);

signals:
    void holdStarted();
    void holdEnded();
    void holdingChanged();
    void holdIntervalChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Answers whether the event was one of a press sequence.
    bool track(QEvent *event);
    void pressAt(QPointF scenePosition);
    void moveTo(QPointF scenePosition);
    void finish();
    void beginHold();

    QTimer timer_;
    // Watched while a hold lasts: an item outside this one (such as a pager around it) can
    // take the press over, and its release is then never delivered here.
    QPointer<QQuickWindow> watchedWindow_;
    QPointF pressPosition_;
    bool tracking_ = false;
    bool holding_ = false;
};

} // namespace paginor
