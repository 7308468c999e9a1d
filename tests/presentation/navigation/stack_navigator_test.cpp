#include "presentation/navigation/stack_navigator.h"

#include "support/paginor_qml_types.h"
#include "support/task_runner.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// A stack with a first screen in a window (the stack's transitions run on the window's
// animators), and a screen component whose name is a required property and
// which holds a non-visual part, as a screen holds its controller.
class StackNavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::offerPaginorQml(engine);
        QQmlComponent stackComponent(&engine);
        stackComponent.setData("import QtQuick\nimport Paginor\n"
                               "NavigatorStack { width: 300; height: 300\n"
                               "  initialItem: Item { objectName: 'first' } }",
                               QUrl());
        stack.reset(qobject_cast<QQuickItem *>(stackComponent.create()));
        ASSERT_TRUE(stack) << stackComponent.errorString().toStdString();
        stack->setParentItem(window.contentItem());
        window.resize(300, 300);
        window.show();
        screen.setData("import QtQuick\n"
                       "Item { required property string name; objectName: name\n"
                       "  QtObject { objectName: 'part' } }",
                       QUrl());
        ASSERT_FALSE(screen.isError()) << screen.errorString().toStdString();
        navigator.attach(stack.get());
    }

    Screen named(const QString &name) { return Screen(&screen, {{QStringLiteral("name"), name}}); }

    QObject *partOf(QQuickItem *item) { return item->findChild<QObject *>(QStringLiteral("part")); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> stack;
    QQmlComponent screen{&engine};
    StackNavigator navigator;
    Navigator &nav = navigator;
};

TEST_F(StackNavigatorTest, PushIsAnsweredByThePoppedValue)
{
    auto pushed = nav.push(named(QStringLiteral("second")));
    QQuickItem *second = navigator.currentItem();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->objectName(), QStringLiteral("second"));
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_TRUE(nav.isShown(partOf(second)));
    EXPECT_TRUE(nav.isCurrent(partOf(second)));

    nav.pop(QStringLiteral("escolhido"));
    EXPECT_EQ(test::runTask(std::move(pushed)).toString(), QStringLiteral("escolhido"));
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_EQ(navigator.currentItem()->objectName(), QStringLiteral("first"));
    EXPECT_TRUE(nav.isCurrent(navigator.currentItem()));
}

