pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The document type of one item of a mixed batch: a menu of the six types and, for a
// "Ficha C1", the front and back buttons. It changes nothing itself: `chosen(type, side)`
// carries value names, the side empty for every type but "fichaC1".
ColumnLayout {
    id: selector
    objectName: "piedadeTypeSelector"
    // Value names; empty for none.
    property string type: ""
    property string side: ""
    // The item's 1-based position, for the accessible labels.
    property int position: 0
    signal chosen(string type, string side)

    readonly property var types: [
        { value: "envelope", label: "Envelope" },
        { value: "reciboAtendimento", label: "Recibo de Atendimento" },
        { value: "fichaC1", label: "Ficha C1" },
        { value: "reciboManual", label: "Recibo de Atendimento (manual)" },
        { value: "declaracaoTransito", label: "Declaração de Trânsito" },
        { value: "outros", label: "Outros" }
    ]
    readonly property string currentLabel: {
        for (const entry of types) {
            if (entry.value === type)
                return entry.label
        }
        return ""
    }
    readonly property string shownSide: side !== "" ? side : "front"

    function choose(value) {
        selector.chosen(value, value === "fichaC1" ? selector.shownSide : "")
    }

    spacing: 0

    // One menu entry: the type's label, with a check in front of the current type.
    component TypeEntry: MenuItem {
        id: entry
        property string value
        objectName: "typeEntry_" + value
        text: {
            for (const each of selector.types) {
                if (each.value === value)
                    return each.label
            }
            return ""
        }
        font.capitalization: Font.MixedCase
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
        onClicked: menu.open()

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
            y: face.height
            width: face.width
            TypeEntry { value: "envelope" }
            TypeEntry { value: "reciboAtendimento" }
            TypeEntry { value: "fichaC1" }
            TypeEntry { value: "reciboManual" }
            TypeEntry { value: "declaracaoTransito" }
            TypeEntry { value: "outros" }
        }
    }

    SegmentedControl {
        objectName: "sideSelector"
        visible: selector.type === "fichaC1"
        Layout.topMargin: 8
        Layout.fillWidth: true
        Accessible.role: Accessible.Grouping
        Accessible.name: "Lado da ficha do documento " + selector.position
        segments: [{ value: "front", label: "Frente" }, { value: "back", label: "Verso" }]
        current: selector.shownSide
        onChosen: (value) => selector.chosen("fichaC1", value)
    }
}
