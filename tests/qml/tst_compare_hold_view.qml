import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

Item {
    id: root
    width: 400
    height: 500

    property int loads: 0
    property int holds: 0

    CompareHoldView {
        id: view
        anchors.fill: parent
        pageId: "page-1"
        compareKey: ["/photos/1.jpg", 0, null]
        showHint: true
        holdInterval: 200
        loadOriginal: () => { root.loads++; return new ArrayBuffer(16) }
        onHold: root.holds++

        Flickable {
            id: zoom
            objectName: "zoom"
            anchors.fill: parent
            contentWidth: 1200
            contentHeight: 1500
            Rectangle { width: 1200; height: 1500; color: "steelblue" }
        }
    }

    TestCase {
        name: "CompareHoldView"
        when: windowShown

        function test_aHeldPressComparesAndReleaseEnds() {
            const caption = findChild(view, "compareCaption")
            verify(findChild(view, "compareHint").visible)
            mousePress(view, 200, 250)
            wait(100)
            verify(!caption.visible)
            tryVerify(() => caption.visible, 2000)
            compare(root.holds, 1)
            compare(root.loads, 1)
            verify(view.state.hasImage)
            verify(!findChild(view, "compareHint").visible)
            mouseRelease(view, 200, 250)
            verify(!caption.visible)

            mousePress(view, 200, 250)
            tryVerify(() => caption.visible, 2000)
            mouseRelease(view, 200, 250)
            compare(root.loads, 1)
        }

        function test_dragsStillReachThePageAndStartNoHold() {
            const holdsBefore = root.holds
            zoom.contentY = 0
            mousePress(zoom, 200, 400)
            for (let step = 1; step <= 10; ++step)
                mouseMove(zoom, 200, 400 - step * 20, 10)
            wait(300)
            mouseRelease(zoom, 200, 200)
            verify(zoom.contentY > 50)
            compare(root.holds, holdsBefore)
            verify(!findChild(view, "compareCaption").visible)
        }
    }
}
