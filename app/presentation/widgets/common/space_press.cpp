/*
 * Delivers a Space press and then its release straight to an item, whatever has focus. sendEvent
 * returns after delivery, so both events can live on the stack.
 */
#include "presentation/widgets/common/space_press.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace paginor {

void pressWithSpace(QQuickItem *button)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &release);
}

} // namespace paginor
