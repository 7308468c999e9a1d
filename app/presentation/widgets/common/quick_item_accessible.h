#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace paginor {

// What assistive technology reads of every Qt Quick item: Qt 6.4's own interface, with what
// that version leaves out.
// - A disabled item reports itself disabled (Qt reports every item enabled).
// - An item nobody can see is not showing: outside the window or out of every clipping item
//   above it (a list scrolled past it), under a popup (a modal one covers all outside it,
//   another one what lies wholly inside it), or inside an item whose
//   `coveredForAccessibility` property is true (a layer drawn over it, as the busy layer over
//   a screen's content). Qt reads visibility and opacity alone. Alerts and notifications
//   are left showing: they are read out wherever they stand.
// - A control of the button family, or a drop-down, is pressed as by its own key: as clicked,
//   whatever role it reports. Qt 6.4's Press does nothing on one, and its Toggle sets
//   `checked` under the control's bindings without a click. An item's own
//   Accessible.onPressAction (or onToggleAction) still comes first.
// - Only what takes typing is editable: a read-only text or a pick-list's shown value is not
//   (Qt reports every text editable), a drop-down is where it takes typing.
// - A pick-list reads its shown value as its text: screen readers take a combo box's value from
//   its text (or from a typed entry inside it, which a pick-list has not).
// - A drop-down's open list, whose popup declares its role, is the box's child (Qt puts it in
//   the window's popup layer).
// - A disabled item takes no action.
// - A control reports the role in its `accessibleRole` property where it declares one: Qt 6.4's
//   controls put their class's role over Accessible.role as accessibility starts (a segment
//   drawn as a button stands for a radio button).
// - A radio button or check box is checkable whatever its `checkable` says: a choice whose
//   `checked` follows the model is not checkable by a click of its own.
// It answers for pages too, whose children it orders as Qt's page interface does: the header
// first, the footer last.
class QuickItemAccessible : public QAccessibleQuickItem
{
public:
    explicit QuickItemAccessible(QQuickItem *item);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

protected:
    void *interface_cast(QAccessible::InterfaceType type) override;

private:
    QList<QQuickItem *> orderedChildItems() const;
};

} // namespace paginor
