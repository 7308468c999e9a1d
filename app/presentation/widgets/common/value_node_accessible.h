#pragma once

#include "presentation/widgets/common/leaf_item_accessible.h"

#include <QAccessibleActionInterface>

namespace paginor {

class ValueNode;

// What assistive technology sees of a ValueNode: its Accessible role, name and description,
// its value, range and step; a slider also takes a value and the steps increase and
// decrease, each handed to the node's owner as a request.
class ValueNodeAccessible
    : public LeafItemAccessible
    , public QAccessibleValueInterface
    , public QAccessibleActionInterface
{
public:
    explicit ValueNodeAccessible(ValueNode *node);

    // Makes every ValueNode answer through this interface (once per run).
    static void installFactory();

    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    ValueNode *node() const;
    bool adjustable() const;
};

} // namespace paginor
