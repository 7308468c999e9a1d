/*
 * Filters the window's key presses and turns Return on a focused button into a press through
 * pressWithSpace. A focus that came from the keyboard is pressed at once; a focus placed by the
 * program first lets the key travel its normal way and is pressed only if nobody accepts it. When
 * the press is meant to check a radio button, its label is kept until the button reads as checked,
 * then announced. A new key press, the timeout or the announcement itself ends that wait.
 */
#include "presentation/widgets/common/button_return_key.h"

#include "presentation/widgets/common/space_press.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace paginor {
namespace {

// The keypad's Enter carries KeypadModifier, so that one is masked out; Shift+Return or
// Ctrl+Return does not count.
bool isReturnKey(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isButton(const QQuickItem *item)
{
    // Matched by class name, so no Qt Quick Controls header is needed; a null item is simply no
    // button.
    return item && item->inherits("QQuickAbstractButton") && item->isEnabled() && item->isVisible();
}

// A control of the button family (buttons, check boxes, switches, delegates, menu entries)
// whose focus came from the keyboard.
bool isKeyboardFocusedButton(const QQuickItem *item)
{
    return isButton(item) && item->property("visualFocus").toBool();
}

// A button the program gave the focus to (a screen's first control on arrival), not a click.
bool isPlacedFocusButton(const QQuickItem *item)
{
    if (!isButton(item) || item->property("visualFocus").toBool())
        return false;
    // An item without the property gives an invalid variant, which toInt would read as 0, the
    // value of MouseFocusReason; validity is tested first.
    const QVariant reason = item->property("focusReason");
    return reason.isValid() && reason.toInt() != Qt::MouseFocusReason;
}

// The item's accessible node when it reads as a radio button (a segment, a filter, a tool).
QAccessibleInterface *radioNode(QQuickItem *item)
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node && node->role() == QAccessible::RadioButton ? node : nullptr;
}

} // namespace

ButtonReturnKey::ButtonReturnKey(QObject *parent)
    : QObject(parent)
{
    awaitTimer_.setSingleShot(true);
    awaitTimer_.setInterval(kChoiceWaitMs);
    connect(&awaitTimer_, &QTimer::timeout, this, &ButtonReturnKey::forgetChoice);
}

ButtonReturnKey::~ButtonReturnKey()
{
    // The window may already be gone, in which case the QPointer is null.
    if (window_)
        window_->removeEventFilter(this);
}

void ButtonReturnKey::setWindow(QQuickWindow *window)
{
    if (window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
    emit windowChanged();
}

void ButtonReturnKey::setAnnouncer(Announcer *announcer)
{
    if (announcer_ == announcer)
        return;
    announcer_ = announcer;
    emit announcerChanged();
}

bool ButtonReturnKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    // Repeats of the held Return must not cancel the choice that its first press began.
    if (!key.isAutoRepeat())
        forgetChoice();
    if (!isReturnKey(key))
        return false;
    QQuickItem *focused = window_->activeFocusItem();
    // During redelivery the copy comes through this filter again; the flag lets it pass on to the
    // window instead of looping.
    if (isPlacedFocusButton(focused) && !delivering_)
        return pressUnlessTaken(focused, key);
    if (!isKeyboardFocusedButton(focused))
        return false;
    // Swallowed, so that holding Return presses once.
    if (key.isAutoRepeat())
        return true;
    const QAccessibleInterface *before = radioNode(focused);
    // Read before the press: a radio button that is already checked leaves the label empty, and
    // nothing is announced.
    const QString choice = before && !before->state().checked ? before->text(QAccessible::Name) : QString();
    QPointer<QQuickItem> pressed = focused;
    pressWithSpace(focused);
    // The owner of a group moves the choice as the press is handled, or once it has taken it.
    if (!choice.isEmpty() && pressed)
        awaitChoice(pressed, choice);
    return true;
}

bool ButtonReturnKey::pressUnlessTaken(QQuickItem *focused, const QKeyEvent &key)
{
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QPointer<QQuickItem> target = focused;
    delivering_ = true;
    QCoreApplication::sendEvent(window_, &copy);
    delivering_ = false;
    // Handling the copy may delete the button or move the focus; it is pressed only if it still
    // has the focus.
    if (!copy.isAccepted() && !key.isAutoRepeat() && target && window_->activeFocusItem() == target)
        pressWithSpace(target);
    // True even when nothing was pressed, as the original key has already been delivered as a
    // copy.
    return true;
}

void ButtonReturnKey::awaitChoice(QQuickItem *control, const QString &label)
{
    awaited_ = control;
    awaitedLabel_ = label;
    // Tried at once for a group that moved its choice during the press; success clears awaited_,
    // so no connection or timer is set up.
    sayChoiceIfTaken();
    if (!awaited_)
        return;
    // Connected by name, because QQuickItem itself does not declare checkedChanged.
    connect(control, SIGNAL(checkedChanged()), this, SLOT(sayChoiceIfTaken()));
    awaitTimer_.start();
}

void ButtonReturnKey::sayChoiceIfTaken()
{
    const QAccessibleInterface *node = radioNode(awaited_);
    if (!node || !node->state().checked)
        return;
    if (announcer_)
        announcer_->announceChosen(awaitedLabel_);
    forgetChoice();
}

// Safe to call with nothing awaited; it drops the connection, the label and the timer together, so
// a late change is not announced.
void ButtonReturnKey::forgetChoice()
{
    if (awaited_)
        disconnect(awaited_, nullptr, this, nullptr);
    awaited_ = nullptr;
    awaitedLabel_.clear();
    awaitTimer_.stop();
}

} // namespace paginor
