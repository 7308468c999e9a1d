pragma ComponentBehavior: Bound
import QtQuick
// Qualified: the kit's own Screen type would hide the display's.
import QtQuick.Window as Display
import Paginor

// A page image decoded at the size it is shown at (times the pixel density and
// `decodeScale`), never at full resolution unless its box is unknown.
Item {
    id: fitted
    property url source
    property real decodeScale: 1
    property int fillMode: Image.PreserveAspectFit
    // Keep showing the previous image while a new one decodes.
    property bool gaplessPlayback: false
    readonly property size decodeSize: sizing.kept
    readonly property alias status: current.status

    // The decode size of its box, kept from the last box that had one: a box emptied on its way
    // out (a delegate its list lets go, a screen taken down) would ask for the picture again at
    // full size, and it may be gone from its provider by then.
    QtObject {
        id: sizing
        readonly property size box: PageImageSizing.decodeSize(fitted.width, fitted.height, Display.Screen.width,
                                                               Display.Screen.height,
                                                               Display.Screen.devicePixelRatio,
                                                               fitted.decodeScale)
        property size kept: box
        onBoxChanged: if (box.width > 0) kept = box
    }

    // The last picture shown, for the gap while the next decodes. Set once it was shown, not
    // bound: a picture served for a while (a comparison, a page's render) may be gone from its
    // provider by now, and a binding would ask for it again when the sizes change.
    Image {
        id: previous
        anchors.fill: parent
        visible: fitted.gaplessPlayback && current.status !== Image.Ready
        fillMode: fitted.fillMode
        asynchronous: true
    }
    Image {
        id: current
        objectName: "fittedImage"
        anchors.fill: parent
        fillMode: fitted.fillMode
        asynchronous: true
        source: fitted.source
        sourceSize: fitted.decodeSize.width > 0 ? fitted.decodeSize : undefined
        onStatusChanged: {
            if (status !== Image.Ready || !fitted.gaplessPlayback)
                return
            // Emptied first: a new size alone would load the old picture again.
            previous.source = ""
            previous.sourceSize = sourceSize
            previous.source = source
        }
        onSourceChanged: if (String(source) === "") previous.source = ""
    }
}
