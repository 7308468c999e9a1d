pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtTest
import Paginor

// The slot makes components bound to this file, which Qt 6.4's Loader refuses, and sizes its
// item as a Loader does.
Item {
    id: root
    width: 400
    height: 300
    property string word: "palavra"
    property bool shown: true
    property bool wide: true
    property int ticks: 0
    property int heard: 0
    property bool listening: true

    Component {
        id: wordBox
        Rectangle {
            readonly property string text: root.word
            implicitWidth: 120
            implicitHeight: 30
        }
    }
    Component {
        id: listener
        Item {
            readonly property int seen: root.ticks
            onSeenChanged: root.heard += 1
        }
    }
    Component {
        id: fixedBox
        Rectangle { width: 50; height: 60 }
    }

    Component { id: plainObject; QtObject { } }
    ComponentSlot { id: filled; anchors.fill: parent; sourceComponent: wordBox }
    ComponentSlot { id: free; sourceComponent: root.wide ? wordBox : fixedBox; active: root.shown }
    ColumnLayout {
        width: 200
        ComponentSlot { id: inLayout; Layout.fillWidth: true; sourceComponent: wordBox }
    }
    ComponentSlot { id: hearing; sourceComponent: listener; active: root.listening }
    ComponentSlot { id: empty }
    SignalSpy { id: loads; target: free; signalName: "loaded" }

    TestCase {
        name: "ComponentSlot"
        when: windowShown

        function test_makesABoundComponentThatReadsItsFile() {
            compare(filled.item.text, "palavra")
            root.word = "outra"
            compare(filled.item.text, "outra")
            root.word = "palavra"
        }

        function test_sizesAsALoaderDoes_data() {
            return [
                { tag: "anchored: the item fills the slot", slot: filled, item: [400, 300], own: [400, 300] },
                { tag: "unsized: the slot takes the item's size", slot: free, item: [120, 30], own: [120, 30] },
                { tag: "in a layout: the width given, the height taken", slot: inLayout, item: [200, 30], own: [200, 30] },
            ]
        }
        function test_sizesAsALoaderDoes(data) {
            compare([data.slot.item.width, data.slot.item.height], data.item)
            compare([data.slot.width, data.slot.height], data.own)
        }

        function test_makesWhileActiveAndAnewForEachComponent() {
            loads.clear()
            const first = free.item
            root.shown = false
            compare(free.item, null)
            compare([free.width, free.height], [0, 0])
            root.shown = true
            verify(free.item !== null && free.item !== first)
            root.wide = false
            compare([free.width, free.height], [50, 60], "an item's own size is kept and followed")
            compare(loads.count, 2)
            root.wide = true
            compare(free.width, 120)
        }

        function test_aReleasedItemStopsReactingAtOnce() {
            root.heard = 0
            root.ticks += 1
            compare(root.heard, 1, "a shown item reacts")
            root.listening = false
            compare(hearing.item, null)
            root.ticks += 1
            compare(root.heard, 1, "a released item no longer reacts, before it is deleted")
            root.listening = true
            const before = root.heard
            root.ticks += 1
            compare(root.heard, before + 1, "the new item reacts, once")
        }

        function test_aComponentThatMakesNoItemLeavesTheSlotEmpty() {
            ignoreWarning(/the component makes no Item/)
            empty.sourceComponent = plainObject
            compare(empty.item, null)
            compare([empty.width, empty.height], [0, 0])
        }
    }
}
