import QtQuick
import QtTest
import Paginor
import PaginorTest

// Crop review around the canvas: title and pager, the mode selector's rules, the banner, the
// image states and when each action is enabled.
Item {
    id: root
    width: 600
    height: 700

    Component {
        id: viewComponent
        CropModeView {
            width: 600
            height: 700
        }
    }

    TestCase {
        name: "CropModeView"
        when: windowShown

        readonly property var detected: [0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8]
        property var calls: []

        function init() {
            CropFixtures.reset()
            calls = []
        }

        function make(properties) {
            const view = createTemporaryObject(viewComponent, root, properties)
            for (const name of ["previous", "next", "rotate", "skip", "apply", "applyToAll",
                                "deletePage", "replacePage"])
                view[name].connect(() => calls.push(name))
            return view
        }

        function controller(autoQuad, mode) {
            return CropFixtures.controller(autoQuad, [], mode)
        }

        // Centred on the bar, as the other screens' titles are.
        function centreOf(item, view) {
            return item.mapToItem(view, item.width / 2, 0).x
        }

        function test_titleAndPager() {
            const single = make({ controller: controller(detected, CropEditorController.Auto), total: 1 })
            verify(findChild(single, "cropTitle").visible)
            compare(findChild(single, "cropTitle").text, "Ajustar recorte")
            fuzzyCompare(centreOf(findChild(single, "cropTitle"), single), single.width / 2, 1)
            verify(!findChild(single, "cropPager").visible)
            const help = findChild(single, "cropHelp")
            compare(help.title, "Dicas do recorte")
            compare(help.topic, "crop")
            compare(help.tips.map(tip => tip.title),
                    ["Modo", "Ajustar", "Girar e pular", "Substituir foto", "Aplicar a todas"])

            const second = make({ controller: controller(detected, CropEditorController.Auto), total: 3, position: 1,
                                  canGoPrevious: true, canGoNext: true, isDone: true })
            verify(findChild(second, "cropPager").visible)
            verify(!findChild(second, "cropTitle").visible)
            compare(findChild(second, "cropPosition").text, "2/3")
            fuzzyCompare(centreOf(findChild(second, "cropPager"), second), second.width / 2, 1)
            verify(findChild(second, "cropDone").visible)
            verify(findChild(second, "cropPrevious").enabled)
            mouseClick(findChild(second, "cropNext"))
            compare(calls, ["next"])
        }

        function test_failedImageLeavesOnlySkip() {
            const view = make({ controller: controller(detected, CropEditorController.Auto), imageFailed: true,
                                pendingCount: 3 })
            verify(findChild(view, "cropImageFailed").visible)
            compare(findChild(view, "cropImageFailed").text, "Imagem não disponível")
            verify(!findChild(view, "cropRotate").enabled)
            verify(!findChild(view, "cropApply").enabled)
            verify(findChild(view, "cropApplyAll").visible)
            verify(!findChild(view, "cropApplyAll").enabled)
            verify(findChild(view, "cropSkip").enabled)
            mouseClick(findChild(view, "cropSkip"))
            compare(calls, ["skip"])
        }

        function test_modeSelectorFollowsTheController() {
            const c = controller(detected, CropEditorController.Auto)
            const view = make({ controller: c, imageBytes: CropFixtures.png(800, 600),
                                pendingCount: 2 })
            const auto = findChild(view, "cropModeAuto")
            const full = findChild(view, "cropModeFull")
            const custom = findChild(view, "cropModeCustom")
            verify(auto.enabled && auto.checked)
            verify(full.enabled && !full.checked)
            verify(!custom.enabled)
            verify(!findChild(view, "cropDetectionBanner").visible)

            mouseClick(full)
            compare(c.mode, CropEditorController.Full)
            verify(full.checked && !auto.checked)
            // Read as radio buttons of which the mode is the chosen one, not as check boxes.
            for (const segment of [auto, full, custom])
                compare(AccessibleNodes.role(segment), 0x2D, segment.objectName)
            compare(AccessibleNodes.states(full).checkable, true)
            compare(AccessibleNodes.states(full).checked, true)
            compare(AccessibleNodes.states(auto).checked, false)

            // A drag makes the crop custom; the apply actions wait for the release.
            c.selectMode(CropEditorController.Auto)
            tryVerify(() => c.displaySize.width > 0)
            verify(findChild(view, "cropApply").enabled)
            verify(c.startDrag(Qt.point(c.displaySize.width * 0.2, c.displaySize.height * 0.2)))
            c.updateDrag(Qt.point(10, 10))
            verify(!findChild(view, "cropApply").enabled)
            verify(!findChild(view, "cropApplyAll").enabled)
            verify(c.endDrag())
            verify(custom.enabled && custom.checked)
            verify(findChild(view, "cropApply").enabled)
            mouseClick(auto)
            compare(c.mode, CropEditorController.Auto)
            auto.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(calls, ["apply"])
        }

        function test_undetectedPageShowsTheBannerAndNoAuto() {
            const view = make({ controller: controller([], CropEditorController.Full), detectionFailed: true,
                                pendingCount: 1 })
            const banner = findChild(view, "cropDetectionBanner")
            verify(banner.visible)
            verify(!findChild(view, "cropModeAuto").enabled)
            verify(!findChild(view, "cropApplyAll").visible, "one page pending: no apply to all")
        }

        function test_busyCoversTheScreenAndDisablesTheControls() {
            const view = make({ controller: controller(detected, CropEditorController.Auto), busy: true, total: 3,
                                position: 1, canGoPrevious: true, canGoNext: true,
                                imageBytes: CropFixtures.png(80, 60) })
            verify(findChild(view, "loadingScrim").visible)
            compare(findChild(view, "loadingMessage").text, "Ajustando imagem...")
            for (const name of ["cropReplace", "cropDelete", "cropPrevious", "cropNext",
                                "cropModeSelector", "cropRotate", "cropSkip", "cropApply"])
                verify(!findChild(view, name).enabled, name)
        }

        function test_missingPage() {
            const view = make({ controller: null })
            verify(findChild(view, "cropPageMissing").visible)
            compare(findChild(view, "cropPageMissing").text, "Página não encontrada")
        }
    }
}
