pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
// A control, for the keyboard focus and its ring; the style adds nothing to a bare one.
import QtQuick.Templates as T
import Paginor

// Wraps the zoomable page: while a press is held on it, or Space while it (or the editor
// around it) has the keyboard focus, the page without its filter and adjustments is shown
// under the caption "Original"; taps, drags and pinches still reach the page underneath.
T.Control {
    id: view

    property string pageId
    // The page's number in the document, which names it ("Página 2").
    property int pageNumber: 0
    // What the comparison picture depends on (photo, rotation, crop), compared by value.
    property var compareKey
    property bool showHint: false
    // function() answering the picture's encoded bytes or null (directly or by a promise).
    property var loadOriginal: null
    // Where the comparison picture is served from (a PageImageProvider).
    property QtObject pageImages: null
    property alias holdInterval: holdArea.holdInterval
    // Whether Tab stops here (the shown page of a pager, not the pages beside it).
    property bool tabStop: true
    readonly property CompareHoldViewState state: holdState

    // Space held: the comparison as long as the key is down. Auto-repeated presses and
    // releases are the same hold.
    property bool keyHeld: false
    function holdKey(event, down) {
        if (event.key !== Qt.Key_Space || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        event.accepted = true
        if (event.isAutoRepeat || down === keyHeld)
            return
        keyHeld = down
        if (down)
            holdState.start()
        else
            holdState.end()
    }
    // Kept while focused: the focus moves on to the next page first.
    focusPolicy: tabStop || activeFocus ? Qt.TabFocus : Qt.NoFocus
    Keys.onPressed: (event) => view.holdKey(event, true)
    Keys.onReleased: (event) => view.holdKey(event, false)
    onActiveFocusChanged: if (!activeFocus && keyHeld) holdState.end()
    Accessible.role: Accessible.Graphic
    Accessible.name: pageNumber > 0 ? "Página " + pageNumber : "Página"
    Accessible.description: hint.text

    // At the start of every press.
    signal hold()

    default property alias content: holdArea.data

    CompareHoldViewState {
        id: holdState
        pageId: view.pageId
        compareKey: view.compareKey
        showHint: view.showHint
        loadOriginal: view.loadOriginal
        pageImages: view.pageImages
        announcer: Announcer
        onHeld: view.hold()
    }

    HoldGestureArea {
        id: holdArea
        objectName: "compareHoldArea"
        anchors.fill: parent
        onHoldStarted: holdState.start()
        onHoldEnded: holdState.end()
    }

    // The comparison picture, decoded as soon as it is loaded; it covers the edited page (on
    // black, under the caption "Original") only once it can be drawn.
    Rectangle {
        objectName: "compareCover"
        anchors.fill: parent
        visible: holdState.showCover
        color: "black"

        FittedPageImage {
            id: original
            objectName: "compare-original"
            anchors.fill: parent
            visible: holdState.showPicture
            decodeScale: 1
            source: holdState.imageSource
        }
    }
    Binding {
        target: holdState
        property: "pictureReady"
        value: original.status === Image.Ready
    }

    BusyIndicator {
        objectName: "compareSpinner"
        anchors.centerIn: parent
        visible: holdState.showSpinner
        running: visible
        Material.accent: AppTheme.colors.busyOverPage
    }

    component Badge: Rectangle {
        id: badge
        property alias text: caption.text
        property bool small: false
        readonly property real padding: small ? 20 : 28
        // A narrow page wraps the text rather than cut it.
        width: Math.min(caption.implicitWidth, Math.max(0, view.width - 32 - padding)) + padding
        height: caption.height + (small ? 10 : 12)
        radius: height / 2
        // Dark enough that white reads at 4.5:1 over a white page showing through; the hint is
        // lighter than the caption by its size and weight.
        color: Qt.rgba(0, 0, 0, 0.6)
        Label {
            id: caption
            anchors.centerIn: parent
            width: badge.width - badge.padding
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: badge.small ? AppTheme.bodySmall.pixelSize : AppTheme.titleSmall.pixelSize
            font.weight: badge.small ? Font.Normal : Font.DemiBold
        }
    }

    Badge {
        objectName: "compareCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 16
        visible: holdState.showCaption
        text: "Original"
    }

    Badge {
        id: hint
        objectName: "compareHint"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        visible: holdState.showHintBadge
        small: true
        text: "Segure a imagem ou a tecla Espaço para comparar com o original"
    }

    Component.onDestruction: holdState.close()
}
