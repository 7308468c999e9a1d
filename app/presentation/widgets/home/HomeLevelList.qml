import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The home browser's list of a level, under its header: the draft card and "Recentes" on the
// top level, the spinner of a pull to refresh, and the level's path. The screen gives the
// rows.
//
// Not bound to its file on purpose: Qt 6.4's views make their header and footer in a context
// of their own, and refuse components bound to their file there. So the header reads the
// list through the view it stands in.
ListView {
    id: list
    property int level: HomeProvider.Localities
    property int draftPageCount: 0
    property bool canShare: false
    property bool canReveal: false
    // A pull to refresh is under way.
    property bool refreshing: false
    signal continueDraft()
    signal discardDraft()
    signal openRequested(var file)
    signal editRequested(var file)
    signal shareRequested(var file)
    signal revealRequested(var file)
    signal deleteRequested(var file)

    header: ColumnLayout {
        id: top
        readonly property HomeLevelList view: ListView.view as HomeLevelList
        width: top.view.width
        spacing: 0
        DraftCard {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            visible: top.view.level === HomeProvider.Localities && top.view.draftPageCount > 0
            pageCount: top.view.draftPageCount
            onContinueDraft: top.view.continueDraft()
            onDiscardDraft: top.view.discardDraft()
        }
        RecentFilesSection {
            Layout.fillWidth: true
            visible: top.view.level === HomeProvider.Localities && App.homeProvider.recentFiles.count > 0
            files: App.homeProvider.recentFiles
            hasShare: top.view.canShare
            hasReveal: top.view.canReveal
            onOpenRequested: file => top.view.openRequested(file)
            onEditRequested: file => top.view.editRequested(file)
            onShareRequested: file => top.view.shareRequested(file)
            onRevealRequested: file => top.view.revealRequested(file)
            onDeleteRequested: file => top.view.deleteRequested(file)
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: top.view.refreshing
            running: visible
        }
        Label {
            objectName: "currentPath"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            text: App.homeProvider.currentPath
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.text
            elide: Text.ElideRight
        }
    }
    footer: Item { width: ListView.view.width; height: 80 }
}
