import QtQuick
import QtTest
import Paginor
import PaginorTest

Item {
    width: 400
    height: 400

    UpgradeDialogContent { id: content }
    SignalSpy { id: laterSpy; target: content; signalName: "later" }

    TestCase {
        name: "UpgradeDialogContent"
        when: windowShown

        function test_versionLineOnlyWhenKnown() {
            content.version = ""
            verify(!findChild(content, "upgradeVersion").visible)
            content.version = "2.1.0"
            verify(findChild(content, "upgradeVersion").visible)
            compare(findChild(content, "upgradeVersion").text, "Versão 2.1.0")
        }

        function test_laterButton() {
            mouseClick(findChild(content, "upgradeLater"))
            compare(laterSpy.count, 1)
        }

        // One of the presenter's dialogs, as wide as its own layout; Escape leaves it open, and
        // it closes once its controller has closed the prompt.
        function test_presentedPromptFitsItsContentAndClosesWithItsController() {
            DialogPresenter.attach(parent)
            const alert = ScreenFixtures.upgradeAlert("2.1.0")
            tryCompare(alert, "dialogOpen", true)
            DialogPresenter.ask({
                content: "qrc:/Paginor/presentation/widgets/common/UpgradeDialogContent.qml",
                contentProperties: { alert: alert },
                dismissable: false,
                fitsContent: true
            })
            const popup = DialogPresenter.topPopup
            tryCompare(popup, "opened", true)
            compare(popup.width, popup.implicitWidth)
            verify(popup.width < 352, "narrower than the usual dialog: " + popup.width)
            compare(findChild(popup.contentItem, "upgradeVersion").text, "Versão 2.1.0")
            keyClick(Qt.Key_Escape)
            compare(DialogPresenter.openCount, 1)
            mouseClick(findChild(popup.contentItem, "upgradeLater"))
            compare(alert.dialogOpen, false, "\"Mais tarde\" reached the controller")
            tryCompare(DialogPresenter, "openCount", 0)
        }
    }
}
