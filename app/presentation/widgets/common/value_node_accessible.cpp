/*
 * Translates between Qt's accessibility calls and a ValueNode. Reads go straight to the node or to
 * its attached Accessible object, so nothing is cached here. Writes and steps reach the node as
 * requests, and only when its role is Slider and it is enabled.
 */
#include "presentation/widgets/common/value_node_accessible.h"

#include "presentation/widgets/common/value_node.h"

namespace paginor {

namespace {

QAccessibleInterface *nodeFactory(const QString &, QObject *object)
{
    // Null for other objects lets Qt go on to the other installed factories.
    auto *node = qobject_cast<ValueNode *>(object);
    return node ? new ValueNodeAccessible(node) : nullptr;
}

// Qt Quick's Accessible attached object, a child of the item it is attached to (its class is
// not public).
QVariant attachedProperty(const QObject *item, const char *name)
{
    // The class is matched by name, and an item without the attached object yields an invalid
    // QVariant, which reads as an empty text and, in role(), as no role.
    for (const QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property(name);
    }
    return {};
}

} // namespace

ValueNodeAccessible::ValueNodeAccessible(ValueNode *node)
    : LeafItemAccessible(node)
{ }

void ValueNodeAccessible::installFactory()
{
    // Qt keeps one copy of each factory however often it is installed.
    QAccessible::installFactory(&nodeFactory);
}

ValueNode *ValueNodeAccessible::node() const
{
    // The cast needs no check because the constructor accepts only a ValueNode.
    return static_cast<ValueNode *>(item());
}

bool ValueNodeAccessible::adjustable() const
{
    return role() == QAccessible::Slider;
}

QString ValueNodeAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return attachedProperty(node(), "name").toString();
    case QAccessible::Description:
        return attachedProperty(node(), "description").toString();
    case QAccessible::Value:
        return QString::number(node()->value());
    default:
        return {};
    }
}

QAccessible::Role ValueNodeAccessible::role() const
{
    const QVariant role = attachedProperty(node(), "role");
    // A missing role and NoRole both become ProgressBar, which adjustable() then treats as read
    // only.
    return role.isValid() && role.toInt() != QAccessible::NoRole ? QAccessible::Role(role.toInt())
                                                                 : QAccessible::ProgressBar;
}

void *ValueNodeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a void pointer and casts it back to the interface it asked for. With several
    // base classes these sit at different addresses, so each must be cast to its own base before
    // the type is lost.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return LeafItemAccessible::interface_cast(type);
}

QVariant ValueNodeAccessible::currentValue() const
{
    return node()->value();
}

void ValueNodeAccessible::setCurrentValue(const QVariant &value)
{
    if (adjustable() && node()->isEnabled())
        node()->request(value.toDouble());
}

QVariant ValueNodeAccessible::maximumValue() const
{
    return node()->to();
}

QVariant ValueNodeAccessible::minimumValue() const
{
    return node()->from();
}

QVariant ValueNodeAccessible::minimumStepSize() const
{
    return node()->stepSize();
}

QStringList ValueNodeAccessible::actionNames() const
{
    if (!adjustable())
        return {};
    // Focus is offered only for a node that is a tab stop; doAction checks the same condition
    // again, since it can be called with a name that was not listed.
    QStringList names{increaseAction(), decreaseAction()};
    if (node()->activeFocusOnTab())
        names << setFocusAction();
    return names;
}

void ValueNodeAccessible::doAction(const QString &name)
{
    if (!adjustable() || !node()->isEnabled())
        return;
    // The step is left to the owner: the signals carry no amount, and stepSize is not applied
    // here.
    if (name == increaseAction())
        emit node()->increaseRequested();
    else if (name == decreaseAction())
        emit node()->decreaseRequested();
    else if (name == setFocusAction() && node()->activeFocusOnTab())
        node()->forceActiveFocus(Qt::OtherFocusReason);
}

QStringList ValueNodeAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

} // namespace paginor
