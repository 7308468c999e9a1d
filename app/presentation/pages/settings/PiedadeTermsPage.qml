pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Termo da Piedade": the terms of the batch mode. To switch the mode on, the text must be
// scrolled to its end before "Li e aceito"; read only, "Fechar" alone.
Screen {
    id: page
    objectName: "piedadeTermsPage"
    property bool readOnly: false
    required property PiedadeTermsPageState controller
    Binding { target: page.controller; property: "readOnly"; value: page.readOnly }

    background: Rectangle { color: AppTheme.colors.background }

    // The arrows, Page Up, Page Down, Home and End scroll the text, wherever the focus is on
    // the screen: the end can be reached without a mouse wheel.
    Keys.onPressed: (event) => event.accepted = ScrollKeys.scroll(text, event.key, event.modifiers)

    function checkReadToEnd() {
        controller.checkReadToEnd(text.contentHeight, text.height, text.contentY,
                                  text.topMargin, text.bottomMargin)
    }

    backAction: () => controller.back()
    // Read with the screen, which keeps the focus for the text to scroll: it must be read to
    // its end before "Li e aceito" (as a summary it would be said twice, with the screen and
    // as an announcement).
    Accessible.description: page.controller.showsHint ? hint.text : ""
    bar.title: "Termo da Piedade"
    bar.backName: "piedadeTermsBack"
    bar.tipDelay: 500
    bar.implicitHeight: 48
    bar.elevation: 4
    bar.spacing: 4
    bar.divider: false

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: text
            objectName: "piedadeTermsText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 16
            bottomMargin: 24
            leftMargin: 24
            rightMargin: 24
            contentWidth: width - leftMargin - rightMargin
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            focus: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            onContentYChanged: page.checkReadToEnd()
            onHeightChanged: page.checkReadToEnd()
            onContentHeightChanged: page.checkReadToEnd()

            ColumnLayout {
                id: column
                width: text.contentWidth
                spacing: 0

                Label {
                    objectName: "piedadeTermsHeading"
                    Layout.fillWidth: true
                    text: page.controller.heading
                    font.pixelSize: AppTheme.headlineSmall.pixelSize
                    font.bold: true
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: page.controller.version
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.secondaryText
                }
                Repeater {
                    model: page.controller.sections
                    ColumnLayout {
                        id: termsSection
                        required property var modelData
                        required property int index
                        objectName: "piedadeTermsSection" + index
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        spacing: 8
                        Label {
                            objectName: "sectionTitle"
                            Layout.fillWidth: true
                            text: termsSection.modelData.title
                            font.pixelSize: AppTheme.titleMedium.pixelSize
                            font.bold: true
                            color: AppTheme.colors.text
                            wrapMode: Text.Wrap
                        }
                        Label {
                            Layout.fillWidth: true
                            text: termsSection.modelData.text
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            lineHeight: 1.5
                            color: AppTheme.colors.text
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            spacing: 8

            Label {
                id: hint
                objectName: "piedadeTermsHint"
                Layout.fillWidth: true
                visible: page.controller.showsHint
                text: "Role o texto até o fim para aceitar."
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.colors.secondaryText
            }

            ActionButton {
                objectName: "piedadeTermsClose"
                visible: page.readOnly
                Layout.fillWidth: true
                Layout.minimumHeight: 48
                emphasis: ButtonEmphasis.Filled
                text: "Fechar"
                onClicked: page.controller.decline()
            }

            RowLayout {
                visible: !page.readOnly
                Layout.fillWidth: true
                spacing: 12
                ActionButton {
                    objectName: "piedadeTermsCancel"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 48
                    emphasis: ButtonEmphasis.Outlined
                    text: "Cancelar"
                    onClicked: page.controller.decline()
                }
                ActionButton {
                    objectName: "piedadeTermsAccept"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 48
                    emphasis: ButtonEmphasis.Filled
                    text: "Li e aceito"
                    enabled: page.controller.canAccept
                    onClicked: page.controller.accept()
                }
            }
        }
    }

    // "Li e aceito" waits for the text to be read to its end; its coming is spoken.
    readonly property bool acceptable: !page.controller.readOnly && page.controller.canAccept
    onAcceptableChanged: if (acceptable) Announcer.announce("Li e aceito disponível")

    // After the first frame: a text that fits counts as read at once.
    // Qt 6.4's lint takes Qt.callLater for a property and warns; it is Qt's own function.
    Component.onCompleted: Qt.callLater(page.checkReadToEnd) // qmllint disable type
}
