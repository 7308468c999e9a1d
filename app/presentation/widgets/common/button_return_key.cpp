#include "presentation/widgets/common/button_return_key.h"

#include "presentation/widgets/common/space_press.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace paginor {
namespace {

bool isReturnKey(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A control of the button family (buttons, check boxes, switches, delegates, menu entries)
// whose focus came from the keyboard.
bool isKeyboardFocusedButton(const QQuickItem *item)
{
    return item && item->inherits("QQuickAbstractButton") && item->isEnabled() && item->isVisible()
        && item->property("visualFocus").toBool();
}

} // namespace

ButtonReturnKey::ButtonReturnKey(QObject *parent)
    : QObject(parent)
{ }

ButtonReturnKey::~ButtonReturnKey()
{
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

bool ButtonReturnKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!isReturnKey(key))
        return false;
    QQuickItem *focused = window_->activeFocusItem();
    if (!isKeyboardFocusedButton(focused))
        return false;
    if (!key.isAutoRepeat())
        pressWithSpace(focused);
    return true;
}

} // namespace paginor
