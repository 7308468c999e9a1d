import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The home screen's ways into a document: "Escanear", the draft card and the merge action.
Item {
    id: root
    width: 640
    height: 760

    Component {
        id: pageComponent
        HomePage { anchors.fill: parent }
    }

    TestCase {
        name: "HomePage"
        when: windowShown

        function test_scanButtonAndActionIcons() {
            const page = createTemporaryObject(pageComponent, root, {})
            const scan = findChild(page, "scanFab")
            verify(scan)
            verify(scan.visible)
            compare(scan.text, "Escanear")
            // No stored draft: no card.
            verify(!findChild(page, "draftCard").visible)
            for (const name of ["document_scanner", "merge", "edit_note"])
                verify(IconFont.hasIcon(name), name)
        }
    }
}
