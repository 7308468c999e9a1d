pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Novo Documento" / "Editar Documento": what the document is before its pages exist. The
// answers, the checks on submit and where the form leads are the controller's; this draws
// the fields over them.
Screen {
    id: page
    objectName: "documentFormPage"

    // The form of the PDF being corrected (its JSON record), or null for a new document.
    required property var formData
    // A stored draft is settled on submit of a new document.
    required property bool deferDraftConflict

    required property DocumentFormController controller
    readonly property bool batchMode: page.controller.locationType === LocationTypes.Piedade

    // Set once the controller has its first answers: the location selector reads its
    // segment only when it is made.
    property bool started: false

    Binding { target: page.controller; property: "formData"; value: page.formData }
    Binding { target: page.controller; property: "deferDraftConflict"; value: page.deferDraftConflict }
    Component.onCompleted: {
        page.controller.start()
        page.started = true
    }

    UiErrorListener {
        listenable: App.documentProvider
    }

    // Shows every failing field's message, then hands over to the controller, which checks
    // the same rules before anything is stored.
    function submit() {
        const shown = page.batchMode ? [locationSlot.item, piedadeTypeSlot.item]
                                     : [locationSlot.item, departmentSelector, followingSlot.item]
        for (const field of shown) {
            if (field && field.validate)
                field.validate()
        }
        page.controller.submit()
        page.showFirstError()
    }
    // A refused submit takes the focus to the first field in error, whose description is its
    // error; one that has the focus already says it again.
    function showFirstError() {
        const failed = page.controlWhere(item => item.visible && item.Accessible.description !== "")
        if (!failed)
            return
        if (failed.activeFocus)
            Announcer.announce(failed.Accessible.description)
        else
            failed.forceActiveFocus(Qt.TabFocusReason)
    }

    background: Rectangle { color: AppTheme.colors.background }

    // Return and Enter in a field submit the form, as its button does.
    function submitFromKey(event) {
        event.accepted = true
        if (!event.isAutoRepeat && page.active && submitButton.enabled)
            page.submit()
    }
    Keys.onReturnPressed: (event) => page.submitFromKey(event)
    Keys.onEnterPressed: (event) => page.submitFromKey(event)

    // Escape leaves as the back button does, from a text field too: a field has no use for it.
    backAction: () => page.controller.goBack()
    backKeysEnabled: !page.controller.pickingFolder
    bar.title: page.controller.title
    bar.titleName: "formTitle"
    bar.titleInset: 4
    bar.backName: "formBack"
    bar.divider: false
    barActions: [
        HomeButton {
            confirmLeave: true
            fromEditForm: page.controller.isEditMode
        },
        HelpButton {
            title: "Sobre o formulário"
            topic: "form"
            tips: page.controller.helpTips
        }
    ]

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            // The flickable's content item, which the column stands in, follows its width.
            width: parent ? parent.width - 32 : 0
            spacing: 16

            ComponentSlot {
                id: locationSlot
                Layout.fillWidth: true
                active: page.started
                sourceComponent: locationComponent
            }

            CompetencySelector {
                objectName: "formCompetency"
                Layout.fillWidth: true
                month: page.controller.month
                year: page.controller.year
                onMonthChosen: (month) => page.controller.month = month
                onYearChosen: (year) => page.controller.year = year
            }

            ComponentSlot {
                id: piedadeTypeSlot
                objectName: "formPiedadeType"
                Layout.fillWidth: true
                visible: item !== null
                active: page.batchMode
                sourceComponent: PiedadeDocumentSelector {
                    initialType: page.controller.piedadeType
                    labelController: page.controller.piedadeDescription
                    note: page.controller.piedadeNote
                    onTypeChosen: (type) => page.controller.choosePiedadeType(type)
                }
            }

            DepartmentSelector {
                id: departmentSelector
                objectName: "formDepartment"
                Layout.fillWidth: true
                visible: !page.batchMode
                value: page.controller.department
                isOther: page.controller.otherDepartment
                customController: page.controller.customDepartment
                onDepartmentChosen: (department) => page.controller.chooseDepartment(department)
            }

            // Made anew at every choice of department, the same one too, so it starts from the
            // values the form has just reset.
            ComponentSlot {
                id: followingSlot
                objectName: "formFollowingSlot"
                Layout.fillWidth: true
                visible: !page.batchMode && item !== null
                readonly property bool wanted: !page.batchMode
                                               && page.controller.followingControl !== DocumentFormController.NoControl
                active: wanted
                property int revision: page.controller.departmentRevision
                onRevisionChanged: {
                    if (active) {
                        active = false
                        active = Qt.binding(() => followingSlot.wanted)
                    }
                }
                sourceComponent: {
                    switch (page.controller.followingControl) {
                    case DocumentFormController.Activities: return activitiesComponent
                    case DocumentFormController.Documents: return documentsComponent
                    case DocumentFormController.FileName: return fileNameComponent
                    default: return null
                    }
                }
            }

            Button {
                id: submitButton
                objectName: "formSubmit"
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 52
                highlighted: true
                enabled: !page.controller.pickingFolder
                text: page.controller.submitLabel
                font.capitalization: Font.MixedCase
                Material.background: AppTheme.colors.primary
                Material.foreground: AppTheme.colors.onPrimary
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Icon {
                        name: page.controller.submitIcon
                        size: 20
                        color: submitButton.enabled ? AppTheme.colors.onPrimary : AppTheme.colors.secondaryText
                    }
                    Label {
                        text: submitButton.text
                        font: AppTheme.labelLarge
                        color: submitButton.enabled ? AppTheme.colors.onPrimary : AppTheme.colors.secondaryText
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: page.submit()
            }

            Button {
                id: folderButton
                objectName: "formImportFolder"
                Layout.fillWidth: true
                Layout.topMargin: -4 // 12 below the submit button
                implicitHeight: 52
                visible: page.controller.offersFolderImport
                enabled: !page.controller.pickingFolder
                text: "Importar pasta…"
                flat: true
                font.capitalization: Font.MixedCase
                background: Rectangle {
                    radius: AppTheme.buttonRadius
                    color: "transparent"
                    border.width: 1
                    border.color: folderButton.enabled ? AppTheme.colors.primary : AppTheme.colors.border
                }
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Icon {
                        name: "drive_folder_upload"
                        size: 20
                        color: folderButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
                    }
                    Label {
                        text: folderButton.text
                        font: AppTheme.labelLarge
                        color: folderButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: page.controller.importFolder()
            }
        }
    }

    Component {
        id: locationComponent
        LocationSelector {
            objectName: "formLocationSelector"
            houseNumberName: "formHouseNumber"
            initialType: page.controller.locationType
            houseNumberController: page.controller.houseNumber
            locationNameController: page.controller.locationName
            filePrefix: page.controller.filePrefix
            allowPiedade: page.controller.allowPiedade
            onTypeChosen: (type) => page.controller.locationType = type
        }
    }
    Component {
        id: activitiesComponent
        ActivitySelector {
            objectName: "formActivities"
            selected: page.controller.activities
            showOther: page.controller.otherActivity
            otherController: page.controller.customActivity
            onSelectionEdited: (activities, showOther) => page.controller.setActivities(activities, showOther)
        }
    }
    Component {
        id: documentsComponent
        TreasuryDocumentSelector {
            objectName: "formDocument"
            selected: page.controller.document
            showOther: page.controller.otherDocument
            otherController: page.controller.otherDocumentName
            additionalInfoController: page.controller.additionalData
            documents: page.controller.documents
            onDocumentEdited: (document, showOther) => page.controller.setDocument(document, showOther)
        }
    }
    Component {
        id: fileNameComponent
        FileNameField {
            objectName: "formFileName"
            controller: page.controller.fileName
        }
    }
}
