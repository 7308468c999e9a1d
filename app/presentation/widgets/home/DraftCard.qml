pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The pending draft at the top of the home screen: its page count, "Descartar" and
// "Continuar".
Rectangle {
    id: card
    objectName: "draftCard"
    property int pageCount: 0
    signal continueDraft()
    signal discardDraft()

    // A tonal card: the error-coloured "Descartar" and the filled "Continuar" stay legible on
    // it in both themes, which they are not on the primary colour itself.
    readonly property color onCard: AppTheme.colors.onPrimaryContainer

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 20
    radius: AppTheme.cardRadius
    color: AppTheme.colors.primaryContainer

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.topMargin: 12
        anchors.rightMargin: 8
        anchors.bottomMargin: 8
        spacing: 4

        RowLayout {
            spacing: 12
            Icon {
                name: "edit_note"
                size: 24
                color: card.onCard
            }
            ColumnLayout {
                spacing: 2
                Label {
                    text: "Documento em andamento"
                    font: AppTheme.titleMedium
                    color: card.onCard
                }
                Label {
                    objectName: "draftPageCount"
                    text: card.pageCount === 1 ? "1 página" : card.pageCount + " páginas"
                    font: AppTheme.bodyMedium
                    color: card.onCard
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            ActionButton {
                objectName: "discardDraftButton"
                text: "Descartar"
                destructive: true
                onClicked: card.discardDraft()
            }
            ActionButton {
                objectName: "continueDraftButton"
                text: "Continuar"
                emphasis: ButtonEmphasis.Filled
                onClicked: card.continueDraft()
            }
        }
    }
}
