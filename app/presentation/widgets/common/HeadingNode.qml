pragma ComponentBehavior: Bound
import QtQuick

// The heading a screen reader meets over a text. Qt 6.4's Label puts its own role back each
// time accessibility comes on, so a heading Label leaves the tree and carries this node:
//     Label { id: title; Accessible.ignored: true; HeadingNode { text: title.text } }
Item {
    required property string text

    anchors.fill: parent
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
