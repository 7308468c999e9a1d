pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The app-bar button that opens a screen's help sheet: its tips, its title and its topic,
// which decides where "Ver vídeo" starts the tutorial.
IconButton {
    id: button
    objectName: "helpButton"
    property string title
    property var tips: []
    property string topic

    iconName: "help_outline"
    tip: "Ajuda"
    onClicked: HelpSheets.show(button.tips, button.title, button.topic, button)
}
