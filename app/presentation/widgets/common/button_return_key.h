#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "presentation/widgets/common/announcer.h"

namespace paginor {

// Return and Enter press the button that has the keyboard focus, as Space does: one filter on
// the window, so every screen's buttons, check boxes and menu entries answer alike. Only a
// focus reached from the keyboard counts (Tab, Shift+Tab), the one the focus ring shows; after
// a click a button keeps the focus, and Return then keeps the meaning its screen gives it.
// A button the program gave the focus to (a screen's first control, where a screen reader
// says it is) takes Return too, but only where nothing on its way up takes Return first.
// Text fields and other items get their Return as before.
//
// A screen reader speaks a radio button's change of state only after Space, so a choice made
// by Return (a segment, a filter, a tool) is said through the announcer, when one is given:
// at once, or once the owner of the group has moved the choice (a filter is chosen once the
// document took it), unless another key came first.
//
// The frame makes one: `ButtonReturnKey { window: frame; announcer: Announcer }`.
class ButtonReturnKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(paginor::Announcer *announcer READ announcer WRITE setAnnouncer NOTIFY announcerChanged)

public:
    explicit ButtonReturnKey(QObject *parent = nullptr);
    ~ButtonReturnKey() override;

    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *window);
    Announcer *announcer() const { return announcer_; }
    void setAnnouncer(Announcer *announcer);

    // How long a choice made by Return waits to be taken before it is not said.
    static constexpr int kChoiceWaitMs = 5000;

signals:
    void windowChanged();
    void announcerChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void sayChoiceIfTaken();

private:
    // Hands Return to the focused button's way up; presses the button when none took it.
    bool pressUnlessTaken(QQuickItem *focused, const QKeyEvent &key);
    void awaitChoice(QQuickItem *control, const QString &label);
    void forgetChoice();

    QPointer<QQuickWindow> window_;
    QPointer<Announcer> announcer_;
    bool delivering_ = false;
    QPointer<QQuickItem> awaited_;
    QString awaitedLabel_;
    QTimer awaitTimer_;
};

} // namespace paginor
