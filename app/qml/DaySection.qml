import QtQuick
import Daybrook

// The focused day in the scheduling column, in one of three parts placed apart by the panel:
// "summary" (weekday, date, label lines and the day's buttons), "labels" (the holiday and
// day-off lines alone) and "tools" (steps, facts, range, flags, copy texts, places and the
// message check).
Column {
    id: section
    objectName: "daySection"

    property var model: AppModel
    property string part: "tools"
    property bool showsBand: false

    spacing: 16

    Column {
        objectName: "dayTools"
        visible: section.part === "tools"
        width: section.width
        spacing: 16

        Rectangle { width: parent.width; height: 1; color: Theme.separator }

        // The copy and time-zone sections take the model and, the copy section, the day.
        Loader {
            id: copySection
            width: parent.width
            source: "CopySection.qml"
        }

        Binding {
            target: copySection.item
            property: "date"
            value: section.model.focusDate
            when: copySection.item !== null && copySection.item.date !== undefined
        }

        Rectangle {
            visible: section.model.showsTimeZones
            width: parent.width
            height: 1
            color: Theme.separator
        }

        TimeZoneSection {
            visible: section.model.showsTimeZones
            width: parent.width
        }
    }
}
