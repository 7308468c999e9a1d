#pragma once

#include "presentation/widgets/common/leaf_item_accessible.h"

#include <QAccessibleActionInterface>

namespace paginor {

class CropHandle;

// What assistive technology sees of a crop handle: an adjustable slider named by the handle,
// its position in percent as the value (0 to 100, in the nudge's steps), the whole position
// and hint as the description, and the actions increase, decrease and the handle's
// directional moves, each invocable by its name. The value moves by those actions only.
class CropHandleAccessible
    : public LeafItemAccessible
    , public QAccessibleValueInterface
    , public QAccessibleActionInterface
{
public:
    explicit CropHandleAccessible(CropHandle *handle);

    // Makes every CropHandle answer through this interface (once per run).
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
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    CropHandle *handle() const;
};

} // namespace paginor
