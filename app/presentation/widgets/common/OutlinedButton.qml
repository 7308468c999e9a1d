import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// A button with a thin outline and no fill, for the secondary action beside a filled one.
Button {
    id: button
    flat: true
    font.capitalization: Font.MixedCase
    property color outlineColor: enabled ? Material.accentColor : Material.hintTextColor

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        y: (button.height - height) / 2
        height: 40
        radius: AppTheme.buttonRadius
        color: button.down ? Qt.rgba(button.outlineColor.r, button.outlineColor.g,
                                     button.outlineColor.b, 0.12) : "transparent"
        border.color: button.outlineColor
        border.width: 1
    }
}
