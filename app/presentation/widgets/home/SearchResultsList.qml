pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The search hits in their order (name hits, then content hits): the file name, the path
// line and, for a content hit, the snippet with the match in bold. Rows are built as they
// scroll into view.
ListView {
    id: list
    objectName: "searchResultsList"
    property bool hasShare: false
    property bool hasReveal: false
    signal openRequested(var file)
    signal shareRequested(var file)
    signal revealRequested(var file)

    clip: true
    boundsBehavior: Flickable.StopAtBounds

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    delegate: ItemDelegate {
        id: row
        required property var file
        required property int index
        objectName: "searchResult" + index
        width: ListView.view.width
        readonly property bool hasSnippet: file.snippet !== undefined && file.snippet !== null
        implicitHeight: hasSnippet ? 76 : 60
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.file.name
        // Where it is filed and, for a content hit, the words found.
        Accessible.description: row.file.hitDescription ?? ""
        onClicked: list.openRequested(row.file)

        contentItem: RowLayout {
            spacing: 16
            FileKindIcon {
                isImage: !!row.file.isImage
                boxed: false
                size: 24
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "resultName"
                    Layout.fillWidth: true
                    text: row.file.name
                    font: AppTheme.bodyLarge
                    color: AppTheme.colors.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "resultPath"
                    Layout.fillWidth: true
                    text: row.file.pathLine
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "resultSnippet"
                    visible: row.hasSnippet
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    textFormat: Text.StyledText
                    text: row.hasSnippet ? list.escaped(row.file.snippetBefore) + "<b>"
                                           + list.escaped(row.file.snippetMatch) + "</b>"
                                           + list.escaped(row.file.snippetAfter) : ""
                    // Read as the words it shows, not its markup.
                    Accessible.name: row.hasSnippet ? row.file.snippetBefore + row.file.snippetMatch
                                                      + row.file.snippetAfter : ""
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            FileOptionsButton {
                tip: ""
                subject: row.file.displayName
                gap: 8
                entries: FileMenuEntries.forSearchHit(list.hasShare, list.hasReveal)
                onChosen: action => {
                    switch (action) {
                    case FileMenuEntries.Open: list.openRequested(row.file); break
                    case FileMenuEntries.Share: list.shareRequested(row.file); break
                    case FileMenuEntries.Reveal: list.revealRequested(row.file); break
                    }
                }
            }
        }
    }
}
