/*
 * Keeps the texts, position and axes that assistive technology reads from a crop handle, and turns
 * named actions into signals. A setter ignores an unchanged value, otherwise stores it and emits
 * its notify signal; texts and percent are also announced to Qt's accessibility layer when that is
 * active. Actions arrive through trigger, which emits a request and leaves the handle where it is,
 * so a listener has to carry out the step.
 */
#include "presentation/widgets/crop/crop_handle.h"

#include "presentation/widgets/crop/crop_handle_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace paginor {

CropHandle::CropHandle(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Installed once the first handle exists, after Qt Quick's own factory, so it is asked
    // first for this type.
    CropHandleAccessible::installFactory();
    setActiveFocusOnTab(true);
}

void CropHandle::setText(QString &field, const QString &text)
{
    if (field == text)
        return;
    // Told apart by address, since the texts could be equal. Value and hint share
    // DescriptionChanged because the accessible description is built from both.
    const bool isLabel = &field == &label_;
    field = text;
    emit textChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, isLabel ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CropHandle::setLabel(const QString &label)
{
    setText(label_, label);
}

void CropHandle::setValue(const QString &value)
{
    setText(value_, value);
}

void CropHandle::setHint(const QString &hint)
{
    setText(hint_, hint);
}

void CropHandle::setPercent(double percent)
{
    if (percent == percent_)
        return;
    percent_ = percent;
    emit percentChanged();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, percent_);
        QAccessible::updateAccessibility(&event);
    }
}

void CropHandle::setHorizontal(bool horizontal)
{
    if (horizontal == horizontal_)
        return;
    horizontal_ = horizontal;
    emit axesChanged();
}

void CropHandle::setVertical(bool vertical)
{
    if (vertical == vertical_)
        return;
    vertical_ = vertical;
    emit axesChanged();
}

QStringList CropHandle::moveActions() const
{
    QStringList actions;
    if (vertical_)
        actions << kMoveUp << kMoveDown;
    if (horizontal_)
        actions << kMoveLeft << kMoveRight;
    return actions;
}

// y grows downwards, so up is -1. CropHandleAccessible relies on the null point to tell other
// names from directional ones.
QPoint CropHandle::directionOf(const QString &action)
{
    if (action == kMoveUp)
        return {0, -1};
    if (action == kMoveDown)
        return {0, 1};
    if (action == kMoveLeft)
        return {-1, 0};
    if (action == kMoveRight)
        return {1, 0};
    return {};
}

bool CropHandle::trigger(const QString &action)
{
    if (action == QAccessibleActionInterface::increaseAction()) {
        emit increaseRequested();
        return true;
    }
    if (action == QAccessibleActionInterface::decreaseAction()) {
        emit decreaseRequested();
        return true;
    }
    // With only vertical_ set, kMoveLeft stops here and emits nothing; past this check the
    // direction is never (0, 0).
    if (!moveActions().contains(action))
        return false;
    const QPoint direction = directionOf(action);
    emit moveRequested(direction.x(), direction.y());
    return true;
}

} // namespace paginor
