import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// "Copy Settings": the copy languages and the two groups of copy formats that every copied
// date is written from. Rows are reordered by dragging (or Alt+Up and Alt+Down), languages
// removed while more than one is listed, languages and patterns added through their pages.
Item {
    id: page
    objectName: "CopySettingsPage"

    property AppModel model: AppModel
    readonly property alias settings: settings

    CopySettingsModel {
        id: settings
        copyTexts: page.model ? page.model.copyTexts : null
        places: page.model ? page.model.places : null
        panel: page.model ? page.model.panel : null
    }

    component Separator: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Theme.separator
    }

    component FormatSection: Column {
        id: section
        property string title
        property string footer
        property bool timed: false
        property var rows: []
        property bool canAdd: false
        width: column.width
        spacing: 4

        SectionTitle {
            title: section.title
        }

        Column {
            width: section.width

            Repeater {
                model: section.rows
                delegate: DragRow {
                    id: formatRow
                    required property var modelData
                    required property int index
                    position: index
                    objectName: (section.timed ? "timedFormat_" : "dateFormat_") + modelData.id
                    group: section.timed ? "timed" : "date"
                    count: section.rows.length
                    name: modelData.sample
                    onMoveRequested: (from, to) => settings.moveFormat(section.timed, from, to)

                    Column {
                        width: formatRow.width

                        Separator {}

                        FormatRow {
                            width: parent.width
                            format: formatRow.modelData
                            onClicked: if (!isPreset) settings.openFormat(formatRow.modelData.id)
                        }
                    }
                }
            }
        }

        AddButton {
            objectName: "addFormat"
            visible: section.canAdd
            title: qsTr("Add Format…")
            onClicked: settings.addFormat()
        }

        EditorNote {
            width: section.width
            text: section.footer
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            id: column
            x: 16
            width: scroll.availableWidth - 32
            topPadding: 12
            bottomPadding: 16
            spacing: 20

            Column {
                id: languageSection
                width: column.width
                spacing: 4

                SectionTitle {
                    title: qsTr("Languages")
                }

                Column {
                    width: languageSection.width

                    Repeater {
                        model: settings.languages
                        delegate: DragRow {
                            id: languageRow
                            required property var modelData
                            required property int index
                            position: index
                            objectName: "language_" + modelData.id
                            group: "languages"
                            count: settings.languages.length
                            name: modelData.name
                            onMoveRequested: (from, to) => settings.moveLanguage(from, to)

                            Item {
                                width: languageRow.width
                                height: 34

                                Separator {}

                                Text {
                                    objectName: "languageName"
                                    anchors.left: parent.left
                                    anchors.right: remove.visible ? remove.left : parent.right
                                    anchors.rightMargin: remove.visible ? 8 : 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: languageRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.bodySize
                                    color: Theme.primaryText
                                }

                                RemoveButton {
                                    id: remove
                                    objectName: "removeLanguage"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: settings.canRemoveLanguage
                                    onClicked: settings.removeLanguage(languageRow.modelData.id)
                                }
                            }
                        }
                    }
                }

                AddButton {
                    objectName: "addLanguage"
                    visible: settings.canAddLanguage
                    title: qsTr("Add Language…")
                    onClicked: settings.addLanguage()
                }

                EditorNote {
                    width: languageSection.width
                    text: qsTr("Choose which of these to copy in from the menu next to “Copy as”. Each language becomes one line.")
                }
            }

            FormatSection {
                objectName: "dateFormats"
                title: qsTr("Date formats")
                footer: qsTr("The first two are always shown. The rest go under “More formats”. Drag to reorder.")
                rows: settings.dateFormats
                canAdd: settings.canAddFormat
            }

            FormatSection {
                objectName: "timedFormats"
                title: qsTr("Formats with time")
                footer: qsTr("Used when copying time zones. A format with time symbols such as H or m is listed here.")
                timed: true
                rows: settings.timedFormats
            }
        }
    }
}
