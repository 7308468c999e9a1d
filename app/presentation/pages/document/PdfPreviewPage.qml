pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "PDF Gerado": the files a generation just wrote, with their sizes, and the ways on: open,
// share or reveal them, go on editing the document, or finish it. No way back: the page grid
// it replaced is reached through "Continuar editando".
Screen {
    id: page
    objectName: "pdfPreviewPage"
    required property string pdfPath

    required property PdfPreviewController controller
    readonly property PdfPreviewController preview: controller
    Binding { target: page.controller; property: "pdfPath"; value: page.pdfPath }

    background: Rectangle { color: AppTheme.colors.background }

    // No back button: only the screen's own buttons lead on. Escape takes the way that leads
    // back, to the page grid with the document still open, and never closes the document.
    bar.hasBack: false
    bar.title: "PDF Gerado"
    bar.titleName: "previewTitle"
    summary: page.preview.headline
    // The file cards are made again once their sizes are read: the focus starts on a button
    // that stays.
    firstFocus: finishButton
    backAction: () => page.preview.continueEditing()

    // A button of the screen's column: its icon before its text.
    component ColumnButton: ActionButton {
        id: button
        property string iconName
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Math.min(column.width, 360)
        readonly property color labelTone: emphasis === ButtonEmphasis.Filled ? AppTheme.colors.onPrimary : toneColor
        Accessible.name: text
        // The icon and the text, centred in the button.
        contentItem: RowLayout {
            spacing: 0
            Item { Layout.fillWidth: true }
            Icon {
                name: button.iconName
                size: 18
                color: button.labelTone
            }
            Label {
                Layout.leftMargin: 8
                text: button.text
                font: button.font
                color: button.labelTone
            }
            Item { Layout.fillWidth: true }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: column
            x: (scroll.availableWidth - width) / 2
            width: Math.min(scroll.availableWidth - 48, 560)
            spacing: 12

            Item { Layout.preferredHeight: 16 }
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "check_circle"
                size: 72
                color: "#2E7D32"
            }
            Label {
                objectName: "previewHeadline"
                Layout.fillWidth: true
                text: page.preview.headline
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.headlineSmall
                color: AppTheme.colors.text
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "previewSplitNote"
                Layout.fillWidth: true
                visible: page.preview.isSplit
                text: "O documento foi dividido por exceder 9.9MB"
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.bodySmall
                color: "#EA580C"
                wrapMode: Text.Wrap
            }
            Item { Layout.preferredHeight: 4 }

            Repeater {
                objectName: "previewFiles"
                model: page.preview.files
                ItemDelegate {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "fileCard" + index
                    Layout.fillWidth: true
                    padding: 12
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.name
                    onClicked: page.preview.openFile(index)
                    background: Rectangle {
                        radius: AppTheme.cardRadius
                        color: card.down ? AppTheme.colors.chipSelected : AppTheme.colors.surface
                        border.width: 1
                        border.color: AppTheme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 48
                            height: 48
                            radius: 10
                            color: Qt.rgba(0.827, 0.184, 0.184, 0.12)
                            Icon {
                                anchors.centerIn: parent
                                name: "picture_as_pdf"
                                size: 28
                                color: "#D32F2F"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "fileName"
                                Layout.fillWidth: true
                                text: card.modelData.name
                                font.pixelSize: AppTheme.bodyLarge.pixelSize
                                font.weight: Font.DemiBold
                                color: AppTheme.colors.text
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "fileDetail"
                                Layout.fillWidth: true
                                text: card.modelData.detail
                                font: AppTheme.bodyMedium
                                color: AppTheme.colors.secondaryText
                            }
                            Label {
                                Layout.fillWidth: true
                                text: "Toque para abrir"
                                font: AppTheme.bodySmall
                                color: AppTheme.colors.primary
                            }
                        }
                        IconButton {
                            objectName: "fileShare"
                            visible: page.preview.canShare
                            iconName: "share"
                            tip: "Compartilhar"
                            onClicked: page.preview.shareFile(card.index, page.width, page.height)
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 8 }
            ColumnButton {
                objectName: "shareButton"
                visible: page.preview.canShare
                emphasis: ButtonEmphasis.Filled
                iconName: "share"
                text: page.preview.shareLabel
                onClicked: page.preview.shareAll(page.width, page.height)
            }
            ColumnButton {
                objectName: "revealButton"
                visible: page.preview.canReveal
                emphasis: ButtonEmphasis.Outlined
                iconName: "folder_open"
                text: "Mostrar na pasta"
                onClicked: page.preview.reveal()
            }
            ColumnButton {
                objectName: "continueButton"
                emphasis: ButtonEmphasis.Outlined
                iconName: "edit"
                text: "Continuar editando"
                onClicked: page.preview.continueEditing()
            }
            ColumnButton {
                id: finishButton
                objectName: "finishButton"
                emphasis: ButtonEmphasis.Text
                iconName: "check"
                text: "Concluir"
                onClicked: page.preview.finish()
            }
            Item { Layout.preferredHeight: 24 }
        }
    }
}
