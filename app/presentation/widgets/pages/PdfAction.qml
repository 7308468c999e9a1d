pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The app bar's PDF action: "Gerar PDF" (an icon alone on narrow screens), or, while pages
// render, which page is being processed out of how many.
Item {
    id: action
    objectName: "pdfAction"
    // Which page is being processed, short and for a screen reader; empty while none is.
    property string renderProgressText
    property string renderProgressLabel
    property bool canGenerate: false
    signal generateRequested()
    // Whether the screen is wide enough for the labelled button.
    property bool wide: true

    readonly property bool rendering: renderProgressText !== ""
    readonly property Item shown: rendering ? progressButton : (wide ? labelledButton : iconButton)

    implicitWidth: shown.implicitWidth
    implicitHeight: 48

    // Disabled controls get no hover of their own: the tooltip follows this handler.
    HoverHandler { id: hover }

    ToolButton {
        id: progressButton
        objectName: "pdfProgress"
        anchors.fill: parent
        visible: action.rendering
        enabled: false
        Accessible.name: action.renderProgressLabel
        ToolTip.visible: visible && hover.hovered
        ToolTip.text: Accessible.name
        contentItem: RowLayout {
            spacing: 8
            BusyIndicator {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                padding: 0
                running: action.rendering
                Material.accent: AppTheme.colors.secondaryText
            }
            Label {
                objectName: "pdfProgressText"
                Layout.fillWidth: true
                text: action.renderProgressText
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.colors.secondaryText
            }
        }
    }

    ToolButton {
        id: labelledButton
        objectName: "generatePdfButton"
        anchors.fill: parent
        visible: !action.rendering && action.wide
        enabled: action.canGenerate
        Accessible.name: "Gerar PDF"
        onClicked: action.generateRequested()
        contentItem: RowLayout {
            spacing: 6
            Icon {
                name: "picture_as_pdf"
                size: 20
                color: labelledButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
            }
            Label {
                Layout.fillWidth: true
                text: "Gerar PDF"
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                color: labelledButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
            }
        }
    }

    ToolButton {
        id: iconButton
        objectName: "generatePdfIcon"
        anchors.fill: parent
        visible: !action.rendering && !action.wide
        enabled: labelledButton.enabled
        Accessible.name: "Gerar PDF"
        ToolTip.visible: hovered
        ToolTip.text: "Gerar PDF"
        onClicked: action.generateRequested()
        contentItem: Item {
            implicitWidth: 24
            implicitHeight: 24
            Icon {
                anchors.centerIn: parent
                name: "picture_as_pdf"
                size: 24
                color: iconButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
            }
        }
    }
}
