import QtQuick
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls

// What a day of the month grid shows beyond its face, made only for the days that have any:
// a head with more than the number (faded with the content) and the corner mark.
Item {
    id: detail

    property var day: ({})
    property bool drawsHead: true
    property real contentOpacity: 1

    Loader {
        width: parent.width
        y: detail.day.alignTop ? 0 : Math.max(0, (parent.height - height) / 2)
        active: !detail.drawsHead
        opacity: detail.contentOpacity
        sourceComponent: Column {
            topPadding: detail.day.topPadding || 0
            bottomPadding: detail.day.bottomPadding || 0

            Loader {
                width: parent.width
                sourceComponent: detail.day.wideHead ? wideHead : stackedHead
            }

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: detail.day.showsDots === true
                visible: active
                sourceComponent: EventDots {
                    colors: detail.day.dotColors || []
                    size: 5
                    topPadding: 2
                }
            }
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: detail.day.badgePadding || 0
        active: (detail.day.badge || "") !== ""
        sourceComponent: MarkBadge {
            mark: detail.day.badge || ""
            size: detail.day.badgeSize || 13
        }
    }

    Component {
        id: number
        DayNumber {
            dayKey: detail.day.key || ""
            isToday: detail.day.isToday === true
            size: detail.day.numberSize || 17
            isWeekend: detail.day.weekendLike === true
            box: detail.day.boxFactor || 1.7

            Loader {
                anchors.fill: parent
                active: detail.day.candidateRing === true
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
            implicitWidth: detail.day.monthStartFixed
                           ? startText.implicitWidth
                           : Math.min(startText.implicitWidth, Math.max(0, detail.width - 4))
            implicitHeight: Math.max(startText.implicitHeight,
                                     (detail.day.numberSize || 17) * (detail.day.boxFactor || 1.7))
            Text {
                id: startText
                objectName: "monthStart"
                anchors.fill: parent
                text: detail.day.monthStartText || ""
                textFormat: Text.PlainText
                font.pixelSize: detail.day.monthStartSize || 17
                font.weight: Font.DemiBold
                maximumLineCount: 1
                fontSizeMode: detail.day.monthStartFixed ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: (detail.day.monthStartSize || 17) * 0.7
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
            forecast: AppModel.weather.forecasts[detail.day.key] || ({})
            size: detail.day.forecastSize || 12
            dark: Theme.dark
        }
    }

    Component {
        id: wideHead
        RowLayout {
            spacing: 4
            Item { implicitWidth: 0 }
            Loader {
                sourceComponent: (detail.day.monthStartText || "") !== "" ? monthStart : number
            }
            Loader {
                active: detail.day.showsFlag === true
                visible: active
                Layout.leftMargin: -3
                sourceComponent: flag
            }
            Text {
                visible: (detail.day.label || "") !== ""
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: detail.day.label || ""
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
                active: (detail.day.forecast || "") !== ""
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
                visible: (detail.day.monthName || "") !== ""
                text: detail.day.monthName || ""
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Theme.primaryText
            }
            Loader {
                id: numberGroup
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: (detail.day.monthStartText || "") !== "" ? monthStart : number

                Loader {
                    anchors.left: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    active: detail.day.showsFlag === true
                    sourceComponent: flag
                }
                // Hangs off the number's leading edge, so the number stays centred.
                Loader {
                    anchors.right: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    active: (detail.day.forecast || "") !== ""
                    sourceComponent: weatherComponent
                }
            }
            Loader {
                width: parent.width
                active: (detail.day.label || "") !== "" || detail.day.labelBlank === true
                visible: active
                sourceComponent: label
            }
        }
    }

    Component {
        id: flag
        FlagMark {
            size: detail.day.flagSize || 12
        }
    }

    Component {
        id: label
        Item {
            height: detail.day.labelHeight >= 0 ? detail.day.labelHeight : labelText.implicitHeight
            clip: true
            Text {
                id: labelText
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 4)
                text: detail.day.label || ""
                textFormat: Text.PlainText
                font.pixelSize: detail.day.labelSize || 10
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: (detail.day.labelSize || 10) * 0.7
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.holiday
            }
        }
    }
}
