import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Month

// One day of the month grid, drawn from the cell value its row model worked out: back to
// front the focus or anchor fill, the range band, the weekday tint, the content (faded with
// days of other months) and the corner mark.
Item {
    id: dayCell
    objectName: "day-" + (cell.key || "")

    property var cell: ({})

    readonly property bool visibleDay: cell.visible === true

    // The grounds, and the whole of a day that shows only its number, drawn by one item: a
    // month has hundreds of cells, and the first screen waits for all of them.
    DayCellFace {
        id: face
        objectName: "dayFace"
        anchors.fill: parent
        day: dayCell.cell
        contentOpacity: dayCell.cell.contentOpacity === undefined ? 1 : dayCell.cell.contentOpacity
        accent: Theme.accent
        text: Theme.primaryText
        weekendText: Theme.secondaryText
        textOnAccent: Theme.textOnAccent
        Behavior on contentOpacity {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
        }
    }

    // A head with more than the number: made only for the days that have one.
    Loader {
        width: parent.width
        y: dayCell.cell.alignTop ? 0 : Math.max(0, (parent.height - height) / 2)
        active: !face.drawsHead
        opacity: face.contentOpacity
        sourceComponent: Column {
            topPadding: dayCell.cell.topPadding || 0
            bottomPadding: dayCell.cell.bottomPadding || 0

            Loader {
                width: parent.width
                sourceComponent: dayCell.cell.wideHead ? wideHead : stackedHead
            }

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: dayCell.cell.showsDots === true
                visible: active
                sourceComponent: EventDots {
                    colors: dayCell.cell.dotColors || []
                    size: 5
                    topPadding: 2
                }
            }
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: dayCell.cell.badgePadding || 0
        active: (dayCell.cell.badge || "") !== ""
        sourceComponent: MarkBadge {
            mark: dayCell.cell.badge || ""
            size: dayCell.cell.badgeSize || 13
        }
    }

    HoverHandler {
        id: hover
        enabled: dayCell.cell.takesClicks === true
    }
    ToolTip.visible: hover.hovered && (dayCell.cell.tooltip || "") !== ""
    ToolTip.delay: 800
    ToolTip.text: dayCell.cell.tooltip || ""

    Accessible.role: Accessible.Button
    Accessible.name: dayCell.cell.accessibleLabel || ""
    Accessible.selected: dayCell.cell.isFocus === true
    Accessible.ignored: dayCell.cell.takesClicks !== true
    Accessible.onPressAction: DayGestureActions.click(AppModel.panel, AppModel.selection,
                                                      AppModel.navigation, dayCell.cell.key)

    Component {
        id: number
        DayNumber {
            dayKey: dayCell.cell.key || ""
            isToday: dayCell.cell.isToday === true
            size: dayCell.cell.numberSize || 17
            isWeekend: dayCell.cell.weekendLike === true
            box: dayCell.cell.boxFactor || 1.7

            Loader {
                anchors.fill: parent
                active: dayCell.cell.candidateRing === true
                sourceComponent: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.accent
                }
            }
        }
    }

    // The text is centred in a box as high as a day number's, through the box's implicit
    // height: a layout or a column places the box by that, not by the text's own height.
    Component {
        id: monthStart
        Item {
            implicitWidth: dayCell.cell.monthStartFixed
                           ? startText.implicitWidth
                           : Math.min(startText.implicitWidth, Math.max(0, dayCell.width - 4))
            implicitHeight: Math.max(startText.implicitHeight,
                                     (dayCell.cell.numberSize || 17) * (dayCell.cell.boxFactor || 1.7))
            Text {
                id: startText
                objectName: "monthStart"
                anchors.fill: parent
                text: dayCell.cell.monthStartText || ""
                textFormat: Text.PlainText
                font.pixelSize: dayCell.cell.monthStartSize || 17
                font.weight: Font.DemiBold
                maximumLineCount: 1
                fontSizeMode: dayCell.cell.monthStartFixed ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: (dayCell.cell.monthStartSize || 17) * 0.7
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.primaryText
            }
        }
    }

    Component {
        id: weatherComponent
        WeatherBadge {
            objectName: "weatherBadge"
            forecast: AppModel.weather.forecasts[dayCell.cell.key] || ({})
            size: dayCell.cell.forecastSize || 12
            dark: Theme.dark
        }
    }

    Component {
        id: wideHead
        RowLayout {
            spacing: 4
            Item { implicitWidth: 0 }
            Loader {
                sourceComponent: (dayCell.cell.monthStartText || "") !== "" ? monthStart : number
            }
            Loader {
                active: dayCell.cell.showsFlag === true
                visible: active
                Layout.leftMargin: -3
                sourceComponent: flag
            }
            Text {
                visible: (dayCell.cell.label || "") !== ""
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: dayCell.cell.label || ""
                textFormat: Text.PlainText
                font.pixelSize: 10
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.holiday
            }
            Item { Layout.fillWidth: true }
            Loader {
                active: (dayCell.cell.forecast || "") !== ""
                visible: active
                sourceComponent: weatherComponent
            }
            Item { implicitWidth: 0 }
        }
    }

    Component {
        id: stackedHead
        Column {
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: (dayCell.cell.monthName || "") !== ""
                text: dayCell.cell.monthName || ""
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Theme.primaryText
            }
            Loader {
                id: numberGroup
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: (dayCell.cell.monthStartText || "") !== "" ? monthStart : number

                Loader {
                    anchors.left: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    active: dayCell.cell.showsFlag === true
                    sourceComponent: flag
                }
                // Hangs off the number's leading edge, so the number stays centred.
                Loader {
                    anchors.right: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    active: (dayCell.cell.forecast || "") !== ""
                    sourceComponent: weatherComponent
                }
            }
            Loader {
                width: parent.width
                active: (dayCell.cell.label || "") !== "" || dayCell.cell.labelBlank === true
                visible: active
                sourceComponent: label
            }
        }
    }

    Component {
        id: flag
        FlagMark {
            size: dayCell.cell.flagSize || 12
        }
    }

    Component {
        id: label
        Item {
            height: dayCell.cell.labelHeight >= 0 ? dayCell.cell.labelHeight : labelText.implicitHeight
            clip: true
            Text {
                id: labelText
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 4)
                text: dayCell.cell.label || ""
                textFormat: Text.PlainText
                font.pixelSize: dayCell.cell.labelSize || 10
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: (dayCell.cell.labelSize || 10) * 0.7
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.holiday
            }
        }
    }
}
