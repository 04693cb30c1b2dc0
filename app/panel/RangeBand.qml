import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The days of a selected range as a strip of small columns: both ends on accent circles,
// the days between on a light band, days off greyed, flagged days dotted; with the range's
// length beside it when `showsSummary` is set. Days that do not fit are reached by scrolling:
// a scroll bar shows under the strip, the wheel and the arrow, Home and End keys move it.
RowLayout {
    id: band
    objectName: "rangeBand"

    property string first
    property string last
    property bool showsSummary: true
    readonly property alias columns: columns

    spacing: 14

    AppDayViewSource {
        id: daySource
        model: AppModel
    }

    RangeBandModel {
        id: columns
        daySource: daySource
        first: band.first
        last: band.last
    }

    // The strip with what scrolls it: the wheel, the keys and, while days are out of sight,
    // the scroll bar under it.
    Item {
        id: stripFrame
        Layout.fillWidth: true
        Layout.maximumWidth: strip.contentWidth
        Layout.preferredHeight: strip.overflows ? 52 + stripScroll.implicitHeight + 2 : 52

        WheelHandler {
            // A vertical wheel or touchpad stroke moves the strip sideways: most mice have no
            // sideways wheel.
            target: null
            enabled: strip.overflows
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: function(event) {
                const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
                const along = (x, y) => Math.abs(x) > Math.abs(y) ? x : y
                const delta = pixels ? along(event.pixelDelta.x, event.pixelDelta.y)
                                     : along(event.angleDelta.x, event.angleDelta.y) / 120
                                       * strip.dayWidth * 2
                strip.scrollTo(strip.contentX - delta)
            }
        }

        ListView {
            id: strip
            objectName: "rangeStrip"

            readonly property bool overflows: contentWidth > width + 0.5
            readonly property real dayWidth: 30

            // One day's column further, or to a given place, keeping within the strip.
            function scrollBy(days) {
                scrollTo(contentX + days * dayWidth)
            }
            function scrollTo(x) {
                contentX = Math.max(originX, Math.min(x, originX + contentWidth - width))
            }

            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: overflows
            boundsBehavior: Flickable.StopAtBounds
            model: columns
            clip: true
            // Every column is made at once: a column still being made when the range ends (the
            // strip's model empties) would be cancelled at an index the model no longer has.
            cacheBuffer: 0
            // In the tab chain while there is something to scroll, and while it has the
            // keyboard: an item with the keyboard cannot leave the chain.
            activeFocusOnTab: overflows || activeFocus
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Days of the range")

            Keys.onLeftPressed: scrollBy(-1)
            Keys.onRightPressed: scrollBy(1)
            Keys.onPressed: function(event) {
                if (event.key === Qt.Key_Home) {
                    scrollTo(originX)
                    event.accepted = true
                } else if (event.key === Qt.Key_End) {
                    scrollTo(originX + contentWidth)
                    event.accepted = true
                }
            }

            ScrollBar.horizontal: ScrollBar {
                id: stripScroll
                objectName: "rangeStripScroll"
                policy: strip.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            delegate: Item {
                id: bandDay
                required property string key
                required property bool isGap
                required property string monthText
                required property bool showsMonth
                required property string weekdayText
                required property string numberText
                required property bool isEndpoint
                required property bool isOff
                required property bool flagged
                width: strip.dayWidth
                height: 52

                Rectangle {
                    visible: !bandDay.isGap && !bandDay.isEndpoint
                    width: parent.width
                    height: 24
                    y: 9 + (parent.height - 24) / 2
                    color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                                   bandDay.isOff ? 0.05 : 0.12)
                }

                Text {
                    visible: bandDay.isGap
                    anchors.centerIn: parent
                    text: "…"
                    color: Theme.tertiaryText
                }

                Column {
                    visible: !bandDay.isGap
                    anchors.centerIn: parent
                    spacing: 1

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bandDay.monthText
                        opacity: bandDay.showsMonth ? 1 : 0
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: Theme.secondaryText
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bandDay.weekdayText
                        font.pixelSize: 10
                        color: bandDay.isOff ? Theme.tertiaryText : Theme.secondaryText
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 24
                        height: 24
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            visible: bandDay.isEndpoint
                            color: Theme.accent
                        }
                        Text {
                            anchors.centerIn: parent
                            text: bandDay.numberText
                            font.pixelSize: 13
                            font.bold: bandDay.isEndpoint
                            color: bandDay.isEndpoint ? "white"
                                   : bandDay.isOff ? Theme.secondaryText : Theme.primaryText
                        }
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 4
                        height: 4
                        radius: 2
                        color: "#ff9500"
                        opacity: bandDay.flagged ? 1 : 0
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: strip.activeFocus
            color: "transparent"
            radius: 4
            border.width: 2
            border.color: Theme.accent
        }
    }

    Column {
        visible: band.showsSummary
        spacing: 2
        Layout.alignment: Qt.AlignVCenter

        Text {
            anchors.right: parent.right
            text: columns.lengthText
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
            color: Theme.primaryText
        }
        Text {
            anchors.right: parent.right
            text: columns.weekdaysText
            font.pixelSize: Theme.captionSize
            color: Theme.secondaryText
        }
    }
}
