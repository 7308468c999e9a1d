import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// The capture panel offers the host's captures as full-width 64-high buttons.
Item {
    id: root
    width: 400
    height: 700

    property var presses: []

    Component {
        id: extra
        CaptureButton {
            iconName: "folder"
            label: "Importar pasta"
            kind: CaptureButtonKind.Outlined
            pressedAction: function() { root.presses.push("extra") }
        }
    }

    CaptureChoices {
        id: choices
        anchors.fill: parent
        title: "Adicionar páginas"
        subtitle: "Escolha como capturar"
        emphasiseScan: true
        scanAction: function() { root.presses.push("scan") }
        importPdfAction: function() { root.presses.push("pdf") }
        extraButton: extra
    }

    CaptureButton {
        id: disabledButton
        y: 720
        width: 300
        iconName: "photo_camera"
        label: "Foto"
        kind: CaptureButtonKind.Tonal
    }
    CaptureButton {
        id: labelled
        y: 800
        width: 300
        iconName: "photo_camera"
        label: "Foto"
        semanticLabel: "Tirar foto da página"
        pressedAction: function() {}
    }

    TestCase {
        name: "CaptureChoices"
        when: windowShown

        function init() { root.presses = [] }

        function test_hostCapturesInOrder() {
            const caps = CapabilitiesContext.capabilities
            const scan = findChild(choices, "scanButton")
            compare(scan.label, caps.hasDocumentScanner ? "Escanear documento" : "Importar imagens")
            compare(scan.iconName, caps.hasDocumentScanner ? "document_scanner" : "add_photo_alternate")
            compare(scan.kind, CaptureButtonKind.Filled)
            compare(findChild(choices, "galleryButton").visible, caps.hasGallery === true)
            const pdf = findChild(choices, "pdfButton")
            compare(pdf.visible, caps.canImportPdf === true)
            compare(pdf.label, "Importar PDF")
            compare(pdf.kind, CaptureButtonKind.Outlined)

            const loader = findChild(choices, "extraButton")
            verify(loader.item !== null)
            for (const button of [scan, pdf, loader.item]) {
                compare(button.height, 64)
                compare(button.width, scan.width)
            }
            verify(scan.y < pdf.y && pdf.y < loader.y)
        }

        function test_buttonsRunTheirActions() {
            mouseClick(findChild(choices, "scanButton"))
            mouseClick(findChild(choices, "pdfButton"))
            mouseClick(findChild(choices, "extraButton").item)
            compare(root.presses, ["scan", "pdf", "extra"])
        }

        function test_scanIsTonalUnlessEmphasised() {
            choices.emphasiseScan = false
            compare(findChild(choices, "scanButton").kind, CaptureButtonKind.Tonal)
            choices.emphasiseScan = true
        }

        // Each kind's fill and edge, as the button draws them.
        function test_eachKindHasItsLook_data() {
            return [
                { tag: "filled", kind: CaptureButtonKind.Filled, fill: AppTheme.colors.primary, edge: 0 },
                { tag: "tonal", kind: CaptureButtonKind.Tonal, fill: AppTheme.colors.secondary, edge: 0 },
                { tag: "outlined", kind: CaptureButtonKind.Outlined, fill: "transparent", edge: 1.5 },
            ]
        }
        function test_eachKindHasItsLook(data) {
            const button = createTemporaryObject(extra, root, { kind: data.kind })
            verify(button)
            verify(Qt.colorEqual(button.background.color, data.fill), "the fill is " + button.background.color)
            compare(button.background.border.width, data.edge)
        }

        function test_withoutActionDisabledAndSemanticLabelReplacesText() {
            verify(!disabledButton.enabled)
            compare(disabledButton.Accessible.name, "Foto")
            verify(labelled.enabled)
            compare(labelled.Accessible.name, "Tirar foto da página")
            compare(labelled.ToolTip.text, "Tirar foto da página")
        }
    }
}
