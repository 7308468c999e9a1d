#include "presentation/widgets/common/component_slot.h"

#include "presentation/navigation/quiet_teardown.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <private/qqmlcontextdata_p.h>

namespace paginor {

ComponentSlot::ComponentSlot(QQuickItem *parent)
    : QQuickItem(parent)
{ }

ComponentSlot::~ComponentSlot()
{
    release();
}

void ComponentSlot::setSourceComponent(QQmlComponent *component)
{
    if (component_ == component)
        return;
    component_ = component;
    emit sourceComponentChanged();
    remake();
}

void ComponentSlot::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    emit activeChanged();
    remake();
}

void ComponentSlot::componentComplete()
{
    QQuickItem::componentComplete();
    remake();
}

void ComponentSlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        giveItemSlotSize(item_);
}

void ComponentSlot::stopReacting(QQuickItem *gone) const
{
    // The engine makes each item a context of its own under the component's. Cleared, as a
    // list's delegate model clears a delegate's before it lets go of it, its bindings and
    // handlers are let go of and run no more, as Loader's item stops when Loader deletes the
    // context it made. The component's own context, the file's, stays whole.
    QQmlContext *own = qmlContext(gone);
    const QQmlContext *shared = component_ ? component_->creationContext() : nullptr;
    if (own && own != shared && own != qmlContext(this))
        QQmlContextData::get(own)->clearContextRecursively();
}

void ComponentSlot::release()
{
    if (!item_)
        return;
    QQuickItem *gone = item_;
    item_ = nullptr;
    gone->disconnect(this);
    quietTeardown(gone);
    gone->setParentItem(nullptr);
    stopReacting(gone);
    // Later, as Loader does: the item may be running the very handler that made the slot let go.
    gone->deleteLater();
}

void ComponentSlot::remake()
{
    if (!isComponentComplete())
        return;
    const bool hadItem = item_ != nullptr;
    release();
    if (!active_ || !component_) {
        setImplicitSize(0, 0);
        if (hadItem)
            emit itemChanged();
        return;
    }
    QQmlContext *context = component_->creationContext();
    if (!context)
        context = qmlContext(this);
    QObject *made = component_->beginCreate(context);
    auto *made_item = qobject_cast<QQuickItem *>(made);
    if (!made_item) {
        if (made) {
            qmlWarning(this) << "the component makes no Item";
            component_->completeCreate();
            delete made;
        } else {
            qmlWarning(this) << component_->errorString();
        }
        setImplicitSize(0, 0);
        if (hadItem)
            emit itemChanged();
        return;
    }
    QQmlEngine::setObjectOwnership(made_item, QQmlEngine::CppOwnership);
    made_item->setParent(this);
    made_item->setParentItem(this);
    giveItemSlotSize(made_item);
    component_->completeCreate();
    item_ = made_item;
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::implicitWidthChanged,
                        &QQuickItem::implicitHeightChanged})
        connect(made_item, signal, this, &ComponentSlot::followItemSize);
    connect(made_item, &QObject::destroyed, this, [this] {
        item_ = nullptr;
        setImplicitSize(0, 0);
        emit itemChanged();
    });
    followItemSize();
    emit itemChanged();
    emit loaded();
}

void ComponentSlot::giveItemSlotSize(QQuickItem *target)
{
    if (!target)
        return;
    if (widthValid() && heightValid())
        target->setSize(size());
    else if (widthValid())
        target->setWidth(width());
    else if (heightValid())
        target->setHeight(height());
    followItemSize();
}

void ComponentSlot::followItemSize()
{
    if (!item_ || sizing_)
        return;
    sizing_ = true;
    // Given a size, the slot reports the item's own wish; otherwise the size it took.
    setImplicitSize(widthValid() ? item_->implicitWidth() : item_->width(),
                    heightValid() ? item_->implicitHeight() : item_->height());
    sizing_ = false;
}

} // namespace paginor
