pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The document type of one item of a mixed batch: a menu of the six types and, for a
// "Ficha C1", the front and back buttons. It changes nothing itself: `chosen(type, side)`
// carries PiedadeDocumentTypes values, the side NoSide for every type but the Ficha C1.
ColumnLayout {
    id: selector
    objectName: "piedadeTypeSelector"
    // PiedadeDocumentTypes values.
    property int type: PiedadeDocumentTypes.NoType
    property int side: PiedadeDocumentTypes.NoSide
    // The item's 1-based position, for the accessible labels.
    property int position: 0
    signal chosen(int type, int side)

    readonly property string currentLabel: labelOf(type)
    readonly property int shownSide: side !== PiedadeDocumentTypes.NoSide ? side : PiedadeDocumentTypes.Front

    function labelOf(value: int): string {
        for (const entry of PiedadeDocumentTypes.types) {
            if (entry.type === value)
                return entry.label
        }
        return ""
    }

    function choose(value: int) {
        selector.chosen(value, value === PiedadeDocumentTypes.FichaC1 ? selector.shownSide : PiedadeDocumentTypes.NoSide)
    }

    spacing: 0

    // One menu entry: the type's label, with a check in front of the current type.
    component TypeEntry: KeyboardMenuItem {
        id: entry
        required property var modelData
        readonly property int value: modelData.type
        objectName: "typeEntry_" + modelData.name
        text: modelData.label
        onTriggered: selector.choose(value)
        contentItem: RowLayout {
            spacing: 12
            Icon {
                name: "check"
                size: 20
                color: AppTheme.colors.primary
                opacity: entry.value === selector.type ? 1 : 0
            }
            Label {
                Layout.fillWidth: true
                text: entry.text
                font: AppTheme.bodyLarge
                color: AppTheme.colors.text
            }
        }
    }

    AbstractButton {
        id: face
        objectName: "typeSelectorFace"
        Layout.fillWidth: true
        implicitHeight: 56
        Accessible.role: Accessible.Button
        Accessible.name: "Tipo do documento " + selector.position
        Accessible.description: selector.currentLabel !== "" ? selector.currentLabel : "Escolha o tipo"
        onClicked: menu.openBelowOpener()

        background: Rectangle {
            radius: 12
            color: face.down ? AppTheme.colors.divider : "transparent"
            border.width: face.activeFocus ? 2 : 1
            border.color: face.activeFocus ? AppTheme.colors.primary : AppTheme.colors.border
        }
        contentItem: RowLayout {
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 0
                Label {
                    text: "Tipo do documento"
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                    Accessible.ignored: true
                }
                Label {
                    objectName: "typeSelectorValue"
                    Layout.fillWidth: true
                    text: selector.currentLabel !== "" ? selector.currentLabel : "Escolha o tipo"
                    font: AppTheme.bodyLarge
                    color: selector.currentLabel !== "" ? AppTheme.colors.text : AppTheme.colors.secondaryText
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
            Icon {
                Layout.rightMargin: 8
                name: "arrow_drop_down"
                color: AppTheme.colors.secondaryText
            }
        }

        KeyboardMenu {
            id: menu
            objectName: "typeMenu"
            opener: face
            minimumWidth: face.width
            Repeater {
                model: PiedadeDocumentTypes.types
                TypeEntry {}
            }
        }
    }

    SegmentedControl {
        objectName: "sideSelector"
        visible: selector.type === PiedadeDocumentTypes.FichaC1
        Layout.topMargin: 8
        Layout.fillWidth: true
        Accessible.role: Accessible.Grouping
        Accessible.name: "Lado da ficha do documento " + selector.position
        segments: [
            { value: PiedadeDocumentTypes.Front, name: "front", label: "Frente" },
            { value: PiedadeDocumentTypes.Back, name: "back", label: "Verso" }
        ]
        current: selector.shownSide
        onChosen: (value) => selector.chosen(PiedadeDocumentTypes.FichaC1, value)
    }
}
