#include "presentation/widgets/common/quick_item_accessible.h"

#include "presentation/widgets/common/space_press.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <algorithm>

namespace paginor {

namespace {

// A drop-down that takes no typing.
bool isPickList(const QQuickItem *item)
{
    return item->inherits("QQuickComboBox") && !item->property("editable").toBool();
}

// The controls a click acts on as their Space key does: the button family (buttons, check
// boxes, delegates, menu entries) and a pick-list's box, which opens its list.
bool pressedBySpace(const QQuickItem *item)
{
    return item->inherits("QQuickAbstractButton") || isPickList(item);
}

QRectF sceneRect(const QQuickItem *item)
{
    // An item drawn as a line or a point still stands somewhere.
    const QRectF local(0, 0, std::max(item->width(), 1.0), std::max(item->height(), 1.0));
    return item->mapRectToScene(local);
}

bool clippedOut(const QQuickItem *item)
{
    QRectF seen(QPointF(0, 0), item->window()->size());
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        if (above->clip())
            seen = seen.intersected(sceneRect(above));
    }
    return !seen.intersects(sceneRect(item));
}

// A layer of the screen's own drawn over an item says so on the item it covers (the busy
// layer on its content): `property bool coveredForAccessibility`.
bool coveredByLayer(const QQuickItem *item)
{
    for (const QQuickItem *above = item; above; above = above->parentItem()) {
        if (above->property("coveredForAccessibility").toBool())
            return true;
    }
    return false;
}

// Qt Quick Controls' popup layer: a child of the window's root item, over the content.
QQuickItem *overlayOf(const QQuickWindow *window)
{
    const QList<QQuickItem *> layers = window->contentItem()->childItems();
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [](const QQuickItem *layer) { return layer->inherits("QQuickOverlay"); });
    return found == layers.end() ? nullptr : *found;
}

