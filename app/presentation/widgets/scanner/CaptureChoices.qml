pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The captures a screen offers, as large buttons under an intro: the scan (or the image
// import on hosts without a scanner), the gallery and the PDF import where the host has
// them, and an optional extra button (a CaptureButton component).
ScrollView {
    id: panel
    property string title
    property string subtitle
    property var scanAction: null
    property var galleryAction: null
    property var importPdfAction: null
    property bool emphasiseScan: false
    property Component extraButton: null

    readonly property var capabilities: CapabilitiesContext.capabilities

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        width: panel ? panel.availableWidth : 0
        height: Math.max(implicitHeight, panel ? panel.availableHeight : 0)
        spacing: 12

        // The intro takes the remaining height and centres its content.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: intro.implicitHeight + 32
            ColumnLayout {
                id: intro
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 96
                    height: 96
                    radius: 48
                    color: AppTheme.colors.chipSelected
                    Icon {
                        anchors.centerIn: parent
                        name: "document_scanner"
                        size: 48
                        color: AppTheme.colors.primary
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: panel.title
                    font: AppTheme.titleLarge
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: panel.subtitle
                    font: AppTheme.bodyMedium
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: AppTheme.colors.secondaryText
                }
            }
        }

        CaptureButton {
            objectName: "scanButton"
            Layout.fillWidth: true
            iconName: panel.capabilities.hasDocumentScanner ? "document_scanner" : "add_photo_alternate"
            label: panel.capabilities.hasDocumentScanner ? "Escanear documento" : "Importar imagens"
            kind: panel.emphasiseScan ? CaptureButtonKind.Filled : CaptureButtonKind.Tonal
            pressedAction: panel.scanAction
        }
        CaptureButton {
            objectName: "galleryButton"
            visible: panel.capabilities.hasGallery === true
            Layout.fillWidth: true
            iconName: "photo_library"
            label: "Escolher da galeria"
            kind: CaptureButtonKind.Outlined
            pressedAction: panel.galleryAction
        }
        CaptureButton {
            objectName: "pdfButton"
            visible: panel.capabilities.canImportPdf === true
            Layout.fillWidth: true
            iconName: "picture_as_pdf"
            label: "Importar PDF"
            kind: CaptureButtonKind.Outlined
            pressedAction: panel.importPdfAction
        }
        ComponentSlot {
            objectName: "extraButton"
            active: panel.extraButton !== null
            visible: active
            Layout.fillWidth: true
            sourceComponent: panel.extraButton
        }
        Item { Layout.preferredHeight: 4 }
    }
}
