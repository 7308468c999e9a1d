/*
 * Loads a slot from inline QML and switches it off and on again. Its item must leave the scene at
 * once, be deleted later, and be replaced by a new one.
 */
#include "presentation/widgets/common/component_slot.h"

#include "support/paginor_qml_types.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// What a released item leaves behind: nothing, once the deferred deletes have run.
TEST(ComponentSlot, AReleasedItemIsDeletedAndTheNextIsMadeAnew)
{
    QQmlEngine engine;
    test::offerPaginorQml(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Paginor\n"
                      "ComponentSlot { sourceComponent: Component { Item { } } }",
                      QUrl());
    // Declared after the engine, so the slot is destroyed before the engine it runs in.
    std::unique_ptr<QObject> made(component.create());
    auto *slot = qobject_cast<ComponentSlot *>(made.get());
    ASSERT_TRUE(slot) << component.errorString().toStdString();
    // A QPointer turns null when its object is deleted, which makes the deletion visible below.
    const QPointer<QQuickItem> first = slot->item();
    ASSERT_TRUE(first);

    slot->setActive(false);
    EXPECT_EQ(slot->item(), nullptr);
    EXPECT_EQ(first->parentItem(), nullptr) << "out of the scene at once";
    // No event loop runs here, so deferred deletes must be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    slot->setActive(true);
    ASSERT_TRUE(slot->item());
    EXPECT_EQ(slot->item()->parentItem(), slot);
}

} // namespace
} // namespace paginor
