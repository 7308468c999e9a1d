#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// Return and Enter press the button that has the keyboard focus, as Space does: one filter on
// the window, so every screen's buttons, check boxes and menu entries answer alike. Only a
// focus reached from the keyboard counts (Tab, Shift+Tab), the one the focus ring shows; after
// a click a button keeps the focus, and Return then keeps the meaning its screen gives it.
// Text fields and other items get their Return as before.
//
// The frame makes one: `ButtonReturnKey { window: frame }`.
class ButtonReturnKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit ButtonReturnKey(QObject *parent = nullptr);
    ~ButtonReturnKey() override;

    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *window);

signals:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> window_;
};

} // namespace paginor
