pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// One numbered section of the terms or the privacy policy: icon and heading, the body, the
// bullet items and an optional closing paragraph.
ColumnLayout {
    id: section
    property string iconName
    property string heading
    property string body
    property var bullets: []
    property string footer
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle {
            width: 36
            height: 36
            radius: 8
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
            Icon { anchors.centerIn: parent; name: section.iconName; size: 20; color: AppTheme.colors.primary }
        }
        Label {
            objectName: "sectionHeading"
            Layout.fillWidth: true
            text: section.heading
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
        }
    }
    Label {
        Layout.fillWidth: true
        visible: section.body !== ""
        text: section.body
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.colors.text
        lineHeight: 1.2
    }
    Repeater {
        model: section.bullets
        RowLayout {
            id: bullet
            required property string modelData
            Layout.fillWidth: true
            Layout.leftMargin: 8
            spacing: 0
            Label {
                Layout.alignment: Qt.AlignTop
                text: "• "
                font.pixelSize: AppTheme.bodyMedium.pixelSize
                font.weight: Font.Bold
                color: AppTheme.colors.primary
            }
            Label {
                objectName: "sectionBullet"
                Layout.fillWidth: true
                text: bullet.modelData
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.colors.text
            }
        }
    }
    Label {
        objectName: "sectionFooter"
        Layout.fillWidth: true
        visible: section.footer !== ""
        text: section.footer
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.colors.text
        lineHeight: 1.2
    }
}
