#include "presentation/navigation/quiet_teardown.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// A part of a scene as it leaves: hidden by its root alone, with nested items, a repeater's
// delegates and a popup whose item stands in the window's overlay. Destroying it must change
// no item's visibility: with assistive technology listening, such a change reaches the
// accessibility code of controls already half destroyed.
class QuietTeardownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Item { visible: false\n"
                          "  Item { Item { Rectangle { } } }\n"
                          "  Repeater { model: 3; delegate: Item { Item { } } }\n"
                          "  Item { visible: parent.width >= 0; Item { } }\n"
                          "  Popup { contentItem: Item { Item { } } }\n"
                          "}",
                          QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        for (QQuickItem *item : root->findChildren<QQuickItem *>())
            QObject::connect(item, &QQuickItem::visibleChanged, [this] { ++visibilityChanges; });
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    int visibilityChanges = 0;
};

TEST_F(QuietTeardownTest, AQuietedPartChangesNoVisibilityAsItGoes)
{
    quietTeardown(root.get());
    EXPECT_EQ(visibilityChanges, 0) << "the part was hidden already";
    root.reset();
    EXPECT_EQ(visibilityChanges, 0);
}

TEST_F(QuietTeardownTest, WithTheFilterAnItemLeavingByDeleteLaterGoesQuietly)
{
    quietEveryDeferredTeardown(*QCoreApplication::instance());
    QPointer<QQuickItem> leaving = root.release();
    leaving->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(visibilityChanges, 0);
}

TEST_F(QuietTeardownTest, UnquietedItsChildrenShowForAMomentAsItGoes)
{
    // What the teardown guards against, so that the case above proves something.
    root.reset();
    EXPECT_GT(visibilityChanges, 0);
}

} // namespace
} // namespace paginor
