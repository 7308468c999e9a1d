pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The batch actions on the selected pages, at the bottom of the page grid in selection mode.
// "Dividir em 2" is there only when a split action is given. Disabled tiles do nothing.
ToolBar {
    id: toolbar

    property var rotateAction: null
    property var filterAction: null
    property var splitAction: null
    property var extractAction: null
    property var deleteAction: null
    property bool actionsEnabled: true

    function usable(fn) { return toolbar.actionsEnabled && fn ? fn : null }

    objectName: "selectionToolbar"
    implicitHeight: 72
    Material.background: AppTheme.colors.surface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        SelectionAction {
            objectName: "rotateAction"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "rotate_right"
            label: "Girar"
            tooltip: "Girar as páginas selecionadas"
            run: toolbar.usable(toolbar.rotateAction)
        }
        SelectionAction {
            objectName: "filterAction"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "auto_fix_high"
            label: "Filtro"
            tooltip: "Aplicar um filtro às páginas selecionadas"
            run: toolbar.usable(toolbar.filterAction)
        }
        SelectionAction {
            objectName: "splitAction"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            visible: toolbar.splitAction !== null
            iconName: "vertical_split"
            label: "Dividir em 2"
            tooltip: "Dividir as páginas selecionadas em 2 (livro)"
            run: toolbar.usable(toolbar.splitAction)
        }
        SelectionAction {
            objectName: "extractAction"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "picture_as_pdf"
            label: "Extrair"
            tooltip: "Extrair as páginas selecionadas para um novo PDF"
            run: toolbar.usable(toolbar.extractAction)
        }
        SelectionAction {
            objectName: "deleteAction"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "delete_outline"
            label: "Excluir"
            tooltip: "Excluir as páginas selecionadas"
            tint: AppTheme.colors.error
            run: toolbar.usable(toolbar.deleteAction)
        }
    }
}
