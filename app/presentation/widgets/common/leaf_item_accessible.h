#pragma once

#include <QAccessibleObject>

class QQuickItem;

namespace paginor {

// The part every accessible node of ours that stands for one item shares: no accessible
// children, a place under the nearest accessible ancestor item (else the window), the item's
// rectangle on the screen and the states that follow from the item.
class LeafItemAccessible : public QAccessibleObject
{
public:
    explicit LeafItemAccessible(QQuickItem *item);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QRect rect() const override;
    // Focusable, focused, invisible and disabled as the item stands.
    QAccessible::State state() const override;

protected:
    QQuickItem *item() const;
};

} // namespace paginor
