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

    Component {
        id: spyComponent
        SignalSpy { signalName: "announced" }
    }

    TestCase {
        name: "CropEditor"
        when: windowShown

        property var editor: null
        property var controller: null

        // The previous test's screen is gone by now: its stand-ins can go too.
        function init() {
            CropFixtures.reset()
            controller = CropFixtures.controller([0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8], [], CropEditorController.Auto)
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
            compare(controller.mode, CropEditorController.Custom)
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
            compare(controller.mode, CropEditorController.Custom)
            verify(handle.Accessible.description.startsWith("22% da esquerda, 20% do topo"))

            const top = findChild(editor, "cropHandle4")
            top.forceActiveFocus()
            keyClick(Qt.Key_Left)
            fuzzyCompare(controller.quadPoints[0], 0.22, 1e-9)
            keyClick(Qt.Key_Up)
            fuzzyCompare(controller.quadPoints[1], 0.18, 1e-9)
        }

        // Each handle offers assistive technology the directional moves it can make, by
        // their names, beside increase and decrease; running one steps the handle and says
        // where it went, or that it cannot go there.
        function test_handlesOfferTheirDirectionalMovesByName() {
            const all = ["Mover para cima", "Mover para baixo", "Mover para a esquerda",
                         "Mover para a direita"]
            const across = ["Mover para cima", "Mover para baixo"]
            const sideways = ["Mover para a esquerda", "Mover para a direita"]
            const expected = [all, all, all, all, across, sideways, across, sideways]
            const labels = ["Canto superior esquerdo", "Canto superior direito",
                            "Canto inferior direito", "Canto inferior esquerdo", "Borda superior",
                            "Borda direita", "Borda inferior", "Borda esquerda"]
            for (let node = 0; node < 8; ++node) {
                const handle = findChild(editor, "cropHandle" + node)
                compare(CropFixtures.accessibleName(handle), labels[node])
                const actions = CropFixtures.accessibleActions(handle)
                compare(actions.length, 2 + expected[node].length, labels[node])
                compare(actions.slice(2), expected[node], labels[node])
            }
            compare(CropFixtures.accessibleKeys(findChild(editor, "cropHandle0"), "Mover para baixo"),
                    ["Down"])
            verify(!CropFixtures.runAccessibleAction(findChild(editor, "cropHandle4"),
                                                     "Mover para a esquerda"),
                   "the top edge does not move sideways")
        }

        // A step shows in the handle's value, as a slider's; the mode it leaves and a refusal
        // are announced.
        function test_directionalActionsStepTheHandleAndItsValue() {
            const spoken = createTemporaryObject(spyComponent, root, {target: Announcer})
            const corner = findChild(editor, "cropHandle0")
            compare(AccessibleNodes.value(corner), { current: 20, minimum: 0, maximum: 100, step: 2 })
            verify(CropFixtures.runAccessibleAction(corner, "Mover para baixo"))
            fuzzyCompare(controller.quadPoints[1], 0.22, 1e-9)
            fuzzyCompare(controller.quadPoints[0], 0.2, 1e-9)
            compare(controller.mode, CropEditorController.Custom)
            compare(spoken.count, 1)
            compare(spoken.signalArguments[0][0], "Recorte: Personalizado")
            tryVerify(() => AccessibleNodes.value(corner).current === 22)
            tryVerify(() => corner.Accessible.description.startsWith("20% da esquerda, 22% do topo"))

            const right = findChild(editor, "cropHandle5")
            verify(CropFixtures.runAccessibleAction(right, "Mover para a direita"))
            fuzzyCompare(controller.quadPoints[2], 0.82, 1e-9)
            fuzzyCompare(controller.quadPoints[4], 0.82, 1e-9)
            compare(AccessibleNodes.value(right).current, 82)
            compare(spoken.count, 1)

            // A corner already on the border cannot go further out.
            for (let step = 0; step < 15; ++step)
                CropFixtures.runAccessibleAction(corner, "Mover para cima")
            fuzzyCompare(controller.quadPoints[1], 0, 1e-9)
            compare(spoken.signalArguments[spoken.count - 1][0],
                    "Canto superior esquerdo: não é possível mover nessa direção")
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
