import QtQuick
import QtTest
import Paginor
import PaginorTest

// The crop canvas with the mouse and the keyboard: a drag moves the grabbed corner from the
// press point, the lens shows only once the drag has started, Tab and the arrows step a handle.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: editorComponent
        CropEditor {
            width: 400
            height: 300
        }
    }

    TestCase {
        name: "CropEditor"
        when: windowShown

        property var editor: null
        property var controller: null

        // The previous test's screen is gone by now: its stand-ins can go too.
        function init() {
            CropFixtures.reset()
            controller = CropFixtures.controller([0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8], [], "auto")
            editor = createTemporaryObject(editorComponent, root, {
                controller: controller,
                imageBytes: CropFixtures.png(1000, 500)
            })
            tryVerify(() => editor.editorState.imageReady)
            tryVerify(() => controller.displaySize.width === 368)
        }


        // Corner i of the controller's quadrilateral in canvas pixels.
        function corner(i) {
            const r = editor.editorState.imageRect
            const q = controller.quadPoints
            return Qt.point(r.x + q[2 * i] * r.width, r.y + q[2 * i + 1] * r.height)
        }

        function test_mouseDragMovesTheCornerAndShowsTheLensPastTheThreshold() {
            const start = corner(0)
            const pan = findChild(editor, "cropPan")
            mousePress(pan, start.x, start.y)
            mouseMove(pan, start.x + 2, start.y + 1)
            verify(!controller.dragging, "within the drag distance nothing moves")
            verify(!editor.editorState.lensVisible)

            const far = Qt.styleHints.startDragDistance + 20
            mouseMove(pan, start.x + far, start.y + far)
            verify(controller.dragging)
            compare(controller.activeCorner, 0)
            tryVerify(() => findChild(editor, "cropMagnifier") !== null)
            const moved = corner(0)
            fuzzyCompare(moved.x, start.x + far, 0.01)
            fuzzyCompare(moved.y, start.y + far, 0.01)
            compare(controller.mode, "custom")
            verify(findChild(editor, "cropHandle0").activeFocus, "the grabbed handle takes focus")

            mouseRelease(pan, start.x + far, start.y + far)
            verify(!controller.dragging)
            tryVerify(() => findChild(editor, "cropMagnifier") === null)
        }

        function test_edgeDragShowsNoLens() {
            const a = corner(0), b = corner(1)
            const pan = findChild(editor, "cropPan")
            mousePress(pan, (a.x + b.x) / 2, a.y)
            mouseMove(pan, (a.x + b.x) / 2, a.y + 30)
            compare(controller.activeEdge, 0)
            verify(!editor.editorState.lensVisible)
            mouseRelease(pan, (a.x + b.x) / 2, a.y + 30)
        }

        function test_arrowKeysStepTheFocusedHandle() {
            const handle = findChild(editor, "cropHandle0")
            handle.forceActiveFocus()
            compare(handle.Accessible.name, "Canto superior esquerdo")
            keyClick(Qt.Key_Right)
            fuzzyCompare(controller.quadPoints[0], 0.22, 1e-9)
            compare(controller.mode, "custom")
            verify(handle.Accessible.description.startsWith("22% da esquerda, 20% do topo"))

            const top = findChild(editor, "cropHandle4")
            top.forceActiveFocus()
            keyClick(Qt.Key_Left)
            fuzzyCompare(controller.quadPoints[0], 0.22, 1e-9)
            keyClick(Qt.Key_Up)
            fuzzyCompare(controller.quadPoints[1], 0.18, 1e-9)
        }

        function test_undecodableBytesShowTheFailure() {
            const broken = createTemporaryObject(editorComponent, root, {
                controller: controller,
                imageBytes: CropFixtures.png(0, 0)
            })
            tryVerify(() => broken.editorState.decodeFailed)
            verify(findChild(broken, "cropImageUnavailable").visible)
            verify(!findChild(broken, "cropArea").visible)
        }
    }
}
