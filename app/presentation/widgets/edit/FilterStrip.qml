pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The six page filters side by side (FilterChoices.filters), each as a small picture of the page
// under that filter; the page's filter is marked and a tap picks another. Holds no state of its own.
ColumnLayout {
    id: strip

    // null: still loading (spinners); an empty map: loading failed (icons);
    // otherwise filter name -> picture source.
    property var previews: null
    // The ImageFilter value marked as chosen.
    property int selected: FilterChoices.original
    property bool applyToAll: false
    // function(bool) called when the box changes; null hides the box.
    property var applyToAllAction: null

    // The ImageFilter value tapped.
    signal select(int filter)

    readonly property var filters: FilterChoices.filters

    spacing: 4

    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: row.implicitHeight
        contentWidth: row.implicitWidth
        contentHeight: row.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            spacing: 8
            leftPadding: 12
            rightPadding: 12

            Repeater {
                id: filterButtons
                model: strip.filters

                AbstractButton {
                    id: item
                    required property var modelData
                    required property int index
                    readonly property bool isSelected: strip.selected === modelData.filter
                    readonly property string pictureSource: strip.previews && strip.previews[modelData.name]
                                                            ? strip.previews[modelData.name] : ""

                    objectName: "filter-" + modelData.name
                    // As wide as the picture, or as its label in bold, with room in its fill,
                    // when that is wider: a label stays whole on its line ("Sem sombra") and the
                    // strip does not move when the mark goes to another filter.
                    width: Math.max(72, Math.ceil(labelWidth.advanceWidth) + 16)
                    implicitHeight: contentItem.implicitHeight
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    onClicked: strip.select(modelData.filter)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    // The arrows go from filter to filter, as in a group of radio buttons; Space
                    // or Return chooses. The editor's page turn stays with the page.
                    Keys.onPressed: (event) => {
                        const to = ListKeys.stripTarget(event.key, index, strip.filters.map(() => true))
                        if (to < 0)
                            return
                        event.accepted = true
                        filterButtons.itemAt(to).forceActiveFocus(Qt.TabFocusReason)
                    }

                    // The page's filter is the chosen one of the group: a radio button that says
                    // so (QuickItemAccessible reads the role); the strip moves `selected`.
                    checkable: false
                    checked: isSelected
                    readonly property int accessibleRole: Accessible.RadioButton
                    Accessible.checked: isSelected
                    Accessible.name: "Filtro " + modelData.label
                    Accessible.onPressAction: if (enabled) clicked()

                    contentItem: FilterFace {
                        choice: item.modelData
                        selected: item.isSelected
                        pictureSource: item.pictureSource
                        labelWidth: item.width
                        previews: strip.previews
                        opacity: item.enabled ? 1 : 0.5
                    }
                    TextMetrics {
                        id: labelWidth
                        text: item.modelData.label
                        font.pixelSize: AppTheme.labelLarge.pixelSize
                        font.bold: true
                    }
                }
            }
        }
    }

    CheckBox {
        id: box
        objectName: "applyToAllBox"
        Layout.leftMargin: 4
        visible: typeof strip.applyToAllAction === "function"
        checked: strip.applyToAll
        text: "Aplicar a todas as páginas"
        font.capitalization: Font.MixedCase
        onToggled: {
            // A callback: QML has no property type for a function, so it is held, and called, as a value.
            const action = strip.applyToAllAction
            action(checked === true)
        }
        Connections {
            target: strip
            function onApplyToAllChanged() { box.checked = strip.applyToAll }
        }
    }

    // The picture and the label of one filter, as its button shows them. The chosen one is
    // filled (a thick frame, its label on the primary colour); the keyboard focus shows as the
    // window's focus ring around the button, so the two never look alike.
    component FilterFace: Column {
        id: face
        // One of FilterChoices.filters.
        required property var choice
        required property bool selected
        required property string pictureSource
        required property real labelWidth
        // As the strip has them.
        required property var previews
        spacing: 4

        Rectangle {
            id: frame
            objectName: "filter-frame-" + face.choice.name
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 88
            radius: 10
            color: AppTheme.colors.surface
            border.width: face.selected ? 3 : 1
            border.color: face.selected ? AppTheme.colors.primary : AppTheme.colors.border
            clip: true

            FittedPageImage {
                id: picture
                objectName: "filterPicture"
                anchors.fill: parent
                anchors.margins: frame.border.width
                visible: face.pictureSource !== "" && status !== Image.Error
                source: face.pictureSource
                fillMode: Image.PreserveAspectCrop
                gaplessPlayback: true
            }
            BusyIndicator {
                objectName: "filterSpinner"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: face.previews === null || face.previews === undefined
                running: visible
                Material.accent: AppTheme.colors.primary
            }
            Icon {
                objectName: "filterIcon"
                anchors.centerIn: parent
                visible: face.previews !== null && face.previews !== undefined
                         && (face.pictureSource === "" || picture.status === Image.Error)
                name: face.choice.icon
                size: 28
                color: AppTheme.colors.secondaryText
            }
        }
        Label {
            objectName: "filterLabel"
            Accessible.ignored: true
            width: face.labelWidth
            text: face.choice.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            topPadding: 2
            bottomPadding: 2
            font.pixelSize: AppTheme.labelLarge.pixelSize
            font.bold: face.selected
            color: face.selected ? AppTheme.colors.onPrimary : AppTheme.colors.text
            background: Rectangle {
                objectName: "filterLabelFill"
                radius: height / 2
                color: face.selected ? AppTheme.colors.primary : "transparent"
            }
        }
    }
}
