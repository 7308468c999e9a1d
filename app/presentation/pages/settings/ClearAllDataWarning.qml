pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// What "Limpar todos os arquivos" deletes, above its "Cancelar" and "Apagar Tudo".
ColumnLayout {
    id: warning
    objectName: "clearAllDataWarning"
    signal answered(var value)
    spacing: 0

    RowLayout {
        spacing: 8
        Icon { name: "warning"; size: 28; color: "#FB8C00" }
        Label {
            text: "Atenção"
            font: AppTheme.titleLarge
            color: AppTheme.colors.text
        }
    }
    Label {
        Layout.topMargin: 16
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Esta ação irá apagar permanentemente:"
        font.pixelSize: AppTheme.bodyMedium.pixelSize
        font.weight: Font.Bold
        color: AppTheme.colors.text
    }
    Repeater {
        model: [
            { icon: "picture_as_pdf", text: "Todos os arquivos PDF" },
            { icon: "image", text: "Todas as imagens" },
            { icon: "folder", text: "Todos os diretórios" }
        ]
        RowLayout {
            id: item
            required property var modelData
            required property int index
            Layout.topMargin: index === 0 ? 12 : 8
            spacing: 8
            Icon { name: item.modelData.icon; size: 20; color: AppTheme.colors.error }
            Label { text: item.modelData.text; font: AppTheme.bodyMedium; color: AppTheme.colors.text }
        }
    }
    Label {
        Layout.topMargin: 16
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Esta ação não pode ser desfeita!"
        font.pixelSize: AppTheme.bodyMedium.pixelSize
        font.weight: Font.Bold
        color: AppTheme.colors.error
    }
}
