pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// A button of one of three emphases (ButtonEmphasis: Text, Outlined or Filled); `destructive`
// draws it in the error colour. Texts show as written (Material would upper-case them).
Button {
    id: control
    property int emphasis: ButtonEmphasis.Text
    property bool destructive: false

    // A filled red keeps the deep shade in both themes so its light text stays legible.
    readonly property color toneColor: destructive
        ? (emphasis === ButtonEmphasis.Filled ? AppTheme.lightTheme().error : AppTheme.colors.error)
        : AppTheme.colors.primary

    flat: emphasis !== ButtonEmphasis.Filled
    highlighted: emphasis === ButtonEmphasis.Filled
    Material.accent: toneColor
    Material.foreground: toneColor
    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold

    // Material picks a filled button's text colour by its own contrast rule, which puts dark
    // text on the red: the text takes the colour meant to sit on the fill instead.
    contentItem: Label {
        objectName: "actionButtonText"
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: !control.enabled ? AppTheme.colors.secondaryText
             : control.emphasis === ButtonEmphasis.Filled ? (control.destructive ? "#FFFFFF" : AppTheme.colors.onPrimary)
             : control.toneColor
    }

    Rectangle {
        visible: control.emphasis === ButtonEmphasis.Outlined
        anchors.fill: parent
        anchors.topMargin: control.topInset
        anchors.bottomMargin: control.bottomInset
        anchors.leftMargin: control.leftInset
        anchors.rightMargin: control.rightInset
        radius: 4
        color: "transparent"
        border.width: 1.5
        border.color: control.enabled ? control.toneColor : AppTheme.colors.border
    }
}
