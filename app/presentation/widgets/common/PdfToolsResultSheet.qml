pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The sheet after a split or an extraction: how many files were saved and where, a warning
// when some pages' text could not be recognised, the files' names and what to do with them.
// "Fechar" answers nothing, "Abrir" answers true; share and reveal keep it open.
ColumnLayout {
    id: sheet
    objectName: "pdfToolsResultSheet"
    // The PdfToolsResultSheetState; gone once the sheet has answered.
    property PdfToolsResultSheetState state
    signal answered(var value)

    readonly property bool live: state !== null

    implicitWidth: 480
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Icon {
            name: "check_circle"
            color: AppTheme.colors.primary
        }
        Label {
            objectName: "resultHeadline"
            Layout.fillWidth: true
            text: sheet.live ? sheet.state.headline : ""
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
            wrapMode: Text.Wrap
        }
    }
    Label {
        objectName: "resultFolder"
        Layout.topMargin: 4
        Layout.fillWidth: true
        text: sheet.live ? sheet.state.folderLine : ""
        font: AppTheme.bodySmall
        color: AppTheme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    RowLayout {
        objectName: "resultOcrWarning"
        Layout.topMargin: 12
        Layout.fillWidth: true
        visible: sheet.live && sheet.state.ocrWarning !== ""
        spacing: 8
        Icon {
            Layout.alignment: Qt.AlignTop
            name: "info"
            size: 20
            color: AppTheme.colors.secondaryText
        }
        Label {
            objectName: "resultOcrWarningText"
            Layout.fillWidth: true
            text: sheet.live ? sheet.state.ocrWarning : ""
            font: AppTheme.bodySmall
            color: AppTheme.colors.text
            wrapMode: Text.Wrap
        }
    }
    ListView {
        id: files
        objectName: "resultFiles"
        Layout.topMargin: 12
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 240)
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: sheet.live ? sheet.state.names : []
        ScrollBar.vertical: ScrollBar {}
        delegate: RowLayout {
            id: fileRow
            required property string modelData
            width: files.width
            height: 40
            spacing: 12
            Icon {
                name: "picture_as_pdf"
                color: "#D32F2F"
            }
            Label {
                Layout.fillWidth: true
                text: fileRow.modelData
                font: AppTheme.bodyMedium
                color: AppTheme.colors.text
                elide: Text.ElideMiddle
            }
        }
    }
    Flow {
        id: buttons
        objectName: "resultButtons"
        Layout.topMargin: 12
        Layout.fillWidth: true
        layoutDirection: Qt.RightToLeft
        spacing: 8
        // Right to left: the last button of the row comes first.
        ActionButton {
            objectName: "resultOpen"
            visible: sheet.live && sheet.state.canOpen
            text: "Abrir"
            emphasis: ButtonEmphasis.Filled
            onClicked: sheet.answered(true)
        }
        ActionButton {
            objectName: "resultReveal"
            visible: sheet.live && sheet.state.canReveal
            text: "Mostrar na pasta"
            emphasis: ButtonEmphasis.Outlined
            onClicked: sheet.state.reveal()
        }
        ActionButton {
            objectName: "resultShare"
            visible: sheet.live && sheet.state.canShare
            text: "Compartilhar"
            emphasis: ButtonEmphasis.Outlined
            onClicked: sheet.state.share()
        }
        ActionButton {
            objectName: "resultClose"
            text: "Fechar"
            onClicked: sheet.answered(undefined)
        }
    }
}
