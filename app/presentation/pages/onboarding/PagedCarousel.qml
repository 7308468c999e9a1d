pragma ComponentBehavior: Bound
import QtQuick

// Full-width pages side by side: swiped by hand, or moved by `moveTo` over the given time
// with an ease-in-out curve. `currentPage` follows every page change.
ListView {
    id: carousel
    property int currentPage: 0
    readonly property bool animating: moveAnimation.running

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    boundsBehavior: Flickable.StopAtBounds
    highlightRangeMode: ListView.NoHighlightRange
    clip: true
    interactive: !moveAnimation.running
    cacheBuffer: 0

    function moveTo(index, duration) {
        const target = Math.max(0, Math.min(count - 1, index))
        moveAnimation.stop()
        moveAnimation.from = contentX
        moveAnimation.to = originX + target * width
        moveAnimation.duration = duration
        moveAnimation.target = carousel
        moveAnimation.targetPage = target
        moveAnimation.start()
    }

    onMovementEnded: {
        if (width > 0)
            currentPage = Math.round((contentX - originX) / width)
    }
    onWidthChanged: if (!moveAnimation.running) contentX = originX + currentPage * width

    NumberAnimation {
        id: moveAnimation
        property int targetPage: 0
        property: "contentX"
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        onFinished: carousel.currentPage = targetPage
    }
}
