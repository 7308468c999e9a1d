pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The card of the next step: which side of which ficha, how to capture it, and between two
// fichas the block that captures many at once. Every button waits while the screen is busy.
Pane {
    id: card
    objectName: "c1StepCard"
    required property C1CaptureController controller
    readonly property bool idle: !controller.busy

    padding: 16
    background: Rectangle {
        radius: AppTheme.cardRadius
        color: AppTheme.colors.surface
        border.color: AppTheme.colors.border
        border.width: 1
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        Label {
            id: stepTitle
            objectName: "c1StepTitle"
            Layout.fillWidth: true
            text: card.controller.stepTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.titleLarge.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.text
            Accessible.ignored: true
            HeadingNode {
                objectName: "c1StepTitleNode"
                text: stepTitle.text
                Accessible.description: "live"
            }
        }
        Label {
            objectName: "c1Instruction"
            Layout.fillWidth: true
            text: card.controller.instruction
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.bodyLarge
            color: AppTheme.colors.secondaryText
        }
        CaptureButton {
            objectName: "c1MainButton"
            kind: CaptureButtonKind.Filled
            iconName: card.controller.mainButtonIcon
            label: card.controller.mainButtonText
            pressedAction: card.idle ? () => card.controller.scan() : null
        }
        CaptureButton {
            objectName: "c1GalleryButton"
            visible: card.controller.showsGallery
            kind: CaptureButtonKind.Outlined
            iconName: "photo_library"
            label: "Escolher da galeria"
            pressedAction: card.idle ? () => card.controller.pickFromGallery() : null
        }

        ColumnLayout {
            objectName: "c1BatchBlock"
            Layout.fillWidth: true
            visible: card.controller.showsBatchBlock
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: 1
                color: AppTheme.colors.divider
            }
            CaptureButton {
                objectName: "c1ScanBatchButton"
                visible: card.controller.showsScanBatch
                kind: CaptureButtonKind.Tonal
                iconName: "burst_mode"
                label: "Escanear várias"
                semanticLabel: "Escanear várias fichas em sequência"
                pressedAction: card.idle ? () => card.controller.scanBatch() : null
            }
            CaptureButton {
                objectName: "c1ImportBatchButton"
                kind: CaptureButtonKind.Outlined
                iconName: "collections"
                label: "Importar várias"
                semanticLabel: card.controller.importBatchLabel
                pressedAction: card.idle ? () => card.controller.importBatch() : null
            }
            Label {
                objectName: "c1BatchNote"
                Layout.fillWidth: true
                text: card.controller.batchNote
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.colors.secondaryText
            }
        }
    }
}
