pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
// The controls' common base: a card takes the keyboard focus and shows its ring.
import QtQuick.Templates as T
import Paginor

// "Recentes": the newest files as a horizontal strip of cards, built as they scroll into view.
// `files` is a file list model (role `file`); edit is offered for files that are not batch
// (Piedade) files, share and reveal only when the screen can do them.
ColumnLayout {
    id: section
    objectName: "recentFilesSection"
    property var files
    property bool hasShare: false
    property bool hasReveal: false
    signal openRequested(var file)
    signal editRequested(var file)
    signal shareRequested(var file)
    signal revealRequested(var file)
    signal deleteRequested(var file)

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 24
        Layout.bottomMargin: 16
        spacing: 12
        Rectangle {
            width: 36
            height: 36
            radius: 10
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10)
            Icon {
                anchors.centerIn: parent
                name: "schedule"
                size: 20
                color: AppTheme.colors.primary
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Recentes"
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
        }
    }

    ListView {
        id: strip
        objectName: "recentFilesList"
        Layout.fillWidth: true
        Layout.preferredHeight: 140
        orientation: ListView.Horizontal
        leftMargin: 16
        rightMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // One Tab stop: the focus goes to the current card, Left and Right move it.
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: "Recentes"
        ListKeys.enabled: true
        model: section.files
        delegate: RecentCard {
            required property var file
            record: file
        }
    }
    Item { Layout.preferredHeight: 24 }

    // The name is cut to two lines on the card ("NAME" and "NAME (1)" may look the same): the
    // whole name is its tooltip and what assistive technology reads. With the keyboard focus,
    // Space or Return opens it; its options button is a Tab stop of the current card only. A
    // button, as a plain Control reads as no role under Qt 6.4 whatever is set on it.
    component RecentCard: T.AbstractButton {
        id: card
        property var record
        objectName: "recentCard"
        width: 162
        height: 140
        // The card is drawn inside the strip, with room around it for the focus ring, which the
        // strip would cut off at its edges.
        rightInset: 12
        topInset: 4
        bottomInset: 4
        Accessible.role: Accessible.Button
        Accessible.name: card.record.displayName
        Accessible.onPressAction: section.openRequested(card.record)
        ToolTip.visible: tap.containsMouse && !options.hovered
        ToolTip.text: card.record.displayName
        ToolTip.delay: 500
        focusPolicy: Qt.NoFocus
        onClicked: section.openRequested(card.record)

        // The card's shape: the focus ring follows it.
        background: Rectangle {
            radius: 16
            color: AppTheme.colors.surface
            border.width: 1
            border.color: "#E2E8F0"

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: AppTheme.colors.text
                opacity: tap.pressed ? 0.08 : 0
            }
        }
        Item {
            y: card.topInset
            width: card.width - card.rightInset
            height: card.height - card.topInset - card.bottomInset
            MouseArea {
                id: tap
                objectName: "recentCardArea"
                anchors.fill: parent
                hoverEnabled: true
                onClicked: section.openRequested(card.record)
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    FileKindIcon {
                        isImage: !!card.record.isImage
                        size: 24
                        radius: 12
                    }
                    Item { Layout.fillWidth: true }
                    FileOptionsButton {
                        id: options
                        subject: card.record.displayName
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        Layout.rightMargin: -14
                        Layout.topMargin: -8
                        padding: 0
                        focusPolicy: card.ListView.isCurrentItem ? Qt.StrongFocus : Qt.ClickFocus
                        KeyNavigation.backtab: card
                        entries: FileMenuEntries.forFile(!!card.record.isPiedade, true, false, section.hasShare,
                                                         section.hasReveal)
                        onChosen: action => {
                            switch (action) {
                            case FileMenuEntries.Open: section.openRequested(card.record); break
                            case FileMenuEntries.Edit: section.editRequested(card.record); break
                            case FileMenuEntries.Share: section.shareRequested(card.record); break
                            case FileMenuEntries.Reveal: section.revealRequested(card.record); break
                            case FileMenuEntries.Delete: section.deleteRequested(card.record); break
                            }
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: card.record.displayName
                    font.pixelSize: AppTheme.bodySmall.pixelSize
                    font.weight: Font.Medium
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    text: card.record.formattedSize
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: AppTheme.colors.secondaryText
                }
            }
        }
    }
}
