pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// One item of a Piedade batch on the review screen: its page, what was read, what is wrong and
// the proposed file name, with the fields and actions to correct it. It holds no batch data:
// the values come from the review list's row, every change leaves as a signal. Its only state
// is the text of its three fields, kept in step with the item by FieldSync.
Pane {
    id: card
    objectName: "piedadeItemCard"

    property string itemId
    property string label
    property int position: 0
    property string positionLabel
    // A PiedadeIssues value.
    property int issue: PiedadeIssues.NoIssue
    property string issueMessage
    // The picture's button's accessible name, by the card's label and place, and the status
    // read on the card's buttons ("Revisar: …", "OK").
    property string editImageName
    property string statusText
    // Empty while incomplete.
    property string proposedName
    property string thumbnailSource
    // PiedadeDocumentTypes values.
    property int type: PiedadeDocumentTypes.NoType
    property int side: PiedadeDocumentTypes.NoSide
    property string customLabel
    property string prontuario
    property string numero
    property bool showNumero: false
    property bool showTypeSelector: false
    property bool showLabelField: false
    property bool canSwap: false
    property bool canSaveAsSequence: false
    property bool canUndoSequence: false
    property bool canPairWithNext: false
    property bool deletesPair: false
    property bool inMergedPair: false
    property bool backOfMergedPair: false

    signal editImage()
    signal prontuarioEdited(string text)
    signal numeroEdited(string text)
    signal customLabelEdited(string text)
    signal typeChosen(int type, int side)
    signal confirmNoNumero()
    signal confirmReading()
    signal readAgain()
    signal swap()
    signal pairWithNext()
    signal saveAsSequence()
    signal undoSequence()
    signal deleteRequested()

    readonly property bool ok: issue === PiedadeIssues.NoIssue

    padding: 12
    Material.elevation: 1
    background: Rectangle {
        radius: AppTheme.cardRadius
        color: AppTheme.colors.surface
        border.width: 1
        border.color: AppTheme.colors.border
    }

    // A field of digits only, at most `maxLength` of them.
    component DigitsField: ColumnLayout {
        id: digits
        property string title
        property int maxLength: 6
        property string value
        property alias input: input
        signal edited(string text)
        spacing: 2
        Label {
            text: digits.title
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
            Accessible.ignored: true
        }
        TextField {
            id: input
            objectName: "field_" + digits.title
            Layout.fillWidth: true
            Accessible.name: digits.title
            maximumLength: digits.maxLength
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            EnterKey.type: Qt.EnterKeyDone
            selectByMouse: true
            font: AppTheme.bodyLarge
            color: AppTheme.colors.text
            onTextEdited: {
                sync.typed()
                digits.edited(text)
            }
            onActiveFocusChanged: sync.focusChanged(activeFocus)
            onAccepted: focus = false
        }
        FieldSync {
            id: sync
            field: input
            value: digits.value
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        // Picture, label, position, status and the menu.
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            AbstractButton {
                id: thumbnail
                objectName: "cardThumbnail"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 64
                implicitHeight: 88
                Accessible.role: Accessible.Button
                Accessible.name: card.editImageName
                Accessible.description: card.statusText
                onClicked: card.editImage()
                background: Rectangle {
                    radius: 8
                    color: AppTheme.colors.divider
                }
                contentItem: Item {
                    clip: true
                    FittedPageImage {
                        anchors.fill: parent
                        visible: card.thumbnailSource !== ""
                        source: card.thumbnailSource
                        gaplessPlayback: true
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: card.thumbnailSource === ""
                        name: "image"
                        color: AppTheme.colors.secondaryText
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Label {
                    objectName: "cardLabel"
                    Layout.fillWidth: true
                    text: card.label
                    font: AppTheme.titleSmall
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "cardPosition"
                    Layout.fillWidth: true
                    text: card.positionLabel
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                }
                Rectangle {
                    id: chip
                    objectName: "statusChip"
                    readonly property string text: card.ok ? "OK" : "Revisar"
                    Layout.topMargin: 8
                    implicitWidth: chipRow.implicitWidth + 20
                    implicitHeight: chipRow.implicitHeight + 8
                    radius: 16
                    color: card.ok ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                             AppTheme.colors.primary.b, 0.16)
                                   : Qt.rgba(AppTheme.colors.error.r, AppTheme.colors.error.g,
                                             AppTheme.colors.error.b, 0.16)
                    border.width: 1
                    border.color: card.ok ? AppTheme.colors.primary : AppTheme.colors.error
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    RowLayout {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 4
                        Icon {
                            name: card.ok ? "check_circle" : "warning"
                            size: 16
                            color: card.ok ? AppTheme.colors.primary : AppTheme.colors.error
                        }
                        Label {
                            text: chip.text
                            font: AppTheme.labelLarge
                            color: AppTheme.colors.text
                            Accessible.ignored: true
                        }
                    }
                }
                Label {
                    objectName: "issueMessage"
                    Layout.topMargin: 4
                    Layout.fillWidth: true
                    visible: !card.ok
                    text: card.issueMessage
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.error
                    wrapMode: Text.Wrap
                }
            }

            ToolButton {
                id: menuButton
                objectName: "cardMenuButton"
                Layout.alignment: Qt.AlignTop
                padding: 8
                Accessible.name: "Ações: " + card.positionLabel
                Accessible.description: card.statusText
                ToolTip.visible: hovered
                ToolTip.text: "Ações: " + card.positionLabel
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icon { anchors.centerIn: parent; name: "more_vert"; color: AppTheme.colors.text }
                }
                onClicked: menu.openBelowOpener()

                KeyboardMenu {
                    id: menu
                    objectName: "cardMenu"
                    opener: menuButton
                    endFirst: true
                    MenuEntry { value: "readAgain"; text: "Ler de novo"; onTriggered: card.readAgain() }
                    MenuEntry { value: "swap"; text: "Trocar frente/verso"; shown: card.canSwap; onTriggered: card.swap() }
                    MenuEntry {
                        value: "pairWithNext"; text: "Emparelhar com o próximo"; shown: card.canPairWithNext
                        onTriggered: card.pairWithNext()
                    }
                    MenuEntry {
                        value: "saveAsSequence"; text: "Salvar como (N)"; shown: card.canSaveAsSequence
                        onTriggered: card.saveAsSequence()
                    }
                    MenuEntry {
                        value: "undoSequence"; text: "Não salvar como (N)"; shown: card.canUndoSequence
                        onTriggered: card.undoSequence()
                    }
                    MenuEntry {
                        value: "delete"; text: card.deletesPair ? "Excluir par" : "Excluir"; destructive: true
                        onTriggered: card.deleteRequested()
                    }
                }
            }
        }

        PiedadeTypeSelector {
            Layout.topMargin: 12
            Layout.fillWidth: true
            visible: card.showTypeSelector
            type: card.type
            side: card.side
            position: card.position
            onChosen: (type, side) => card.typeChosen(type, side)
        }

        ColumnLayout {
            objectName: "labelField"
            Layout.topMargin: 12
            Layout.fillWidth: true
            visible: card.showLabelField
            spacing: 2
            Label {
                text: "Rótulo"
                font: AppTheme.bodySmall
                color: AppTheme.colors.secondaryText
                Accessible.ignored: true
            }
            TextField {
                id: labelInput
                objectName: "field_Rótulo"
                Layout.fillWidth: true
                Accessible.name: "Rótulo"
                placeholderText: "Ex.: Laudo médico"
                maximumLength: 30
                EnterKey.type: Qt.EnterKeyDone
                selectByMouse: true
                font: AppTheme.bodyLarge
                color: AppTheme.colors.text
                onTextEdited: {
                    labelSync.typed()
                    card.customLabelEdited(text)
                }
                onActiveFocusChanged: labelSync.focusChanged(activeFocus)
                onAccepted: focus = false
            }
            Label {
                objectName: "labelCounter"
                Layout.alignment: Qt.AlignRight
                text: labelInput.length + "/30"
                font: AppTheme.bodySmall
                color: AppTheme.colors.secondaryText
            }
            FieldSync {
                id: labelSync
                field: labelInput
                value: card.customLabel
            }
        }

        RowLayout {
            Layout.topMargin: 12
            Layout.fillWidth: true
            spacing: 12
            DigitsField {
                objectName: "prontuarioField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                title: "Prontuário"
                maxLength: 6
                value: card.prontuario
                onEdited: (text) => card.prontuarioEdited(text)
            }
            DigitsField {
                objectName: "numeroField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                visible: card.showNumero
                title: "Número"
                maxLength: 10
                value: card.numero
                onEdited: (text) => card.numeroEdited(text)
            }
        }

        CardTextButton {
            objectName: "confirmNoNumeroButton"
            visible: card.issue === PiedadeIssues.ConfirmNumero
            iconName: "remove_circle_outline"
            text: "Documento sem número"
            onClicked: card.confirmNoNumero()
        }
        CardTextButton {
            objectName: "confirmReadingButton"
            visible: card.issue === PiedadeIssues.Uncertain
            iconName: "done"
            text: "Confirmar leitura"
            onClicked: card.confirmReading()
        }

        Label {
            Layout.topMargin: 8
            text: "Nome do arquivo"
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
            Accessible.ignored: true
        }
        Label {
            objectName: "sameFileNote"
            Layout.fillWidth: true
            visible: card.backOfMergedPair
            text: "No mesmo arquivo da frente"
            font: AppTheme.bodyMedium
            color: AppTheme.colors.secondaryText
        }
        MiddleEllipsisText {
            objectName: "fileName"
            Layout.fillWidth: true
            visible: !card.backOfMergedPair
            text: card.proposedName !== "" ? card.proposedName : "Complete os campos"
            semanticsPrefix: "Nome do arquivo: "
            monospace: card.proposedName !== ""
            color: card.proposedName !== "" ? AppTheme.colors.text : AppTheme.colors.secondaryText
        }
        Label {
            objectName: "mergedNote"
            Layout.fillWidth: true
            visible: card.inMergedPair && !card.backOfMergedPair
            text: "frente e verso no mesmo arquivo"
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
        }
    }

    // A menu entry that takes no room while hidden.
    component MenuEntry: KeyboardMenuItem {
        id: entry
        property string value
        property bool shown: true
        property bool destructive: false
        objectName: "menu_" + value
        visible: shown
        height: shown ? 48 : 0
        Material.foreground: destructive ? AppTheme.colors.error : AppTheme.colors.text
    }

    // A start-aligned text button with an icon.
    component CardTextButton: ActionButton {
        id: textButton
        property string iconName
        Layout.alignment: Qt.AlignLeft
        Layout.topMargin: 4
        emphasis: ButtonEmphasis.Text
        contentItem: RowLayout {
            spacing: 8
            Icon { name: textButton.iconName; size: 18; color: AppTheme.colors.primary }
            Label {
                text: textButton.text
                font: textButton.font
                color: AppTheme.colors.primary
                Accessible.ignored: true
            }
        }
    }
}
