#pragma once

#include "presentation/widgets/common/leaf_item_accessible.h"

#include <QAccessibleActionInterface>

namespace paginor {

class CropHandle;

// What assistive technology sees of a crop handle: an adjustable slider named by the handle,
// with its position and hint as the description, and the actions increase, decrease and the
// handle's directional moves, each invocable by its name.
class CropHandleAccessible
    : public LeafItemAccessible
    , public QAccessibleActionInterface
{
public:
    explicit CropHandleAccessible(CropHandle *handle);

    // Makes every CropHandle answer through this interface (once per run).
    static void installFactory();

    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    CropHandle *handle() const;
};

} // namespace paginor
