import QtQuick
import QtQuick.Controls
import Paginor

// The app-bar button that opens a screen's help sheet: its tips, its title and its topic,
// which decides where "Ver vídeo" starts the tutorial.
ToolButton {
    id: button
    objectName: "helpButton"
    property string title
    property var tips: []
    property string topic
    // Screens with a bar of their own colour (the black crop review) set the icon's.
    property color iconColor: AppTheme.colors.text

    Accessible.name: "Ajuda"
    ToolTip.visible: hovered
    ToolTip.text: "Ajuda"
    contentItem: Icon {
        name: "help_outline"
        size: 24
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.38
    }
    onClicked: HelpSheets.show(button.tips, button.title, button.topic, button)
}
