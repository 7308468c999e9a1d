/*
 * Drives the split dialog from call to answer through a real presenter, window and QML engine.
 * Each test starts the dialog, waits for its body to appear, may set the dialog's state, and
 * presses a button by its object name. The pending task is then run to its end and its result
 * compared, so the press has to come before the wait for the answer.
 */
#include "presentation/widgets/common/overlay_dialog_presenter.h"

#include "presentation/widgets/home/split_pdf_dialog.h"
#include "presentation/widgets/home/split_pdf_dialog_controller.h"
#include "support/item_tree.h"
#include "support/paginor_qml_types.h"
#include "support/task_runner.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// The window's presenter showing a dialog's own QML, whose buttons are pressed: the answer the
// dialog's script gives (an object with lists, here the split dialog's) reaches the caller as
// plain maps and lists.
class OverlayDialogPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::offerPaginorQml(engine);
        QQmlComponent hostComponent(&engine);
        hostComponent.setData("import QtQuick\nItem { width: 600; height: 700 }", QUrl());
        host.reset(qobject_cast<QQuickItem *>(hostComponent.create()));
        ASSERT_TRUE(host) << hostComponent.errorString().toStdString();
        // The host joins the window's scene before the presenter is attached to it, so what opens
        // over it has a window to show in.
        host->setParentItem(window.contentItem());
        window.resize(600, 700);
        window.show();
        presenter.attach(host.get());
    }

    // The open dialog's body, once it is shown.
    QQuickItem *dialogBody() const
    {
        QObject *popup = presenter.topPopup();
        // Null both when no popup is open and when the top one holds no such body, which lets the
        // tests poll this until the dialog appears.
        return popup ? popup->findChild<QQuickItem *>(QStringLiteral("splitPdfDialog")) : nullptr;
    }

    void press(const QString &button) const
    {
        QQuickItem *body = dialogBody();
        ASSERT_TRUE(body);
        // A repeater's buttons are only the row's child items.
        QQuickItem *found = test::namedItem(body, button);
        ASSERT_TRUE(found) << button.toStdString();
        // Emits the button's signal by name, with no mouse event, so the button's position and
        // size don't matter.
        QMetaObject::invokeMethod(found, "clicked");
    }

    // Members are destroyed from the last to the first: the presenter goes before the host it is
    // attached to, and the engine outlasts the items made with it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> host;
    OverlayDialogPresenter presenter;
};

TEST_F(OverlayDialogPresenterTest, AScriptsObjectAnswerReachesTheCallerAsPlainData)
{
    auto asked = showSplitPdfDialog(presenter, false, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialogBody() != nullptr; }, 5000));
    auto *state = dialogBody()->property("state").value<SplitPdfDialogController *>();
    ASSERT_TRUE(state);
    state->setMode(SplitMode::Ranges);
    state->setRangesText(QStringLiteral("1-3, 5"));
    state->setDeleteOriginal(true);
    press(QStringLiteral("dialogButton1"));
    // Page numbers typed from 1 come back as indexes from 0: "1-3" gives {0, 1, 2} and "5" gives
    // {4}. Page 4 is in no range and is left out.
    EXPECT_EQ(test::runTask(std::move(asked)), (SplitRequest{{{0, 1, 2}, {4}}, true}));

    auto everyTwo = showSplitPdfDialog(presenter, false, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialogBody() != nullptr; }, 5000));
    dialogBody()->property("state").value<SplitPdfDialogController *>()->setCountText(QStringLiteral("2"));
    press(QStringLiteral("dialogButton1"));
    // Five pages by twos leave a last part of one page. The mode and the deletion flag are not set
    // here, so the first dialog's choices must not carry over.
    EXPECT_EQ(test::runTask(std::move(everyTwo)), (SplitRequest{{{0, 1}, {2, 3}, {4}}, false}));
}

TEST_F(OverlayDialogPresenterTest, AScriptsEmptyAnswerIsNone)
{
    auto asked = showSplitPdfDialog(presenter, true, 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialogBody() != nullptr; }, 5000));
    press(QStringLiteral("dialogButton0"));
    EXPECT_EQ(test::runTask(std::move(asked)), std::nullopt);
}

} // namespace
} // namespace paginor
