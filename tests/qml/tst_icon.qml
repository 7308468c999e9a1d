import QtQuick
import QtTest
import Paginor

// Icons come from the icon font by name and draw one glyph each.
Item {
    id: root
    width: 200
    height: 100

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    Icon {
        id: named
        name: "delete"
        size: 48
        color: "black"
    }

    TestCase {
        name: "Icon"
        when: windowShown

        function darkPixels(item) {
            const image = grabImage(item)
            let dark = 0
            for (let x = 0; x < item.width; x += 2) {
                for (let y = 0; y < item.height; y += 2) {
                    const c = image.pixel(x, y)
                    if (c.a > 0.5 && c.r < 0.5)
                        ++dark
                }
            }
            return dark
        }

        function test_namedIconDrawsOneGlyph() {
            verify(IconFont.available)
            verify(IconFont.hasIcon("delete"))
            verify(IconFont.hasIcon("photo_camera"))
            verify(!IconFont.hasIcon("no_such_icon_name"))
            // One square glyph, not the six letters of its name.
            verify(named.implicitWidth <= named.size * 1.25, "width " + named.implicitWidth)
            verify(darkPixels(named) > 40)
        }
    }
}
