pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A screen's title bar: the back button, the title and the screen's own actions, with a
// divider below. The screen it heads sets it up through `Screen.bar`.
ToolBar {
    id: bar
    property string title
    property bool hasBack: true
    property bool backEnabled: true
    property string backIcon: "arrow_back"
    // The back button's accessible name and tooltip.
    property string backText: "Voltar"
    property bool backTip: true
    property int tipDelay: 0
    property string backName: "backButton"
    // A title of the screen's own (two lines, say) in place of the plain one.
    property Component titleContent: null
    property string titleName: "barTitle"
    // The theme centres app-bar titles: on the whole bar while the title fits
    // between the back button and the actions, else as near the middle as it fits. A screen
    // whose own Part puts its title at the start turns this off.
    property bool titleCentered: true
    // Room before a title at the start, after the back button or from the bar's edge.
    property real titleInset: hasBack || titleCentered ? 0 : 16
    property bool divider: true
    property color color: AppTheme.colors.surface
    property color textColor: AppTheme.colors.text
    property int elevation: 0
    default property alias actions: trailing.data
    signal backClicked()

    Material.background: color
    Material.elevation: elevation
    implicitHeight: 56
    // The bar asks no width of its screen: a screen first laid out as narrow as its bar's
    // title and buttons keeps wrapped lines' heights it no longer needs.
    contentWidth: 0
    spacing: 0

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: bar.spacing
        IconButton {
            objectName: bar.backName
            visible: bar.hasBack
            enabled: bar.backEnabled
            iconName: bar.backIcon
            iconColor: bar.textColor
            tip: bar.backText
            ToolTip.visible: hovered && bar.backTip
            ToolTip.delay: bar.tipDelay
            onClicked: bar.backClicked()
        }
        Item {
            id: titleSlot
            visible: bar.titleContent === null
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: bar.titleInset
            implicitHeight: titleLabel.implicitHeight
            // Where the slot starts on the bar: the title's middle is the bar's middle.
            readonly property real barX: bar.leftPadding + row.x + x
            Label {
                id: titleLabel
                objectName: bar.titleName
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width)
                x: bar.titleCentered
                   ? Math.max(0, Math.min(parent.width - width, (bar.width - width) / 2 - titleSlot.barX))
                   : 0
                text: bar.title
                elide: Text.ElideRight
                font: AppTheme.titleLarge
                color: bar.textColor
                Accessible.ignored: true
                HeadingNode { text: titleLabel.text }
            }
        }
        ComponentSlot {
            Layout.fillWidth: true
            Layout.leftMargin: bar.titleInset
            active: bar.titleContent !== null
            visible: active
            sourceComponent: bar.titleContent
        }
        RowLayout {
            id: trailing
            visible: children.length > 0
            spacing: bar.spacing
        }
    }
    Rectangle {
        // On the bar itself, so a padded bar's divider still spans it.
        parent: bar
        visible: bar.divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.colors.border
    }
}