// The popups shown, the top one first: the overlay paints its children by z, then in order.
QList<QQuickItem *> shownPopupsFromTop(const QQuickItem *overlay)
{
    QList<QQuickItem *> popups;
    for (QQuickItem *child : overlay->childItems()) {
        if (child->inherits("QQuickPopupItem") && child->isVisible())
            popups.append(child);
    }
    std::stable_sort(popups.begin(), popups.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    std::reverse(popups.begin(), popups.end());
    return popups;
}

bool coveredByPopup(const QQuickItem *item)
{
    const QQuickItem *overlay = overlayOf(item->window());
    if (!overlay)
        return false;
    const QRectF own = sceneRect(item);
    for (const QQuickItem *popup : shownPopupsFromTop(overlay)) {
        // Those under the item's own popup cover nothing of it.
        if (popup == item || popup->isAncestorOf(item))
            return false;
        // A popup item's object parent is its popup.
        const bool modal = popup->parent() && popup->parent()->property("modal").toBool();
        if (modal || sceneRect(popup).contains(own))
            return true;
    }
    return false;
}

// The role in a control's `accessibleRole` property, or in its popup's for a popup's item
// (whose object parent is its popup).
QAccessible::Role declaredRole(const QQuickItem *item)
{
    const QObject *declaring = item->inherits("QQuickPopupItem") ? item->parent() : item;
    const QVariant declared = declaring ? declaring->property("accessibleRole") : QVariant();
    return declared.isValid() ? QAccessible::Role(declared.toInt()) : QAccessible::NoRole;
}

// A drop-down's list stands inside its box for assistive technology, as a toolkit's own
// drop-downs do, where Qt puts it in the window's popup layer: a screen reader then reads the
// list as the box's and the box again as the list closes, without the window or screen around
// them. Only a list whose popup declares its role.
QQuickItem *boxOfList(const QQuickItem *item)
{
    if (!item->inherits("QQuickPopupItem") || declaredRole(item) == QAccessible::NoRole)
        return nullptr;
    auto *box = item->parent() ? item->parent()->property("parent").value<QQuickItem *>() : nullptr;
    return box && box->inherits("QQuickComboBox") ? box : nullptr;
}

QQuickItem *shownListOf(const QQuickItem *item)
{
    if (!item->inherits("QQuickComboBox"))
        return nullptr;
    const QObject *popup = item->property("popup").value<QObject *>();
    if (!popup)
        return nullptr;
    for (QObject *child : popup->children()) {
        auto *list = qobject_cast<QQuickItem *>(child);
        if (list && list->isVisible() && boxOfList(list) == item)
            return list;
    }
    return nullptr;
}

// Answers for the items in the tree where Qt Quick's own factory does, at their base class;
// items with an interface of their own (the crop handles) are asked for by their classes
// first. Pages are answered at once: Qt Quick Controls' factory for them (which only orders
// their children) is installed when the controls are first imported, after this one.
QAccessibleInterface *itemFactory(const QString &className, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    // A popup's item is a page to Qt, with an interface of its own; one whose popup declares
    // its role is answered here.
    const bool popup = item->inherits("QQuickPopupItem");
    const bool atOnce = popup ? declaredRole(item) != QAccessible::NoRole : item->inherits("QQuickPage");
    if (!atOnce && className != QLatin1String("QQuickItem"))
        return nullptr;
    return new QuickItemAccessible(item);
}

// Qt Quick installs its factory as the application starts, before this library's start-up
// functions run; the last one installed is asked first.
void installItemFactory()
{
    QAccessible::installFactory(&itemFactory);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installItemFactory)

QuickItemAccessible::QuickItemAccessible(QQuickItem *item)
    : QAccessibleQuickItem(item)
{ }

QList<QQuickItem *> QuickItemAccessible::orderedChildItems() const
{
    QList<QQuickItem *> children = childItems();
    if (QQuickItem *list = shownListOf(item()))
        children.append(list);
    if (!item()->inherits("QQuickPage"))
        return children;
    const qsizetype header = children.indexOf(item()->property("header").value<QQuickItem *>());
    if (header > 0)
        children.move(header, 0);
    const qsizetype footer = children.indexOf(item()->property("footer").value<QQuickItem *>());
    if (footer != -1)
        children.move(footer, children.size() - 1);
    return children;
}

QAccessibleInterface *QuickItemAccessible::parent() const
{
    if (QQuickItem *box = boxOfList(item()))
        return QAccessible::queryAccessibleInterface(box);
    return QAccessibleQuickItem::parent();
}

int QuickItemAccessible::childCount() const
{
    return int(orderedChildItems().size());
}

QAccessibleInterface *QuickItemAccessible::child(int index) const
{
    const QList<QQuickItem *> children = orderedChildItems();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
}

int QuickItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(orderedChildItems().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
}

QAccessible::Role QuickItemAccessible::role() const
{
    const QAccessible::Role declared = declaredRole(item());
    return declared != QAccessible::NoRole ? declared : QAccessibleQuickItem::role();
}

QAccessible::State QuickItemAccessible::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    const QAccessible::Role shown = role();
    if (shown == QAccessible::RadioButton || shown == QAccessible::CheckBox)
        state.checkable = true;
    if (!item()->isEnabled()) {
        state.disabled = true;
        state.focusable = false;
    }
    // Editable where typing edits: a text that takes none (read-only, or the value a
    // pick-list shows, which Qt reports editable) is not, nor a drop-down that takes none;
    // one that does is.
    if (role() == QAccessible::EditableText)
        state.editable = item()->isEnabled() && !item()->property("readOnly").toBool();
    else if (role() == QAccessible::ComboBox)
        state.editable = item()->property("editable").toBool();
    // An alert or a notification is read out wherever it stands (the window's announcements
    // draw nothing).
    if (!state.invisible && item()->window() && role() != QAccessible::AlertMessage
        && role() != QAccessible::Notification
        && (clippedOut(item()) || coveredByLayer(item()) || coveredByPopup(item())))
        state.offscreen = true;
    return state;
}

QString QuickItemAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value && isPickList(item()))
        return item()->property("displayText").toString();
    return QAccessibleQuickItem::text(type);
}

void *QuickItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt's text interface reads the value above.
    if (type == QAccessible::TextInterface && isPickList(item()))
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleQuickItem::interface_cast(type);
}

QStringList QuickItemAccessible::actionNames() const
{
    QStringList names = QAccessibleQuickItem::actionNames();
    if (pressedBySpace(item()) && !names.contains(pressAction()))
        names.prepend(pressAction());
    // Qt names an action twice when the role offers it and the item handles it itself.
    names.removeDuplicates();
    return names;
}

void QuickItemAccessible::doAction(const QString &name)
{
    if (!item()->isEnabled())
        return;
    if ((name == pressAction() || name == toggleAction()) && pressedBySpace(item())) {
        QQuickAccessibleAttached *attached = QQuickAccessibleAttached::attachedProperties(item());
        if (!attached || !attached->doAction(name))
            pressWithSpace(item());
        return;
    }
    QAccessibleQuickItem::doAction(name);
}

} // namespace paginor
