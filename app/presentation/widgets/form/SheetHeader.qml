pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The title row of a form's choice sheet, with the close button at its end.
RowLayout {
    id: header
    property string title
    signal closeRequested()

    spacing: 8

    Label {
        objectName: "sheetHeaderTitle"
        Layout.fillWidth: true
        text: header.title
        font.pixelSize: AppTheme.titleMedium.pixelSize
        font.weight: Font.DemiBold
        color: AppTheme.colors.text
        wrapMode: Text.Wrap
    }
    ToolButton {
        objectName: "sheetClose"
        Accessible.name: "Fechar"
        ToolTip.visible: hovered
        ToolTip.text: "Fechar"
        ToolTip.delay: 500
        onClicked: header.closeRequested()
        contentItem: Icon {
            name: "close"
            color: AppTheme.colors.text
        }
    }
}
