pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Reduzir todas as páginas": a quality slider with the size the pages would take at it.
// "Aplicar" answers the quality, "Cancelar" nothing.
ColumnLayout {
    id: sheet
    objectName: "compressionSheet"
    // The CompressionSheetState; gone once the sheet has answered.
    property CompressionSheetState state
    signal answered(var value)

    readonly property bool live: state !== null

    implicitWidth: 480
    spacing: 12

    Label {
        objectName: "compressionTitle"
        Layout.fillWidth: true
        text: "Reduzir todas as páginas"
        font.pixelSize: AppTheme.titleMedium.pixelSize
        font.weight: Font.DemiBold
        color: AppTheme.colors.text
    }
    Label {
        objectName: "compressionQuality"
        Layout.fillWidth: true
        text: sheet.live ? sheet.state.qualityText : ""
        font: AppTheme.bodyLarge
        color: AppTheme.colors.text
    }
    Slider {
        id: slider
        objectName: "compressionSlider"
        Layout.fillWidth: true
        from: 30
        to: 100
        stepSize: 5
        snapMode: Slider.SnapAlways
        value: sheet.live ? sheet.state.quality : 90
        Accessible.name: Math.round(value) + "%"
        onMoved: if (sheet.live) sheet.state.setSliderValue(value)

        SliderValueTip {
            control: slider
            text: Math.round(slider.value) + "%"
        }
    }
    Label {
        objectName: "compressionEstimate"
        Layout.fillWidth: true
        text: sheet.live ? sheet.state.estimateText : ""
        font: AppTheme.bodyMedium
        color: AppTheme.colors.secondaryText
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item { Layout.fillWidth: true }
        ActionButton {
            objectName: "compressionCancel"
            text: "Cancelar"
            onClicked: sheet.answered(undefined)
        }
        ActionButton {
            objectName: "compressionApply"
            text: "Aplicar"
            emphasis: ButtonEmphasis.Filled
            enabled: sheet.live && sheet.state.canApply
            onClicked: sheet.answered(sheet.state.quality)
        }
    }
}