TEST_F(StackNavigatorTest, PoppedScreenIsNotShownWhileItStillLives)
{
    auto pushed = nav.push(named(QStringLiteral("second")));
    QPointer<QQuickItem> second = navigator.currentItem();
    QPointer<QObject> part = partOf(second);
    QQuickItem *first = stack->findChild<QQuickItem *>(QStringLiteral("first"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(nav.isShown(first));
    EXPECT_FALSE(nav.isCurrent(first));

    nav.pop();
    // The transition still shows it, so it is alive but no longer shown.
    ASSERT_TRUE(part);
    EXPECT_FALSE(nav.isShown(part));
    EXPECT_FALSE(nav.isShown(second));
    EXPECT_TRUE(nav.isCurrent(first));
    EXPECT_FALSE(test::runTask(std::move(pushed)).isValid());
    // Once the transition is over the screen is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 5000));
}

TEST_F(StackNavigatorTest, ReplacingTheWholeStackLeavesOneScreen)
{
    auto second = nav.push(named(QStringLiteral("second")));
    auto third = nav.push(named(QStringLiteral("third")));
    QPointer<QQuickItem> thirdItem = navigator.currentItem();

    nav.replaceAll(named(QStringLiteral("home")));
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_FALSE(nav.isShown(thirdItem));
    EXPECT_FALSE(test::runTask(std::move(second)).isValid());
    EXPECT_FALSE(test::runTask(std::move(third)).isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_EQ(navigator.currentItem()->objectName(), QStringLiteral("home"));

    // The last screen is never popped.
    nav.pop(1);
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_TRUE(nav.isShown(navigator.currentItem()));
}

// The first item is the stack's, made before the navigator (the start-up gate with the first
// screen inside it): once a replace takes it out, it goes as a made screen goes, and so do the
// keys of the screen inside it. Until then, covered by another screen or on its way out, it
// is covered.
TEST_F(StackNavigatorTest, TheFirstItemGoesOnceReplacedAndIsCoveredUntilThen)
{
    QPointer<QQuickItem> first = navigator.currentItem();
    ASSERT_TRUE(first);
    QObject *inside = new QObject(first);
    EXPECT_FALSE(navigator.isCovered(inside));

    auto second = nav.push(named(QStringLiteral("second")));
    EXPECT_TRUE(navigator.isCovered(inside));
    EXPECT_FALSE(navigator.isCovered(navigator.currentItem()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));

    nav.replaceAll(named(QStringLiteral("home")));
    EXPECT_FALSE(nav.isShown(first));
    EXPECT_TRUE(navigator.isCovered(inside));
    EXPECT_FALSE(navigator.isCovered(navigator.currentItem()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
    EXPECT_EQ(navigator.currentItem()->objectName(), QStringLiteral("home"));
    EXPECT_FALSE(navigator.isCovered(nullptr));
}

// Closing the window: every screen goes at once, top first, and pending pushes answer none.
TEST_F(StackNavigatorTest, CloseAllLetsEveryScreenGoAtOnce)
{
    QPointer<QQuickItem> first = navigator.currentItem();
    auto second = nav.push(named(QStringLiteral("second")));
    QPointer<QQuickItem> secondItem = navigator.currentItem();
    auto third = nav.push(named(QStringLiteral("third")));
    QPointer<QQuickItem> thirdItem = navigator.currentItem();
    QStringList gone;
    for (QQuickItem *item : {first.data(), secondItem.data(), thirdItem.data()}) {
        const QString name = item->objectName();
        QObject::connect(item, &QObject::destroyed, [&gone, name] { gone << name; });
    }

    navigator.closeAll();

    EXPECT_EQ(gone, (QStringList{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(nav.depth(), 0);
    EXPECT_EQ(stack->property("depth").toInt(), 0);
    EXPECT_FALSE(test::runTask(std::move(second)).isValid());
    EXPECT_FALSE(test::runTask(std::move(third)).isValid());
}

TEST_F(StackNavigatorTest, ReplacedScreenAnswersNoneAndTheNewOneAnswersItsPop)
{
    auto second = nav.push(named(QStringLiteral("second")));
    auto third = nav.replace(named(QStringLiteral("third")));
    EXPECT_FALSE(test::runTask(std::move(second)).isValid());
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_EQ(navigator.currentItem()->objectName(), QStringLiteral("third"));

    nav.pop(7);
    EXPECT_EQ(test::runTask(std::move(third)).toInt(), 7);
    EXPECT_EQ(navigator.currentItem()->objectName(), QStringLiteral("first"));
}

// Asks the navigator from inside a screen while the screen is being made.
class ShownProbe : public QObject
{
    Q_OBJECT

public:
    const Navigator *navigator = nullptr;
    bool sawShown = false;

    Q_INVOKABLE void check(QObject *part) { sawShown = navigator->isShown(part); }
};

TEST_F(StackNavigatorTest, ScreenIsShownFromItsFirstMomentAndNeedsItsRequiredProperties)
{
    ShownProbe probe;
    probe.navigator = &nav;
    engine.rootContext()->setContextProperty(QStringLiteral("probe"), &probe);
    QQmlComponent watching(&engine);
    watching.setData("import QtQuick\n"
                     "Item { QtObject { id: part }\n"
                     "  Component.onCompleted: probe.check(part) }",
                     QUrl());
    auto watched = nav.push(Screen(&watching));
    EXPECT_TRUE(probe.sawShown);
    EXPECT_EQ(nav.depth(), 2);

    // Without its required name a screen is not made and its push answers at once.
    auto missing = nav.push(Screen(&screen));
    EXPECT_FALSE(test::runTask(std::move(missing)).isValid());
    EXPECT_EQ(nav.depth(), 2);
}

TEST_F(StackNavigatorTest, PendingPushesAnswerNoneWhenTheStackGoes)
{
    auto pushed = nav.push(named(QStringLiteral("second")));
    stack.reset();
    EXPECT_FALSE(test::runTask(std::move(pushed)).isValid());
    EXPECT_EQ(nav.depth(), 0);
}

} // namespace
} // namespace paginor

#include "stack_navigator_test.moc"
