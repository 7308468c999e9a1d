pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// The six filters for the selected pages, previewed on the first of them; a tap answers the
// filter's ImageFilter value.
ColumnLayout {
    id: sheet
    objectName: "batchFilterSheet"
    // The BatchFilterSheetState; gone once the sheet has answered.
    property BatchFilterSheetState state
    signal answered(var value)

    implicitWidth: 480
    spacing: 8

    FilterStrip {
        objectName: "batchFilterStrip"
        Layout.fillWidth: true
        previews: sheet.state ? (sheet.state.previews === undefined ? null : sheet.state.previews) : null
        selected: sheet.state ? sheet.state.currentFilter : FilterChoices.original
        applyToAllAction: null
        onSelect: filter => sheet.answered(filter)
    }
}
