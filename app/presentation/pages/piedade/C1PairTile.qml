pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// One captured ficha: its number, "Excluir par", and the two sides side by side.
Pane {
    id: tile
    objectName: "c1PairTile-" + ficha
    required property string pairId
    required property int ficha
    required property bool hasFront
    required property bool hasBack
    required property string frontSource
    required property string backSource
    signal deleteRequested(string pairId)

    padding: 12
    background: Rectangle {
        radius: AppTheme.cardRadius
        color: AppTheme.colors.surface
        border.color: AppTheme.colors.border
        border.width: 1
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "c1PairTitle"
                Layout.fillWidth: true
                text: "Ficha " + tile.ficha
                font: AppTheme.titleMedium
                color: AppTheme.colors.text
            }
            // Never disabled: the batch itself refuses while the document session works.
            Button {
                id: deleteButton
                objectName: "c1DeletePair"
                flat: true
                text: "Excluir par"
                font.capitalization: Font.MixedCase
                font.weight: Font.DemiBold
                Accessible.name: "Excluir par da ficha " + tile.ficha
                contentItem: RowLayout {
                    spacing: 6
                    Icon { name: "delete_outline"; size: 20; color: AppTheme.colors.error }
                    Label {
                        text: deleteButton.text
                        font: deleteButton.font
                        color: AppTheme.colors.error
                        Accessible.ignored: true
                    }
                }
                onClicked: tile.deleteRequested(tile.pairId)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SidePreview {
                objectName: "c1FrontSide"
                label: "Frente"
                present: tile.hasFront
                source: tile.frontSource
            }
            SidePreview {
                objectName: "c1BackSide"
                label: "Verso"
                present: tile.hasBack
                source: tile.backSource
            }
        }
    }

    component SidePreview: ColumnLayout {
        id: side
        property string label
        property bool present
        property string source
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4

        Label {
            text: side.label
            font: AppTheme.labelLarge
            color: AppTheme.colors.secondaryText
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 120
            radius: 8
            clip: true
            color: AppTheme.colors.background
            border.color: AppTheme.colors.border
            border.width: 1

            Label {
                objectName: "missingSide"
                anchors.centerIn: parent
                visible: !side.present
                text: "Falta o verso"
                font: AppTheme.bodyMedium
                color: AppTheme.colors.secondaryText
            }
            Icon {
                objectName: "sidePlaceholder"
                anchors.centerIn: parent
                visible: side.present && side.source === ""
                name: "image"
                size: 40
                color: AppTheme.colors.secondaryText
            }
            FittedPageImage {
                objectName: "sideImage"
                anchors.fill: parent
                anchors.margins: 4
                visible: side.present && side.source !== ""
                source: side.source
                gaplessPlayback: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Ficha " + tile.ficha + ", " + side.label.toLowerCase()
            }
        }
    }
}
