#include "support/item_tree.h"
#include "support/paginor_qml_types.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <typeinfo>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// Controls as assistive technology meets them: each scene holds one control named "control"
// whose click counts in the root's `clicks`.
class QuickItemAccessibleTest : public ::testing::Test
{
protected:
    void show(const QByteArray &body)
    {
        QString error;
        scene = test::paginorScene(engine, "property int clicks: 0", body, error);
        ASSERT_TRUE(scene) << error.toStdString();
        scene->setParentItem(window.contentItem());
        window.resize(400, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The controls make their accessible parts once assistive technology is on.
        QAccessible::setActive(true);
    }

    QQuickItem *named(const QString &name) const { return test::namedItem(window.contentItem(), name); }

    static QAccessibleInterface *node(QQuickItem *item)
    {
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    int clicks() const { return scene->property("clicks").toInt(); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> scene;
};

struct PressCase
{
    const char *control;
    QByteArray qml;
    QString action;
};

class PressedAsClicked
    : public QuickItemAccessibleTest
    , public ::testing::WithParamInterface<PressCase>
{ };

TEST_P(PressedAsClicked, TheActionClicksOnceAndIsOfferedOnce)
{
    show(GetParam().qml);
    QAccessibleInterface *control = node(named(QStringLiteral("control")));
    ASSERT_TRUE(control);
    QAccessibleActionInterface *actions = control->actionInterface();
    ASSERT_TRUE(actions);
    const QStringList names = actions->actionNames();
    EXPECT_EQ(names.count(GetParam().action), 1) << names.join(u',').toStdString();
    actions->doAction(GetParam().action);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(control->state().disabled);
}

INSTANTIATE_TEST_SUITE_P(
    KitAndQtControls, PressedAsClicked,
    ::testing::Values(
        PressCase{"ActionButton", "ActionButton { objectName: 'control'; text: 'Gerar PDF'; onClicked: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        PressCase{"IconButton", "IconButton { objectName: 'control'; tip: 'Ajuda'; onClicked: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        // A row of its own as content, and the name given apart.
        PressCase{"Button with a row",
                  "Button { objectName: 'control'; Accessible.name: 'Reduzir'\n"
                  "contentItem: Row { Label { text: 'Reduzir' } }\n"
                  "onClicked: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        PressCase{"AbstractButton as a button",
                  "AbstractButton { objectName: 'control'; width: 100; height: 40\n"
                  "Accessible.role: Accessible.Button; Accessible.name: 'Atividades'; onClicked: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        PressCase{"ItemDelegate", "ItemDelegate { objectName: 'control'; text: 'Linha'; onClicked: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        PressCase{"MenuItem", "MenuItem { objectName: 'control'; text: 'Abrir'; onTriggered: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()},
        // The item's own handler answers, and no click comes on top of it.
        PressCase{"Button with its own handler",
                  "Button { objectName: 'control'; text: 'Filtro'; Accessible.role: Accessible.Button\n"
                  "Accessible.onPressAction: root.clicks++ }",
                  QAccessibleActionInterface::pressAction()}),
    [](const ::testing::TestParamInfo<PressCase> &info) {
        std::string name = info.param.control;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// A choice drawn as a radio whose `checked` follows the model: toggling it chooses, as a click
// does, and its binding stays (Qt 6.4 would set `checked` under it and choose nothing).
TEST_F(QuickItemAccessibleTest, ToggleOnABoundRadioChoosesAsAClick)
{
    show("property bool chosen: false\n"
         "RadioDelegate { objectName: 'control'; text: 'Ata'; checkable: false; checked: root.chosen\n"
         "onClicked: { root.clicks++; root.chosen = !root.chosen } }");
    QAccessibleInterface *radio = node(named(QStringLiteral("control")));
    ASSERT_TRUE(radio);
    radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(scene->property("chosen").toBool());
    scene->setProperty("chosen", false);
    EXPECT_FALSE(named(QStringLiteral("control"))->property("checked").toBool());
}

// Qt 6.4 puts a control's class role over Accessible.role: the role it declares in
// `accessibleRole` stands, and a choice that no click checks still reads as checkable.
TEST_F(QuickItemAccessibleTest, ADeclaredRoleStandsAndAChoiceIsCheckable)
{
    show("AbstractButton { objectName: 'control'; width: 100; height: 40; checkable: false; checked: true\n"
         "readonly property int accessibleRole: Accessible.RadioButton; Accessible.role: Accessible.RadioButton }\n"
         "Button { objectName: 'plain'; y: 50; text: 'Girar' }");
    QAccessibleInterface *radio = node(named(QStringLiteral("control")));
    ASSERT_TRUE(radio);
    EXPECT_EQ(radio->role(), QAccessible::RadioButton);
    EXPECT_TRUE(radio->state().checkable);
    EXPECT_TRUE(radio->state().checked);
    QAccessibleInterface *plain = node(named(QStringLiteral("plain")));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->role(), QAccessible::Button);
    EXPECT_FALSE(plain->state().checkable);
}

TEST_F(QuickItemAccessibleTest, ACheckBoxTogglesOnceAsClicked)
{
    show("property int toggles: 0\n"
         "CheckBox { objectName: 'control'; text: 'Incluir capa'; onClicked: root.clicks++; onToggled: root.toggles++ "
         "}");
    QAccessibleInterface *box = node(named(QStringLiteral("control")));
    ASSERT_TRUE(box);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(named(QStringLiteral("control"))->property("checked").toBool());
    EXPECT_EQ(scene->property("toggles").toInt(), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(box->state().checked);
}

TEST_F(QuickItemAccessibleTest, PressOpensADropDownsList)
{
    show("ComboBox { objectName: 'control'; model: ['JANEIRO', 'FEVEREIRO']; Accessible.name: 'Mês' }");
    QQuickItem *box = named(QStringLiteral("control"));
    QAccessibleInterface *node = this->node(box);
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QObject *list = box->property("popup").value<QObject *>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->property("visible").toBool(); }));
}

// A drop-down that takes no typing is a pick-list: neither it nor the text inside it reads as
// editable; one that takes typing does.
TEST_F(QuickItemAccessibleTest, OnlyADropDownThatTakesTypingIsEditable)
{
    show("ComboBox { objectName: 'control'; model: ['JANEIRO', 'FEVEREIRO']; Accessible.name: 'Mês' }\n"
         "ComboBox { objectName: 'typed'; y: 100; editable: true; model: ['A']; Accessible.name: 'Outro' }");
    QQuickItem *box = named(QStringLiteral("control"));
    ASSERT_TRUE(node(box));
    EXPECT_FALSE(node(box)->state().editable);
    QAccessibleInterface *text = node(box->property("contentItem").value<QQuickItem *>());
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->state().editable);
    EXPECT_TRUE(node(named(QStringLiteral("typed")))->state().editable);
}

// A screen reader reads a pick-list's value from the box's text: what the box shows, as the
// choice moves, and nothing while none is chosen. A drop-down that takes typing leaves its
// value to the entry inside it.
TEST_F(QuickItemAccessibleTest, APickListReadsWhatItShowsAsItsText)
{
    show("ComboBox { objectName: 'control'; model: ['Janeiro', 'Fevereiro']; Accessible.name: 'Mês' }\n"
         "ComboBox { objectName: 'empty'; y: 100; model: ['A']; currentIndex: -1; Accessible.name: 'Dep' }\n"
         "ComboBox { objectName: 'typed'; y: 200; editable: true; model: ['A']; Accessible.name: 'Outro' }");
    QQuickItem *box = named(QStringLiteral("control"));
    QAccessibleTextInterface *text = node(box) ? node(box)->textInterface() : nullptr;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Janeiro"));
    EXPECT_EQ(node(box)->text(QAccessible::Name), QStringLiteral("Mês"));
    box->setProperty("currentIndex", 1);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Fevereiro"));

    QAccessibleTextInterface *empty = node(named(QStringLiteral("empty")))->textInterface();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->characterCount(), 0);
    EXPECT_EQ(node(named(QStringLiteral("typed")))->textInterface(), nullptr);
}

// An open list whose popup declares its role is the box's last child and has the box as its
// parent, so a screen reader reads it as the box's; closed, the box has it no more. A list
// whose popup declares nothing stays where Qt puts it, a dialog in the window.
TEST_F(QuickItemAccessibleTest, ADropDownsOpenListStandsInsideTheBox)
{
    // Offscreen has no accessibility bridge to start: Qt gives a popup's item its accessible
    // part as assistive technology starts; here its attached object does.
    show("ComboBox { objectName: 'control'; model: ['Janeiro', 'Fevereiro']; Accessible.name: 'Mês'\n"
         "  popup: Popup { id: list; readonly property int accessibleRole: Accessible.Pane\n"
         "    contentItem: ListView { implicitHeight: 80; model: 2; delegate: Item {} }\n"
         "    Component.onCompleted: list.contentItem.parent.Accessible.name = '' } }\n"
         "ComboBox { objectName: 'plain'; y: 200; model: ['A'] }");
    QQuickItem *box = named(QStringLiteral("control"));
    QObject *popup = box->property("popup").value<QObject *>();
    ASSERT_TRUE(popup);
    const int closedChildren = node(box)->childCount();
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    auto *list = qobject_cast<QQuickItem *>(popup->property("contentItem").value<QQuickItem *>()->parentItem());
    ASSERT_TRUE(list && list->inherits("QQuickPopupItem"));
    QAccessibleInterface *listNode = node(list);
    EXPECT_EQ(listNode->role(), QAccessible::Pane);
    ASSERT_TRUE(listNode->parent());
    EXPECT_EQ(listNode->parent()->object(), box);
    ASSERT_EQ(node(box)->childCount(), closedChildren + 1);
    EXPECT_EQ(node(box)->child(closedChildren)->object(), list);
    EXPECT_EQ(node(box)->indexOfChild(listNode), closedChildren);

    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
    EXPECT_EQ(node(box)->childCount(), closedChildren);

    QQuickItem *plain = named(QStringLiteral("plain"));
    QObject *plainPopup = plain->property("popup").value<QObject *>();
    QMetaObject::invokeMethod(plainPopup, "open");
    ASSERT_TRUE(QTest::qWaitFor([plainPopup] { return plainPopup->property("opened").toBool(); }));
    QQuickItem *plainList = plainPopup->property("contentItem").value<QQuickItem *>()->parentItem();
    EXPECT_EQ(node(plainList)->role(), QAccessible::Dialog);
    EXPECT_NE(node(plainList)->parent()->object(), plain);
    QMetaObject::invokeMethod(plainPopup, "close");
}

// Disabled, by itself or inside a disabled item: reported so, and no action reaches it.
TEST_F(QuickItemAccessibleTest, ADisabledControlSaysSoAndTakesNoAction)
{
    show("property bool on: false\n"
         "ActionButton { objectName: 'control'; text: 'Incluir'; enabled: root.on; onClicked: root.clicks++ }\n"
         "Item { enabled: root.on; y: 100; width: 100; height: 40\n"
         "  AbstractButton { objectName: 'inner'; anchors.fill: parent; Accessible.role: Accessible.Button\n"
         "  Accessible.name: 'Li e aceito'; Accessible.onPressAction: root.clicks++ } }");
    for (const QString &name : {QStringLiteral("control"), QStringLiteral("inner")}) {
        QAccessibleInterface *control = node(named(name));
        ASSERT_TRUE(control) << name.toStdString();
        EXPECT_TRUE(control->state().disabled) << name.toStdString();
        EXPECT_FALSE(control->state().focusable) << name.toStdString();
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(clicks(), 0);
    scene->setProperty("on", true);
    EXPECT_FALSE(node(named(QStringLiteral("control")))->state().disabled);
    EXPECT_FALSE(node(named(QStringLiteral("inner")))->state().disabled);
}

// A list's rows scrolled out of its view are not showing; the ones in it are.
TEST_F(QuickItemAccessibleTest, RowsOutOfAClippingListAreNotShowing)
{
    show("ListView { objectName: 'list'; width: 200; height: 100; clip: true; model: 20\n"
         "delegate: ItemDelegate { required property int index; objectName: 'row' + index\n"
         "width: 200; height: 40; text: 'Linha ' + index } }");
    ASSERT_TRUE(named(QStringLiteral("row1")));
    EXPECT_FALSE(node(named(QStringLiteral("row0")))->state().offscreen);
    // Partly in view still shows.
    EXPECT_FALSE(node(named(QStringLiteral("row2")))->state().offscreen);
    ASSERT_TRUE(named(QStringLiteral("row3")));
    EXPECT_TRUE(node(named(QStringLiteral("row3")))->state().offscreen);
    named(QStringLiteral("list"))->setProperty("contentY", 120);
    EXPECT_TRUE(node(named(QStringLiteral("row0")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("row3")))->state().offscreen);
}

// A modal popup covers everything outside it; a plain one what lies wholly under it.
TEST_F(QuickItemAccessibleTest, ControlsUnderAPopupAreNotShowing)
{
    show("Page { objectName: 'page'; y: 200; width: 100; height: 100 }\n"
         // Shown, as while it makes an announcement.
         "AnnouncerRegion { objectName: 'status'; visible: true }\n"
         "Button { objectName: 'under'; text: 'Ajuda' }\n"
         "Button { objectName: 'aside'; x: 300; y: 300; text: 'Refazer' }\n"
         "Popup { objectName: 'plain'; x: 0; y: 0; width: 200; height: 100; padding: 0\n"
         "  Button { objectName: 'inPlain'; text: 'Sim' } }\n"
         "Popup { objectName: 'modal'; modal: true; x: 100; y: 100; width: 150; height: 150\n"
         "  Button { objectName: 'inModal'; text: 'Incluir' } }");
    const auto popup = [this](const char *name) { return scene->findChild<QObject *>(QLatin1String(name)); };
    QMetaObject::invokeMethod(popup("plain"), "open");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return named(QStringLiteral("inPlain")) && named(QStringLiteral("inPlain"))->isVisible(); }));
    EXPECT_TRUE(node(named(QStringLiteral("under")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("aside")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("inPlain")))->state().offscreen);

    QMetaObject::invokeMethod(popup("modal"), "open");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return named(QStringLiteral("inModal")) && named(QStringLiteral("inModal"))->isVisible(); }));
    EXPECT_TRUE(node(named(QStringLiteral("aside")))->state().offscreen);
    EXPECT_TRUE(node(named(QStringLiteral("inPlain")))->state().offscreen);
    EXPECT_TRUE(node(named(QStringLiteral("page")))->state().offscreen);
    // The announcements' notification draws nothing and is read out wherever it stands.
    EXPECT_FALSE(node(named(QStringLiteral("status")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("inModal")))->state().offscreen);

