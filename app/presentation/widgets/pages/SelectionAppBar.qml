pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The page grid's app bar while pages are selected: leave the selection, the number of
// selected pages, select all, and the field where a selection is typed as page ranges.
ToolBar {
    id: bar

    required property PageSelectionController selection
    // The ids of the document's pages, in document order.
    required property var pageIds

    // Sorted positions of the selected pages among the current ones.
    readonly property var positions: {
        bar.selection.selectedIds
        // A plain array: a list kept in a var property loses its length on Qt 6.4.
        const found = bar.selection.indicesIn(bar.pageIds)
        const positions = []
        for (let i = 0; i < found.length; ++i)
            positions.push(found[i])
        return positions
    }
    readonly property string title: positions.length === 1 ? "1 selecionada"
                                                           : positions.length + " selecionadas"

    Material.background: AppTheme.colors.surface
    Material.foreground: AppTheme.colors.text
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            spacing: 4

            IconButton {
                objectName: "leaveSelection"
                iconName: "close"
                tip: "Sair da seleção"
                ToolTip.delay: 500
                onClicked: bar.selection.clear()
            }
            // Between two buttons of one size: centred here is centred on the bar, as the
            // other screens' titles are.
            Label {
                objectName: "selectionTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: bar.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.titleLarge
                color: AppTheme.colors.text
            }
            IconButton {
                objectName: "selectAll"
                iconName: "select_all"
                tip: "Selecionar tudo"
                ToolTip.delay: 500
                onClicked: bar.selection.selectOnly(bar.pageIds)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 88

            PageRangeField {
                objectName: "pageRangeField"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 32
                pageCount: bar.pageIds.length
                selected: bar.positions
                // Positions are mapped through the ids the bar was given.
                onSelect: (chosen) => {
                    const ids = bar.pageIds
                    bar.selection.selectOnly(chosen.map((p) => ids[p]))
                }
            }
        }
    }
}
