#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace paginor {

// Keeps the control that Tab or Shift+Tab moved to in sight: every list or flickable around
// it scrolls, the innermost first, until the control stands inside it with a small margin.
// One per window, as the focus ring: `FocusInView { window: frame }`. A click moves nothing.
// A flickable with a `coveredBottom` (the height of what floats over its bottom edge, such as
// a floating button) brings the control above that.
class FocusInView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    // Room kept between the control and the edge it was brought to.
    static constexpr qreal kMargin = 16;

    explicit FocusInView(QObject *parent = nullptr);

    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *window);

    // Scrolls every flickable around `item` so that it is shown.
    static void bringIntoView(QQuickItem *item);

signals:
    void windowChanged();

private:
    void followFocus();

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection connection_;
};

} // namespace paginor
