import QtQuick
// Qt 6.4's lint counts no use of this import in the attached Material of `row` below.
import QtQuick.Controls.Material // qmllint disable unused-imports
// The controls' common base: any row of a list (delegates of every kind).
import QtQuick.Templates as T

// The background of a list's row: its highlight is a layer of its own, shown while the row is
// pressed, hovered or highlighted; the keyboard focus shows as the focus ring only, apart from
// the fill (the style's own background tints the focused row as well).
Rectangle {
    id: background
    required property T.ItemDelegate row

    implicitHeight: background.row.Material.delegateHeight
    color: "transparent"
    Rectangle {
        anchors.fill: parent
        visible: background.row.down || background.row.hovered || background.row.highlighted
        color: background.row.Material.listHighlightColor
    }
}
