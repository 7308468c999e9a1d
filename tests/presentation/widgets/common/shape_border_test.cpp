#include "presentation/widgets/common/shape_border.h"

#include "support/item_tree.h"
#include "support/paginor_qml_types.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace paginor {
namespace {

// Whether the rectangle has a pen: what reading its `border` gives one that had none, and what
// makes Qt 6.4 draw a rectangle of no colour as a black one.
bool hasPen(const QObject *rectangle)
{
    const QObjectList children = rectangle->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject *child) { return child->inherits("QQuickPen"); });
}

QObject *penOf(QObject *rectangle)
{
    return rectangle->property("border").value<QObject *>();
}

// A few shapes beside one another, each named; `root` is the scene.
class ShapeBorderTest : public ::testing::Test
{
protected:
    void make(const QByteArray &body)
    {
        QString error;
        root = test::paginorScene(engine, {}, body, error);
        ASSERT_TRUE(root) << error.toStdString();
    }

    QQuickItem *named(const QString &name) const { return test::namedItem(root.get(), name); }

    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(ShapeBorderTest, ReadsTheBorderDrawnAndGivesNoneToARectangleWithout)
{
    make("Rectangle { objectName: 'plain'; color: 'transparent' }\n"
         "Rectangle { objectName: 'outlined'; border.width: 2; border.color: '#2563EB' }\n"
         "Rectangle { objectName: 'noWidth'; border.width: 0; border.color: '#2563EB' }\n"
         "Rectangle { objectName: 'noColour'; border.width: 2; border.color: 'transparent' }\n"
         "Item { objectName: 'item' }");
    struct Case
    {
        const char *shape;
        qreal width;
        QColor color;
    };
    const Case cases[] = {{"plain", 0, Qt::transparent},
                          {"outlined", 2, QColor(0x25, 0x63, 0xEB)},
                          // A pen Qt does not draw reads as none.
                          {"noWidth", 0, Qt::transparent},
                          {"noColour", 0, Qt::transparent},
                          {"item", 0, Qt::transparent}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.shape);
        ShapeBorder border;
        QQuickItem *shape = named(QString::fromLatin1(each.shape));
        ASSERT_TRUE(shape);
        border.setShape(shape);
        EXPECT_EQ(border.width(), each.width);
        EXPECT_EQ(border.color(), each.color);
    }
    EXPECT_FALSE(hasPen(named(QStringLiteral("plain"))));
}

TEST_F(ShapeBorderTest, FollowsTheBorderOfTheShapeItReads)
{
    make("Rectangle { objectName: 'first'; border.width: 1; border.color: 'black' }\n"
         "Rectangle { objectName: 'second'; border.width: 3; border.color: 'red' }");
    QQuickItem *first = named(QStringLiteral("first"));
    QQuickItem *second = named(QStringLiteral("second"));
    ShapeBorder border;
    border.setShape(first);
    QSignalSpy changed(&border, &ShapeBorder::changed);

    penOf(first)->setProperty("width", 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(border.width(), 2);
    penOf(first)->setProperty("color", QColor(Qt::blue));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(border.color(), QColor(Qt::blue));

    // Another shape: its border, and the first one's changes no longer count.
    border.setShape(second);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(border.width(), 3);
    penOf(first)->setProperty("width", 5);
    EXPECT_EQ(changed.count(), 3);
    border.setShape(nullptr);
    EXPECT_EQ(border.width(), 0);
}

// The window's focus ring passing down a list's rows by the keyboard, as in a choice sheet: the
// rows' backgrounds of no colour stay without a border, so nothing draws them; a control whose
// outline has the ring's colour still gets the ring inside it.
TEST_F(ShapeBorderTest, TheFocusRingGivesTheRowsItPassesNoBorder)
{
    make("FocusRing { objectName: 'ring'; window: root.Window.window }\n"
         "Column {\n"
         "  Repeater { model: 3\n"
         "    ItemDelegate { id: row; required property int index; objectName: 'row' + index\n"
         "      width: 300; text: 'Linha ' + index; background: RowHighlight { row: row } } }\n"
         "  Control { objectName: 'outlined'; width: 300; height: 48; focusPolicy: Qt.StrongFocus\n"
         "    background: Rectangle { radius: 8; border.width: 2; border.color: AppTheme.colors.primary } }\n"
         "}");
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Out of the scene until it has a target.
    auto *ring = root->findChild<QQuickItem *>(QStringLiteral("ring"));
    ASSERT_TRUE(ring);

    for (const char *name : {"row0", "row1", "row2"}) {
        QQuickItem *row = named(QString::fromLatin1(name));
        ASSERT_TRUE(row);
        row->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(ring->parentItem(), row) << name;
    }
    for (const char *name : {"row0", "row1", "row2"}) {
        const auto *background = named(QString::fromLatin1(name))->property("background").value<QQuickItem *>();
        ASSERT_TRUE(background);
        EXPECT_FALSE(hasPen(background)) << name;
    }

    QQuickItem *outlined = named(QStringLiteral("outlined"));
    outlined->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(ring->parentItem(), outlined);
    // Inside the outline by the gap and the outline's width.
    EXPECT_EQ(ring->x(), 4);
    EXPECT_EQ(ring->property("radius").toReal(), 4);
}

} // namespace
} // namespace paginor
