import QtQuick
import QtTest
import Paginor

Item {
    width: 400
    height: 400

    UpgradeDialogContent { id: content }
    SignalSpy { id: laterSpy; target: content; signalName: "later" }

    // The prompt's controller as the content sees it.
    Component {
        id: alertStandIn
        QtObject {
            property bool dialogOpen: true
            property string version: "2.1.0"
            property int laterCalls: 0
            signal changed()
            function update() {}
            function later() {
                ++laterCalls
                dialogOpen = false
                changed()
            }
        }
    }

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
            const alert = createTemporaryObject(alertStandIn, parent)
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
            compare(alert.laterCalls, 1)
            tryCompare(DialogPresenter, "openCount", 0)
        }
    }
}
