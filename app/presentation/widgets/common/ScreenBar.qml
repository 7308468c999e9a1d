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
    // A centred title keeps the back button's room while the button is hidden.
    property bool titleCentered: false
    // Room before the title, after the back button or from the bar's edge (a centred title
    // has the back button's room instead).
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
            Layout.preferredWidth: 48
            visible: bar.titleCentered && !bar.hasBack
        }
        Label {
            objectName: bar.titleName
            visible: bar.titleContent === null
            Layout.fillWidth: true
            Layout.leftMargin: bar.titleInset
            text: bar.title
            horizontalAlignment: bar.titleCentered ? Text.AlignHCenter : Text.AlignLeft
            elide: Text.ElideRight
            font: AppTheme.titleLarge
            color: bar.textColor
            Accessible.role: Accessible.Heading
        }
        Loader {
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
