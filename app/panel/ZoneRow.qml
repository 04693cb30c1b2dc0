import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// One place: its city and tags, the moment as a date and time there, the band of the base day
// and a line for each clock change within two weeks. Right-click or the menu key opens the
// row's menu: copy the moment for this place, or make it the base.
FocusScope {
    id: row

    required property string zoneId
    required property string city
    required property bool isBase
    required property bool hasReading
    required property string tagText
    required property bool tagIsStrong
    required property bool isNight
    required property bool isShifted
    required property string dateText
    required property string timeText
    required property var segments
    required property string bandLabel
    required property var changeLines

    // The time-zone section's own rows keep this inset, like the hour scale under the slider.
    readonly property real bandInset: 10
    // The tag and the moon beside the city, with their spacing. The city's width is worked
    // out from these and the row's width alone: taken from its own line, it went to nothing
    // and the tags were drawn over the name.
    readonly property real tagsWidth: (tag.visible ? tag.implicitWidth + 5 : 0)
                                      + (moon.visible ? moon.width + 5 : 0)
    readonly property bool isWide: cityLabel.implicitWidth + tagsWidth + 6
                                   + dateLabel.implicitWidth + 6 + timeLabel.implicitWidth <= width

    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: city

    function openMenu(x, y) {
        menu.copyText = AppModel.places.placeCopyText(row.zoneId)
        menu.popup(row, x, y)
    }

    Keys.onMenuPressed: openMenu(0, height)

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => row.openMenu(point.position.x, point.position.y)
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 4
        color: "transparent"
        border.width: row.activeFocus ? 1 : 0
        border.color: Theme.accent
    }

    Column {
        id: column
        width: row.width
        spacing: 4

        // Wide: the city and tags, then the date and the time at the right. Compact: the
        // time beside the city, which gives way, and the date on a second line.
        Item {
            objectName: "placeLine"
            visible: row.hasReading
            width: parent.width
            height: row.isWide ? Math.max(nameAndTags.height, timeLabel.implicitHeight)
                               : firstLineHeight + 1 + dateLabel.implicitHeight
            readonly property real firstLineHeight: Math.max(nameAndTags.height,
                                                             timeLabel.implicitHeight)
            Accessible.role: Accessible.StaticText
            // A JavaScript array: qmllint 6.4 looks its methods up on the list type.
            // qmllint disable type
            Accessible.name: [row.city, row.tagText, row.isNight ? qsTr("Night") : "",
                              row.dateText, row.timeText].filter(t => t !== "").join(", ")
            // qmllint enable type

            Row {
                id: nameAndTags
                y: (parent.firstLineHeight - height) / 2
                spacing: 5

                Text {
                    id: cityLabel
                    objectName: "city"
                    text: row.city
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.Medium
                    color: Theme.primaryText
                    elide: Text.ElideRight
                    width: row.isWide ? implicitWidth
                                      : Math.min(implicitWidth, Math.max(0, row.width
                                                 - timeLabel.implicitWidth - 6 - row.tagsWidth))
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
                Tag {
                    id: tag
                    objectName: "tag"
                    visible: row.tagText !== ""
                    text: row.tagText
                    isStrong: row.tagIsStrong
                    anchors.verticalCenter: parent.verticalCenter
                }
                SymbolImage {
                    id: moon
                    objectName: "moon"
                    visible: row.isNight
                    symbol: "moon.fill"
                    size: Theme.captionSize
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Text {
                id: dateLabel
                objectName: "date"
                x: row.isWide ? timeLabel.x - 6 - implicitWidth : 0
                y: row.isWide ? (parent.firstLineHeight - implicitHeight) / 2
                              : parent.firstLineHeight + 1
                text: row.dateText
                font.pixelSize: Theme.calloutSize
                color: row.isShifted ? Theme.orange : Theme.primaryText
                Accessible.ignored: true
            }
            Text {
                id: timeLabel
                objectName: "time"
                x: row.width - implicitWidth
                y: (parent.firstLineHeight - implicitHeight) / 2
                text: row.timeText
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
                color: Theme.primaryText
                Accessible.ignored: true
            }
        }

        DayBand {
            objectName: "dayBand"
            visible: row.hasReading
            x: row.bandInset
            width: parent.width - 2 * row.bandInset
            height: 15
            segments: row.segments
            marker: AppModel.places.focusMinute
            accessibleLabel: row.bandLabel
        }

        Repeater {
            model: row.changeLines
            Text {
                required property string modelData
                objectName: "clockChange"
                width: column.width
                text: modelData
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
            }
        }
    }

    Menu {
        id: menu
        property string copyText

        MenuItem {
            objectName: "copyPlace"
            text: qsTr("Copy")
            icon.source: "image://symbol/doc.on.doc"
            visible: menu.copyText !== ""
            height: (menu.copyText !== "") ? implicitHeight : 0
            onTriggered: AppModel.copyTexts.copyToPasteboard(menu.copyText)
        }
        MenuItem {
            objectName: "useAsBase"
            text: qsTr("Use as Base")
            icon.source: "image://symbol/scope"
            visible: !row.isBase
            height: !row.isBase ? implicitHeight : 0
            onTriggered: AppModel.places.setBaseZoneID(row.zoneId)
        }
    }
}
