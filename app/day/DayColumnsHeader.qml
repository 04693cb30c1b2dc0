import QtQuick
import QtQuick.Controls
import Daybrook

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

    DayHeaderModel {
        id: headings
        model: header.model
        days: header.days
    }

    Row {
        id: row
        x: Math.max(0, header.gutter)
        width: Math.max(0, header.width - x)

        Repeater {
            model: headings.cells
            delegate: Item {
                id: cell
                required property var modelData
                objectName: "heading-" + modelData.key
                width: row.width / Math.max(1, headings.cells.length)
                implicitHeight: content.implicitHeight + 8
                height: implicitHeight

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 3
                    anchors.rightMargin: 3
                    visible: cell.modelData.focusTint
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
                        text: cell.modelData.weekday
                        textFormat: Text.PlainText
                        font.pixelSize: header.isNarrow ? Theme.captionSize : Theme.subheadlineSize
                        font.weight: Font.Medium
                        color: cell.modelData.dim ? Theme.tertiaryText : Theme.secondaryText
                    }

                    DayNumber {
                        dayKey: cell.modelData.key
                        isToday: cell.modelData.isToday
                        size: header.isNarrow ? 15 : 17
                        isWeekend: cell.modelData.dim
                        box: 1.7

                        Rectangle {
                            objectName: "candidateRing"
                            anchors.fill: parent
                            visible: cell.modelData.candidate
                            radius: width / 2
                            color: "transparent"
                            border.width: 1.5
                            border.color: Theme.accent
                        }
                        FlagOverlay {
                            model: header.model
                            dayKey: cell.modelData.key
                            size: header.isNarrow ? 10 : 12
                        }
                        WeatherOverlay {
                            visible: header.isNarrow
                            model: header.model
                            dayKey: cell.modelData.key
                            size: 10
                        }
                    }

                    Item {
                        visible: !header.isNarrow && cell.modelData.hasForecast
                        implicitWidth: badge.width + (cell.modelData.flagged ? 12 : 0)
                        implicitHeight: badge.height
                        WeatherBadge {
                            id: badge
                            x: cell.modelData.flagged ? 12 : 0
                            forecast: header.model.weather.forecasts[cell.modelData.key] || ({})
                            size: 12
                        }
                    }
                }

                DayGestures {
                    anchors.fill: parent
                    model: header.model
                    dayKey: cell.modelData.key
                    onMenuRequested: header.openDayMenu(cell.modelData.key)
                }

                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibleLabel
                Accessible.selected: modelData.isFocus
                Accessible.onPressAction: DayGestureActions.click(header.model, modelData.key)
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
