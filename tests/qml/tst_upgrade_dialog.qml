import QtQuick
import QtTest
import Paginor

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
    }
}
