pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A full-width capture button, 64 high, its icon before its label; `kind` is a
// CaptureButtonKind: Filled, Tonal (filled in the secondary colours) or Outlined.
// Without `pressedAction` it is disabled. A `semanticLabel` is what assistive technology reads
// instead of the label, and a tooltip shows it.
Button {
    id: control
    property string iconName
    property string label
    property int kind: CaptureButtonKind.Filled
    property var pressedAction: null
    property string semanticLabel

    readonly property bool isFilled: kind !== CaptureButtonKind.Outlined
    readonly property color fillColor: kind === CaptureButtonKind.Tonal ? AppTheme.colors.secondary
                                                                         : AppTheme.colors.primary
    readonly property color contentColor: isFilled ? AppTheme.colors.onPrimary : AppTheme.colors.primary

    Layout.fillWidth: true
    implicitHeight: 64
    topInset: 0
    bottomInset: 0
    enabled: typeof pressedAction === "function"
    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold
    text: label

    Accessible.name: semanticLabel.length > 0 ? semanticLabel : label
    ToolTip.visible: semanticLabel.length > 0 && hovered
    ToolTip.text: semanticLabel

    onClicked: {
        // A callback: QML has no property type for a function, so it is held, and called, as a value.
        const action = control.pressedAction
        if (typeof action === "function")
            action()
    }

    contentItem: RowLayout {
        spacing: 12
        Item { Layout.fillWidth: true }
        Icon {
            name: control.iconName
            color: control.enabled ? control.contentColor : AppTheme.colors.secondaryText
        }
        Label {
            text: control.label
            font: control.font
            color: control.enabled ? control.contentColor : AppTheme.colors.secondaryText
            Accessible.ignored: true
        }
        Item { Layout.fillWidth: true }
    }

    background: Rectangle {
        implicitHeight: 64
        radius: 4
        color: !control.isFilled ? "transparent"
             : control.enabled ? control.fillColor : AppTheme.colors.divider
        border.width: control.isFilled ? 0 : 1.5
        border.color: control.enabled ? AppTheme.colors.primary : AppTheme.colors.border
        // The pressed shade over either kind.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.isFilled ? "white" : AppTheme.colors.primary
            opacity: control.down ? 0.16 : control.hovered ? 0.08 : 0
        }
    }
}