    QMetaObject::invokeMethod(popup("modal"), "close");
    QMetaObject::invokeMethod(popup("plain"), "close");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !popup("modal")->property("visible").toBool() && !popup("plain")->property("visible").toBool();
    }));
    EXPECT_FALSE(node(named(QStringLiteral("under")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("aside")))->state().offscreen);
}

// While busy, the screen's content lies under the dimmed layer; its card shows.
TEST_F(QuickItemAccessibleTest, TheBusyLayerCoversTheContent)
{
    show("property bool busy: false\n"
         "LoadingOverlay { anchors.fill: parent; isLoading: root.busy; message: 'Processando página 1 de 3'\n"
         "  Button { objectName: 'control'; text: 'Importar PDF' } }");
    EXPECT_FALSE(node(named(QStringLiteral("control")))->state().offscreen);
    scene->setProperty("busy", true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return named(QStringLiteral("loadingMessage")) != nullptr; }));
    EXPECT_TRUE(node(named(QStringLiteral("control")))->state().offscreen);
    EXPECT_FALSE(node(named(QStringLiteral("loadingMessage")))->state().offscreen);
    scene->setProperty("busy", false);
    EXPECT_FALSE(node(named(QStringLiteral("control")))->state().offscreen);
}

// Read as on screen: the bar over the content, the buttons under it.
TEST_F(QuickItemAccessibleTest, APageReadsItsHeaderFirstAndItsFooterLast)
{
    show("Page { objectName: 'control'; width: 300; height: 300\n"
         "  footer: Button { objectName: 'footer'; text: 'Concluir' }\n"
         "  Label { objectName: 'content'; text: 'Corpo' }\n"
         "  header: Label { objectName: 'header'; text: 'Título' } }");
    QAccessibleInterface *page = node(named(QStringLiteral("control")));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->childCount(), 3);
    const QStringList order{QStringLiteral("header"), QStringLiteral("content"), QStringLiteral("footer")};
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface *child = page->child(index);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->object()->objectName(), order.at(index));
        EXPECT_EQ(page->indexOfChild(child), index);
    }
}

} // namespace
} // namespace paginor
