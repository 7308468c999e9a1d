/*
 * Describes a single Quick item to assistive tools as a node without children, reading place and
 * state from the live item at each call.
 */
#include "presentation/widgets/common/leaf_item_accessible.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace paginor {

LeafItemAccessible::LeafItemAccessible(QQuickItem *item)
    : QAccessibleObject(item)
{ }

QQuickItem *LeafItemAccessible::item() const
{
    return static_cast<QQuickItem *>(object());
}

bool LeafItemAccessible::isValid() const
{
    // Turns false once the item is destroyed. The methods that go through item() need it alive, so
    // this is asked first.
    return object() != nullptr;
}

QWindow *LeafItemAccessible::window() const
{
    return item()->window();
}

QAccessibleInterface *LeafItemAccessible::parent() const
{
    // Ancestors without an accessible interface, such as plain layout items, are passed over.
    for (QQuickItem *ancestor = item()->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(ancestor))
            return found;
    }
    return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
}

QAccessibleInterface *LeafItemAccessible::child(int) const
{
    return nullptr;
}

int LeafItemAccessible::childCount() const
{
    return 0;
}

int LeafItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *LeafItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QRect LeafItemAccessible::rect() const
{
    const QQuickItem *shown = item();
    const QQuickWindow *window = shown->window();
    if (!window)
        return {};
    // Scene coordinates are relative to the window, so the corner is rounded and moved to the
    // screen. With the window's content at (100, 50), an item at (10.4, 20.6) is reported at (110,
    // 71).
    const QRectF scene = shown->mapRectToScene(shown->boundingRect());
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QAccessible::State LeafItemAccessible::state() const
{
    QAccessible::State state;
    state.focusable = item()->activeFocusOnTab();
    state.focused = item()->hasActiveFocus();
    state.invisible = !item()->isVisible();
    state.disabled = !item()->isEnabled();
    return state;
}

} // namespace paginor
