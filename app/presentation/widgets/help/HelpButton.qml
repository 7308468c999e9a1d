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

    Accessible.name: "Ajuda"
    ToolTip.visible: hovered
    ToolTip.text: "Ajuda"
    contentItem: Icon {
        name: "help_outline"
        size: 24
        color: AppTheme.colors.text
    }
    onClicked: HelpSheets.show(button.tips, button.title, button.topic, button)
}
