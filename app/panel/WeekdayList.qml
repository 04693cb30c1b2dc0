import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The next eight dates on a weekday, with how far each lies in weeks, its place in its month
// and its distance from today; a click goes to the date, the day's menu is its context menu.
Column {
    id: list
    objectName: "weekdayList"

    property AppModel model: AppModel
    property int weekday: 1
    readonly property int count: rows.count

    spacing: 4

    WeekdayListModel {
        id: rows
        days: list.model ? list.model.days : null
        texts: list.model ? list.model.texts : null
        navigation: list.model ? list.model.navigation : null
        selection: list.model ? list.model.selection : null
        weekday: list.weekday
    }

    SectionTitle {
        bottomPadding: 4
        title: rows.title
    }

    Repeater {
        model: rows

        delegate: AbstractButton {
            id: row
            objectName: "weekdayRow" + index

            required property int index
            required property string dayKey
            required property string dateText
            required property string detailText
            required property string relativeText
            required property bool isFlagged
            required property bool isFocus

            width: list.width
            topPadding: 6
            bottomPadding: 6
            leftPadding: 10
            rightPadding: 10
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: dateText + ", " + detailText + ", " + relativeText
            onClicked: rows.select(index)

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: {
                    dayMenu.dayKey = row.dayKey
                    dayMenu.popup()
                }
            }

            background: Rectangle {
                radius: 8
                color: row.isFocus ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14)
                                   : "transparent"
                border.width: row.visualFocus ? 2 : 0
                border.color: Theme.accent
            }

            // Made at once, not deferred: its parts name one another to lay out.
            contentItem: Item { // qmllint disable deferred-property-id
                implicitHeight: texts.implicitHeight

                Column {
                    id: texts
                    anchors.left: parent.left
                    spacing: 2

                    Text {
                        id: date
                        text: row.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        color: Theme.primaryText
                    }

                    Text {
                        objectName: "detail"
                        text: row.detailText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }

                Row {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    spacing: 6

                    SymbolImage {
                        objectName: "flagMark"
                        visible: row.isFlagged
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "flag.fill"
                        size: Theme.captionSize
                        color: Theme.orange
                    }

                    Text {
                        text: row.relativeText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.secondaryText
                    }
                }
            }
        }
    }

    DayMenu {
        id: dayMenu
        model: list.model
    }
}
