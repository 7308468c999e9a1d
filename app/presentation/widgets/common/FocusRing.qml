pragma ComponentBehavior: Bound
import QtQuick
// The controls' common base: the style's own Control is not every control's base.
import QtQuick.Templates as T
import Paginor

// The ring around the control that has the keyboard focus, on every screen and dialog: the
// frame makes one for its window, and the ring moves into the focused control so that it
// follows its place and size. Only a focus reached from the keyboard shows it (the control's
// visualFocus); a click leaves none. The primary colour reads on the light and dark themes and
// on the black editing screens; the gap keeps it apart from a filled button.
Rectangle {
    id: ring
    objectName: "focusRing"
    // The window whose focus it shows (the frame, or a test's view).
    required property QtObject window
    readonly property real gap: 2

    readonly property Item target: {
        const item = ring.window ? ring.window.activeFocusItem : null
        return item && item.visualFocus === true ? item : null
    }
    // The control's drawn shape: inside its insets where it has them (a Material button's
    // background leaves room around it for the touch target). An item drawn as a rectangle of
    // its own (a page tile's card) is its own shape.
    readonly property T.Control control: ring.target as T.Control
    readonly property real insetLeft: ring.control ? ring.control.leftInset : 0
    readonly property real insetTop: ring.control ? ring.control.topInset : 0
    readonly property real insetRight: ring.control ? ring.control.rightInset : 0
    readonly property real insetBottom: ring.control ? ring.control.bottomInset : 0
    readonly property Rectangle shape: ring.control ? ring.control.background as Rectangle : ring.target as Rectangle
    readonly property real shapeRadius: ring.shape ? ring.shape.radius : 4
    // Its border, read without giving a rectangle one (which would draw a list row black).
    ShapeBorder {
        id: outline
        shape: ring.shape
    }

    // A control drawn edge to edge whose own outline or fill is of the ring's colour (an
    // outlined or a filled button) would hide a ring laid along its bounds: there the ring goes
    // inside the shape, a gap from its edge, in a colour that stands out on its fill.
    readonly property color fill: shape ? shape.color : "transparent"
    readonly property bool filled: fill.a > 0.5
    readonly property bool hidden: spread === 0 && shape !== null
        && ((outline.width > 0 && AppTheme.contrastRatio(outline.color, AppTheme.colors.primary) < 3)
            || (filled && AppTheme.contrastRatio(fill, AppTheme.colors.primary) < 3))
    readonly property real shift: hidden ? -(gap + outline.width) : spread
    readonly property color tone: !hidden || !filled || AppTheme.contrastRatio(fill, AppTheme.colors.primary) >= 3
        ? AppTheme.colors.primary
        : AppTheme.contrastRatio(fill, AppTheme.colors.onPrimary) >= AppTheme.contrastRatio(fill, AppTheme.colors.text)
          ? AppTheme.colors.onPrimary : AppTheme.colors.text

    parent: target
    visible: target !== null
    z: 10000
    // Outside the drawn shape when the insets leave room for it; a control drawn edge to edge
    // (a tool button at the window's side) gets it along its own bounds, so nothing cuts it off.
    readonly property real spread: insetLeft + insetTop + insetRight + insetBottom > 0 ? gap + border.width : 0

    x: insetLeft - shift
    y: insetTop - shift
    width: target ? target.width - insetLeft - insetRight + 2 * shift : 0
    height: target ? target.height - insetTop - insetBottom + 2 * shift : 0
    radius: Math.max(0, shapeRadius + shift)
    color: "transparent"
    border.width: 2
    border.color: ring.tone
    antialiasing: true
}
