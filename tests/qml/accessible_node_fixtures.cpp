/*
 * Looks up an item's node in Qt's accessibility tree and returns what it reports as plain values a
 * test can compare. Each method starts from nodeOf and asks again on every call, so nothing is
 * cached between them. A null item, or one without a node, gives an empty, -1 or false answer
 * instead of a null dereference.
 */
#include "accessible_node_fixtures.h"

#include <QAccessible>

namespace paginor::test {

namespace {

QAccessibleInterface *nodeOf(QObject *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

} // namespace

QString AccessibleNodeFixtures::name(QObject *item) const
{
    QAccessibleInterface *node = nodeOf(item);
    return node ? node->text(QAccessible::Name) : QString();
}

QString AccessibleNodeFixtures::description(QObject *item) const
{
    QAccessibleInterface *node = nodeOf(item);
    return node ? node->text(QAccessible::Description) : QString();
}

int AccessibleNodeFixtures::role(QObject *item) const
{
    QAccessibleInterface *node = nodeOf(item);
    // -1 stays distinct from QAccessible::NoRole, which is 0 and which a real node may answer.
    return node ? int(node->role()) : -1;
}

QVariantMap AccessibleNodeFixtures::states(QObject *item) const
{
    QAccessibleInterface *node = nodeOf(item);
    if (!node)
        return {};
    const QAccessible::State state = node->state();
    // The flags are one-bit fields, so the casts make them reach QML as booleans rather than
    // numbers.
    return {{QStringLiteral("checkable"), bool(state.checkable)},
            {QStringLiteral("checked"), bool(state.checked)},
            {QStringLiteral("selected"), bool(state.selected)},
            {QStringLiteral("focused"), bool(state.focused)}};
}

QVariantMap AccessibleNodeFixtures::value(QObject *item) const
{
    QAccessibleInterface *node = nodeOf(item);
    QAccessibleValueInterface *value = node ? node->valueInterface() : nullptr;
    if (!value)
        return {};
    return {{QStringLiteral("current"), value->currentValue()},
            {QStringLiteral("minimum"), value->minimumValue()},
            {QStringLiteral("maximum"), value->maximumValue()},
            {QStringLiteral("step"), value->minimumStepSize()}};
}

bool AccessibleNodeFixtures::setValue(QObject *item, double value) const
{
    QAccessibleInterface *node = nodeOf(item);
    QAccessibleValueInterface *values = node ? node->valueInterface() : nullptr;
    if (!values)
        return false;
    // True means that a value interface was there, not that the number was accepted; read value()
    // to see the result.
    values->setCurrentValue(value);
    return true;
}

} // namespace paginor::test
