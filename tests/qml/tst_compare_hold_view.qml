import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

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
        pageImages: ScreenFixtures.pageImages()
        loadOriginal: () => { root.loads++; return ScreenFixtures.imageBytes(40, 50, "orange") }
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

    // A view whose picture the test hands over when it wants to.
    property var settleLoad: null
    CompareHoldView {
        id: slowView
        anchors.fill: parent
        visible: false
        pageId: "page-slow"
        compareKey: ["/photos/slow.jpg", 0, null]
        holdInterval: 200
        pageImages: ScreenFixtures.pageImages()
        loadOriginal: () => new Promise(resolve => { root.settleLoad = resolve })

        Rectangle { anchors.fill: parent; color: "steelblue" }
    }

    // A pager around the view, as in edit mode, takes a sideways drag over.
    ListView {
        id: pager
        width: 400
        height: 500
        visible: false
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        model: 2
        delegate: CompareHoldView {
            required property int index
            objectName: "paged-" + index
            width: 400
            height: 500
            pageId: "paged-" + index
            compareKey: ["/photos/paged.jpg", 0, null]
            holdInterval: 200
            loadOriginal: () => new ArrayBuffer(16)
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

        // The caption "Original" never stands over the edited page, and no empty black frame
        // stands in for the picture: while it loads and decodes, the edited page stays in
        // sight under a spinner; then the picture covers it under the caption.
        function test_whileThePictureLoadsTheEditedPageStaysUnderASpinner() {
            view.visible = false
            slowView.visible = true
            const caption = findChild(slowView, "compareCaption")
            const spinner = findChild(slowView, "compareSpinner")
            mousePress(slowView, 200, 250)
            tryVerify(() => spinner.visible, 2000)
            verify(!caption.visible)
            verify(!findChild(slowView, "compareCover").visible)
            let shown = grabImage(slowView)
            verify(Qt.colorEqual(shown.pixel(20, 400), "steelblue"), "the edited page stays in sight")

            root.settleLoad(ScreenFixtures.imageBytes(40, 50, "orange"))
            tryVerify(() => caption.visible, 2000)
            verify(findChild(slowView, "compareCover").visible)
            verify(findChild(slowView, "compare-original").visible)
            verify(!spinner.visible)
            shown = grabImage(slowView)
            const middle = shown.pixel(200, 250)
            verify(middle.r > 0.8 && middle.g > 0.4 && middle.b < 0.3, "the picture is drawn: " + middle)
            mouseRelease(slowView, 200, 250)
            verify(!findChild(slowView, "compareCover").visible)
            verify(!caption.visible)
            slowView.visible = false
            view.visible = true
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

        function test_aHoldTakenOverByThePagerEndsOnItsRelease() {
            view.visible = false
            pager.visible = true
            const paged = findChild(pager, "paged-0")
            mousePress(pager, 200, 250)
            tryVerify(() => paged.state.pressed, 2000)
            for (let step = 1; step <= 10; ++step)
                mouseMove(pager, 200 - step * 8, 250, 10)
            mouseRelease(pager, 120, 250)
            tryVerify(() => !pager.moving)
            verify(!paged.state.pressed)
            verify(!findChild(paged, "compareCaption").visible)
            pager.visible = false
            view.visible = true
        }
    }
}
