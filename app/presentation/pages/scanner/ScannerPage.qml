pragma ComponentBehavior: Bound
import QtQuick
// Qt 6.4's lint counts no use of this import in the attached StackView below.
import QtQuick.Controls // qmllint disable unused-imports
import Paginor

// "Scanner": the first pages of a new document (or more documents for a running Piedade
// batch) through the host's captures. The flows are ScannerPageController's; this only shows
// the capture choices, the busy overlay and the document's pending error.
Screen {
    id: page
    objectName: "scannerPage"
    required property bool fromPiedadeReview
    required property ScannerPageController controller
    Binding { target: page.controller; property: "fromPiedadeReview"; value: page.fromPiedadeReview }

    UiErrorListener {
        listenable: App.documentProvider
    }

    background: Rectangle { color: AppTheme.colors.background }

    // The back button shows over another screen only; Escape goes back from the first too.
    backAction: () => page.controller.goBack()
    bar.objectName: "scannerAppBar"
    bar.hasBack: page.StackView.index > 0
    bar.title: "Scanner"
    bar.titleInset: 12
    barActions: [
        HelpButton {
            title: "Como adicionar páginas"
            topic: "scanner"
            tips: [
                { icon: "document_scanner", title: "Escanear", text: "Aponte a câmera para a folha; as bordas são achadas sozinhas e a foto sai quando você fica imóvel" },
                { icon: "photo_library", title: "Galeria", text: "Escolha várias fotos de uma vez e ajuste o recorte de cada uma" },
                { icon: "picture_as_pdf", title: "PDF", text: "Importe um PDF que já existe e edite as páginas" },
                { icon: "view_module", title: "Depois", text: "Você pode revisar, reordenar e editar cada página" }
            ]
        }
    ]

    busy: page.controller.busy
    busyMessage: page.controller.busyMessage
    busyCancel: page.controller.offersCancel ? cancelImport : null

    CaptureChoices {
        objectName: "captureChoices"
        anchors.fill: parent
        anchors.margins: 16
        title: page.controller.title
        subtitle: page.controller.subtitle
        emphasiseScan: page.controller.emphasiseScan
        scanAction: () => page.controller.startScanner()
        galleryAction: () => page.controller.pickFromGallery()
        importPdfAction: () => page.controller.importPdf()
        extraButton: page.controller.extraLabel !== "" ? extraComponent : null
    }
    Component {
        id: cancelImport
        CancelImportButton {
            cancelAction: page.controller.canCancel ? () => page.controller.cancelImport() : null
        }
    }
    Component {
        id: extraComponent
        CaptureButton {
            objectName: "extraCaptureButton"
            iconName: page.controller.extraIcon
            label: page.controller.extraLabel
            kind: CaptureButtonKind.Filled
            pressedAction: () => page.controller.openExtra()
        }
    }
}
