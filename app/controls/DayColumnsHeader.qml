import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// The row of day headings over side-by-side day columns: weekday, number, candidate ring,
// flag and weather, the focus day tinted among several days. Each heading answers the day
// gestures and is one button for assistive technology.
Item {
    id: header
    objectName: "dayColumnsHeader"

    property AppModel model: AppModel
    property var days: []
    property real gutter: 0
    property bool isNarrow: false
    readonly property alias headings: headings

    implicitHeight: row.implicitHeight + 6

    AppDayViewSource {
        id: daySource
        model: header.model
    }

    DayHeaderModel {
        id: headings
        daySource: daySource
        days: header.days
    }

    Row {
        id: row
        x: Math.max(0, header.gutter)
        width: Math.max(0, header.width - x)

        // The headings are made once per count and take each new value in place: a click on
        // a heading selects its day and so redraws every heading, and a list as the model
        // would make them all again under the pointer that still holds the press.
        Repeater {
            model: headings.cells.length
            delegate: Item {
                id: cell
                required property int index
                readonly property var heading: headings.cells[index] || ({})
                objectName: "heading-" + heading.key
                width: row.width / Math.max(1, headings.cells.length)
                implicitHeight: content.implicitHeight + 8
                height: implicitHeight

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 3
                    anchors.rightMargin: 3
                    visible: cell.heading.focusTint
                    radius: 10
                    color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14)
                }

                Grid {
                    id: content
                    x: header.isNarrow ? (cell.width - width) / 2 : 8
                    y: 4
                    rows: header.isNarrow ? -1 : 1
                    columns: header.isNarrow ? 1 : -1
                    spacing: header.isNarrow ? 0 : 6
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter

                    Text {
                        text: cell.heading.weekday
                        textFormat: Text.PlainText
                        font.pixelSize: header.isNarrow ? Theme.captionSize : Theme.subheadlineSize
                        font.weight: Font.Medium
                        color: cell.heading.dim ? Theme.tertiaryText : Theme.secondaryText
                    }

                    DayNumber {
                        dayKey: cell.heading.key
                        isToday: cell.heading.isToday
                        size: header.isNarrow ? 15 : 17
                        isWeekend: cell.heading.dim
                        box: 1.7

                        Rectangle {
                            objectName: "candidateRing"
                            anchors.fill: parent
                            visible: cell.heading.candidate
                            radius: width / 2
                            color: "transparent"
                            border.width: 1.5
                            border.color: Theme.accent
                        }
                        FlagOverlay {
                            model: header.model
                            dayKey: cell.heading.key
                            size: header.isNarrow ? 10 : 12
                        }
                        WeatherOverlay {
                            visible: header.isNarrow
                            model: header.model
                            dayKey: cell.heading.key
                            size: 10
                        }
                    }

                    Item {
                        visible: !header.isNarrow && cell.heading.hasForecast
                        implicitWidth: badge.width + (cell.heading.flagged ? 12 : 0)
                        implicitHeight: badge.height
                        WeatherBadge {
                            id: badge
                            x: cell.heading.flagged ? 12 : 0
                            forecast: header.model.weather.forecasts[cell.heading.key] || ({})
                            size: 12
                        }
                    }
                }

                DayGestures {
                    anchors.fill: parent
                    model: header.model
                    dayKey: cell.heading.key
                    onMenuRequested: header.openDayMenu(cell.heading.key)
                }

                Accessible.role: Accessible.Button
                Accessible.name: heading.accessibleLabel
                Accessible.selected: heading.isFocus
                Accessible.onPressAction: DayGestureActions.click(header.model.panel, header.model.selection,
                                                                  header.model.navigation, heading.key)
            }
        }
    }

    property string menuDayKey
    function openDayMenu(dayKey) {
        menuDayKey = dayKey
        dayMenu.dayKey = dayKey
        dayMenu.popup()
    }

    DayMenu {
        id: dayMenu
        model: header.model
    }
}
