import QtQuick
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The days of a selected range as a strip of small columns: both ends on accent circles,
// the days between on a light band, days off greyed, flagged days dotted; with the range's
// length beside it when `showsSummary` is set.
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

    ListView {
        id: strip
        orientation: ListView.Horizontal
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        Layout.fillWidth: true
        Layout.maximumWidth: contentWidth
        Layout.preferredHeight: 52
        model: columns
        clip: true
        // Every column is made at once: a column still being made when the range ends (the
        // strip's model empties) would be cancelled at an index the model no longer has.
        cacheBuffer: 0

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
            width: 30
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
