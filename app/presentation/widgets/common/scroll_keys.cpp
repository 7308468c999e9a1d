/*
 * Turns a key press into a new contentY for a flickable, kept within its vertical range.
 */
#include "presentation/widgets/common/scroll_keys.h"

#include "presentation/widgets/common/flickable_range.h"

#include <QQuickItem>

#include <algorithm>

namespace paginor {

ScrollKeys::ScrollKeys(QObject *parent)
    : QObject(parent)
{ }

bool ScrollKeys::scroll(QQuickItem *flickable, int key, int modifiers)
{
    // The keypad flag is let through so that keypad arrows scroll too; with Shift or Ctrl held the
    // key is left to others.
    if (!flickable || (modifiers & ~Qt::KeypadModifier) != 0)
        return false;
    const FlickableRange range = verticalRange(*flickable);
    const qreal now = flickable->property("contentY").toReal();
    // A view 600 high pages by 552, and one under 96 high still moves by 48.
    const qreal page = std::max(kLine, flickable->height() - kLine);
    qreal wanted = now;
    switch (key) {
    case Qt::Key_Up:
        wanted = now - kLine;
        break;
    case Qt::Key_Down:
        wanted = now + kLine;
        break;
    case Qt::Key_PageUp:
        wanted = now - page;
        break;
    case Qt::Key_PageDown:
        wanted = now + page;
        break;
    case Qt::Key_Home:
        wanted = range.lowest;
        break;
    case Qt::Key_End:
        wanted = range.highest;
        break;
    default:
        return false;
    }
    // At an end the position stays put, yet the key still counts as handled.
    flickable->setProperty("contentY", range.clamped(wanted));
    return true;
}

} // namespace paginor
