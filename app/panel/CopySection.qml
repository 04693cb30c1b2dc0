import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// "Copy as": the date in each of the user's date formats, one copyable row per format with a
// line per copy language; the first two rows always, the rest under "More formats".
Column {
    id: section
    objectName: "CopySection"

    // The instant of the day shown; the focused day unless the host gives another.
    property double date: AppModel.navigation.focusDate
    property alias showsMore: more.expanded
    readonly property alias rows: rows

    spacing: 6

    CopySectionModel {
        id: rows
        copyTexts: AppModel.copyTexts
        date: section.date
    }

    Item {
        width: section.width
        height: Math.max(title.implicitHeight, languages.implicitHeight)

        SectionTitle {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Copy as")
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            CopyLanguageMenu {
                id: languages
                objectName: "languageMenuButton"
                anchors.verticalCenter: parent.verticalCenter
            }
            EditLink {
                objectName: "editCopySettings"
                anchors.verticalCenter: parent.verticalCenter
                page: "copySettings"
            }
        }
    }

    Repeater {
        model: rows.shownRows
        CopyRow {
            required property var modelData
            objectName: "copyRow_" + modelData.id
            width: section.width
            copyText: modelData.text
            lines: modelData.lines
        }
    }

    DisclosureGroup {
        id: more
        objectName: "moreFormats"
        width: section.width
        visible: rows.moreRows.length > 0
        title: qsTr("More formats")

        Repeater {
            model: rows.moreRows
            CopyRow {
                required property var modelData
                objectName: "copyRow_" + modelData.id
                width: more.width
                copyText: modelData.text
                lines: modelData.lines
            }
        }
    }
}
