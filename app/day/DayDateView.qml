import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// The focused day written out large in a scrolling column: the weekday with its flag and
// weather, the month and day, how far it lies from today, its holiday and day-off names, and
// a strip of its week's days that take clicks like the days of the month.
Item {
    id: view
    objectName: "dayDateView"

    property AppModel model: AppModel
    readonly property alias dateModel: dateModel
    property string menuDayKey

    DayDateModel {
        id: dateModel
        days: view.model ? view.model.days : null
        navigation: view.model ? view.model.navigation : null
        selection: view.model ? view.model.selection : null
        panel: view.model ? view.model.panel : null
        texts: view.model ? view.model.texts : null
        daysOff: view.model ? view.model.daysOff : null
        events: view.model ? view.model.events : null
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        TapHandler {
            acceptedButtons: Qt.RightButton
            // A cell of the strip opens its own day's menu instead.
            onTapped: (eventPoint) => {
                const inStrip = strip.mapFromItem(scroller.contentItem, eventPoint.position)
                if (!strip.contains(inStrip))
                    view.openDayMenu(dateModel.focusKey, scroller.contentItem, eventPoint.position)
            }
        }

        Column {
            id: column
            x: Math.max(0, (scroller.width - width) / 2)
            width: Math.min(scroller.width, 640)
            topPadding: 24
            bottomPadding: 24
            leftPadding: 28
            rightPadding: 28
            spacing: 10

            readonly property real innerWidth: width - leftPadding - rightPadding

            Row {
                width: column.innerWidth
                spacing: 8

                Text {
                    id: weekday
                    objectName: "dateWeekday"
                    text: dateModel.weekdayText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.DemiBold
                    color: Theme.accent
                }
                FlagMark {
                    objectName: "dateFlag"
                    visible: dateModel.isFlagged
                    anchors.verticalCenter: weekday.verticalCenter
                    size: 20
                    Accessible.ignored: !visible
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("Flagged")
                }
                Item {
                    width: Math.max(8, column.innerWidth - weekday.width - (dateModel.isFlagged ? 28 : 0)
                                    - (badge.visible ? badge.width + 8 : 0) - 16)
                    height: 1
                }
                WeatherBadge {
                    id: badge
                    objectName: "dateWeather"
                    readonly property var dayForecast: view.model.weather.forecasts[dateModel.focusKey]
                    visible: dayForecast !== undefined
                    anchors.verticalCenter: weekday.verticalCenter
                    forecast: dayForecast || ({})
                    size: 19
                }
            }

            Text {
                id: largeDate
                objectName: "dateLarge"
                transform: Translate { id: roll }
                width: column.innerWidth
                text: dateModel.dateText
                textFormat: Text.PlainText
                font.pixelSize: 64
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 26
                maximumLineCount: 1
                color: Theme.primaryText
            }

            Text {
                objectName: "dateRelative"
                width: column.innerWidth
                text: dateModel.relativeText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(Theme.titleSize * 0.9)
                color: Theme.secondaryText
            }

            Text {
                objectName: "dateLabel"
                visible: dateModel.labelText !== ""
                width: column.innerWidth
                text: dateModel.labelText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.red
            }

            Item { width: 1; height: 4 }

            Row {
                id: strip
                objectName: "weekStrip"
                width: column.innerWidth
                spacing: 6

                Repeater {
                    model: dateModel.strip
                    Item {
                        id: cell
                        required property var modelData
                        objectName: "strip-" + modelData.key
                        width: (strip.width - 6 * 6) / 7
                        height: cellColumn.height + 20

                        Rectangle {
                            anchors.fill: parent
                            radius: 14
                            color: cell.modelData.focused ? Theme.accent : "transparent"
                            border.width: !cell.modelData.focused && cell.modelData.today ? 1.5 : 0
                            border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6)
                        }
                        Rectangle {
                            objectName: "candidateBorder"
                            anchors.fill: parent
                            visible: cell.modelData.marked
                            radius: 14
                            color: "transparent"
                            border.width: 1.5
                            border.color: Theme.accent
                        }

                        Column {
                            id: cellColumn
                            anchors.centerIn: parent
                            spacing: 6

                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: cell.modelData.weekday
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.subheadlineSize
                                font.weight: Font.Medium
                                color: cell.modelData.focused ? Theme.textOnAccent : Theme.secondaryText
                            }
                            Text {
                                id: number
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: cell.modelData.number
                                textFormat: Text.PlainText
                                font.pixelSize: Math.round(Theme.titleSize * 0.9)
                                font.bold: cell.modelData.focused
                                color: cell.modelData.focused ? Theme.textOnAccent
                                     : cell.modelData.quiet ? Theme.secondaryText : Theme.primaryText

                                FlagMark {
                                    visible: cell.modelData.flagged
                                    x: parent.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    size: 10
                                }
                            }
                            EventDots {
                                anchors.horizontalCenter: parent.horizontalCenter
                                colors: cell.modelData.dots
                                size: 4
                                opacity: cell.modelData.focused ? 0.9 : 1
                            }
                        }

                        DayGestures {
                            anchors.fill: parent
                            model: view.model
                            dayKey: cell.modelData.key
                            onMenuRequested: (key, position) => view.openDayMenu(key, cell, position)
                        }

                        Accessible.role: Accessible.Button
                        Accessible.name: cell.modelData.accessibleName
                        Accessible.selected: cell.modelData.focused
                        Accessible.onPressAction: DayGestureActions.click(view.model.panel, view.model.selection,
                                                                          view.model.navigation, cell.modelData.key)
                    }
                }
            }
        }
    }

    // A new focus rolls the large date up into place, like a spring settling.
    ParallelAnimation {
        id: rollIn
        NumberAnimation { target: roll; property: "y"; from: 18; to: 0; duration: 500; easing.type: Easing.OutBack }
        NumberAnimation { target: largeDate; property: "opacity"; from: 0.3; to: 1; duration: 300 }
    }
    property string shownKey
    Component.onCompleted: shownKey = dateModel.focusKey
    Connections {
        target: dateModel
        function onTextsChanged() {
            if (dateModel.focusKey !== view.shownKey && !Theme.reduceMotion)
                rollIn.restart()
            view.shownKey = dateModel.focusKey
        }
    }

    DayMenu {
        id: dayMenu
        model: view.model
    }

    function openDayMenu(key, item, position) {
        menuDayKey = key
        dayMenu.dayKey = key
        const point = item.mapToItem(view, position.x, position.y)
        dayMenu.popup(view, point.x, point.y)
    }
}
