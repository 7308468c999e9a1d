#include "presentation/widgets/crop/crop_handle_accessible.h"

#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/crop/crop_handle.h"

#include <QKeySequence>

namespace paginor {

namespace {

// Matched by type, not by class name: a handle made in QML reports the name of its QML type
// first, and Qt Quick's factory would answer for that name.
QAccessibleInterface *handleFactory(const QString &, QObject *object)
{
    auto *handle = qobject_cast<CropHandle *>(object);
    return handle ? new CropHandleAccessible(handle) : nullptr;
}

} // namespace

CropHandleAccessible::CropHandleAccessible(CropHandle *handle)
    : LeafItemAccessible(handle)
{ }

void CropHandleAccessible::installFactory()
{
    // Qt keeps one copy of each factory however often it is installed.
    QAccessible::installFactory(&handleFactory);
}

CropHandle *CropHandleAccessible::handle() const
{
    return static_cast<CropHandle *>(item());
}

QString CropHandleAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return handle()->label();
    case QAccessible::Value:
        return handle()->value();
    case QAccessible::Description:
        return handle()->value() + QStringLiteral(". ") + handle()->hint();
    default:
        return {};
    }
}

QAccessible::Role CropHandleAccessible::role() const
{
    return QAccessible::Slider;
}

void *CropHandleAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return LeafItemAccessible::interface_cast(type);
}

QVariant CropHandleAccessible::currentValue() const
{
    return handle()->percent();
}

void CropHandleAccessible::setCurrentValue(const QVariant &)
{
    // A handle moves in steps, by its actions and keys, each checked by the crop's rules.
}

QVariant CropHandleAccessible::maximumValue() const
{
    return 100.0;
}

QVariant CropHandleAccessible::minimumValue() const
{
    return 0.0;
}

QVariant CropHandleAccessible::minimumStepSize() const
{
    return CropEditorController::kNudgeStep * 100;
}

QStringList CropHandleAccessible::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + handle()->moveActions();
}

QString CropHandleAccessible::localizedActionName(const QString &name) const
{
    if (!CropHandle::directionOf(name).isNull())
        return name;
    return QAccessibleActionInterface::localizedActionName(name);
}

QString CropHandleAccessible::localizedActionDescription(const QString &name) const
{
    if (!CropHandle::directionOf(name).isNull())
        return name;
    return QAccessibleActionInterface::localizedActionDescription(name);
}

void CropHandleAccessible::doAction(const QString &name)
{
    handle()->trigger(name);
}

QStringList CropHandleAccessible::keyBindingsForAction(const QString &name) const
{
    // The arrow keys step the focused handle the same way.
    const QPoint direction = CropHandle::directionOf(name);
    if (direction.isNull() || !handle()->moveActions().contains(name))
        return {};
    const Qt::Key key = direction.y() < 0 ? Qt::Key_Up
        : direction.y() > 0               ? Qt::Key_Down
        : direction.x() < 0               ? Qt::Key_Left
                                          : Qt::Key_Right;
    return {QKeySequence(key).toString(QKeySequence::NativeText)};
}

} // namespace paginor
