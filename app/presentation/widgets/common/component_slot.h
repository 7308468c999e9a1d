#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// Holds the one item made from `sourceComponent` while `active` is true, sized as a Loader
// sizes its item: when the slot is given a width or a height (anchors, a layout, a binding)
// the item takes it; otherwise the slot takes the item's size.
//
// It stands in for Loader in screens written with bound components: Qt 6.4's Loader makes its
// item in a context of its own, and refuses ("Cannot instantiate bound component outside its
// creation context") every component of a file whose components are bound to it. The slot
// makes the item in the component's own creation context, as `createObject` does.
class ComponentSlot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QQmlComponent *sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY sourceComponentChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit ComponentSlot(QQuickItem *parent = nullptr);
    ~ComponentSlot() override;

    QQmlComponent *sourceComponent() const { return component_; }
    void setSourceComponent(QQmlComponent *component);
    bool isActive() const { return active_; }
    void setActive(bool active);
    QQuickItem *item() const { return item_; }

signals:
    void sourceComponentChanged();
    void activeChanged();
    void itemChanged();
    // The item was made and placed; it is also in `item`.
    void loaded();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void remake();
    void release();
    void stopReacting(QQuickItem *gone) const;
    void followItemSize();
    void giveItemSlotSize(QQuickItem *target);

    QPointer<QQmlComponent> component_;
    QPointer<QQuickItem> item_;
    bool active_ = true;
    bool sizing_ = false;
};

} // namespace paginor
