import QtQuick
import QtQuick.Controls
import Paginor

// The captured pairs, under the capture's step card and, once there are pairs, their heading.
// The screen gives the rows.
//
// Not bound to its file on purpose: Qt 6.4's views make their header in a context of their
// own, and refuse components bound to their file there. So the header reads the list through
// the view it stands in.
ListView {
    id: list
    required property C1CaptureController controller

    objectName: "c1PairList"
    clip: true
    spacing: 12
    bottomMargin: 16
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: list.controller.pairs

    header: Column {
        id: top
        readonly property C1PairList view: ListView.view as C1PairList
        width: top.view.width
        topPadding: 16
        spacing: 0
        C1StepCard {
            x: 16
            width: parent.width - 32
            controller: top.view.controller
        }
        Label {
            id: pairsHeader
            objectName: "c1PairsHeader"
            visible: top.view.controller.hasPairs
            x: 16
            topPadding: 24
            bottomPadding: 12
            text: "Fichas capturadas"
            font: AppTheme.titleMedium
            color: AppTheme.colors.text
            Accessible.ignored: true
            HeadingNode {
                objectName: "c1PairsHeaderNode"
                text: pairsHeader.text
            }
        }
    }
}
