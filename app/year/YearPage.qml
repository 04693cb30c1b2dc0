import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Year

// One year of the year view: its twelve months in the grid that gives the largest days for
// the page's size.
Item {
    id: yearPage
    objectName: "yearPage-" + year

    property AppModel model: AppModel
    property int year: 1900
    // A page beside the one on screen is filled once the view has first been drawn.
    property bool showsMonths: true
    readonly property alias facts: facts
    signal dayMenuRequested(string dayKey)

    AppDayViewSource {
        id: daySource
        model: yearPage.model
    }

    YearPageModel {
        id: facts
        daySource: daySource
        navigation: yearPage.model ? yearPage.model.navigation : null
        selection: yearPage.model ? yearPage.model.selection : null
        preferences: yearPage.model ? yearPage.model.preferences : null
        year: yearPage.year
        width: yearPage.width
        height: yearPage.height
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.separator
        Accessible.ignored: true
    }

    Grid {
        x: 28
        y: 12
        columns: facts.columns
        rowSpacing: 24
        columnSpacing: 24

        Repeater {
            model: yearPage.showsMonths ? 12 : 0
            MiniMonth {
                required property int index
                width: facts.cellWidth
                height: facts.cellHeight
                page: facts
                monthIndex: index
                model: yearPage.model
                onDayMenuRequested: key => yearPage.dayMenuRequested(key)
            }
        }
    }
}
