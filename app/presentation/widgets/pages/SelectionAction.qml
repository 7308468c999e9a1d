pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// One tile of the selection toolbar: an icon over a one-line label. Enabled only with an
// action; then drawn in its own colour, or the text colour without one.
AbstractButton {
    id: action

    property string iconName
    property string label
    property string tooltip
    property color tint: "transparent"
    // A function, or null for a disabled tile.
    property var run: null

    readonly property color shownColor: !enabled ? AppTheme.colors.secondaryText
                                        : tint.a > 0 ? tint : AppTheme.colors.text

    enabled: run !== null
    implicitWidth: 48
    implicitHeight: 56
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: tooltip
    ToolTip.visible: hovered
    ToolTip.text: tooltip
    ToolTip.delay: 500
    onClicked: {
        // A callback: QML has no property type for a function, so it is held, and called, as a value.
        const callback = action.run
        if (callback)
            callback()
    }

    background: Rectangle {
        radius: 12
        color: action.down ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                     AppTheme.colors.primary.b, 0.12)
             : action.hovered ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                        AppTheme.colors.primary.b, 0.06)
             : "transparent"
    }
    contentItem: ColumnLayout {
        spacing: 4
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: action.iconName
            size: 24
            color: action.shownColor
        }
        Label {
            objectName: "actionLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: action.label
            color: action.shownColor
            font.pixelSize: 12
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
            elide: Text.ElideNone
        }
    }
}
