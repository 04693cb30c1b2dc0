import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls

// One occurrence on a day as a line: colour bar, time, title, location and the repeat mark.
// A click opens its details (or marks its day while duplicate dates are chosen); the right
// button, the Menu key or Shift+F10 open its menu. `row` is the model's event row item.
Item {
    id: eventRow
    objectName: "eventRow"
    property AppModel model: AppModel
    property var row: ({})
    property bool showsLocation: true
    property real verticalPadding: 6
    property bool stacksTimes: false
    // The stacked times' column is as wide as the widest time of a day, the same in every row:
    // the list measures it once rather than every row.
    property real timeColumnWidth: 0

    readonly property string occurrenceID: row.id || ""
    readonly property color barColor: row.color ? row.color : Theme.blue

    implicitHeight: content.implicitHeight + 2 * verticalPadding
    implicitWidth: content.implicitWidth
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: (row.title || "") + ", " + (row.timeText || "")
    Accessible.onPressAction: open()

    function open() {
        model.panel.open(occurrenceID, row.day || "")
    }

    function openMenu(x, y) {
        menuLoader.active = true
        const menu = menuLoader.item as EventMenu
        menu.popup(eventRow, x, y)
    }

    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()
    Keys.onSpacePressed: open()
    Keys.onMenuPressed: openMenu(12, height)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            openMenu(12, height)
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.selectionFill
        visible: eventRow.activeFocus
        radius: 4
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.topMargin: eventRow.verticalPadding
        anchors.bottomMargin: eventRow.verticalPadding
        spacing: 10

        Rectangle {
            objectName: "colorBar"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (titleText.implicitHeight - height) / 2)
            Layout.preferredWidth: 4
            Layout.preferredHeight: 16
            radius: 2
            color: eventRow.barColor
        }

        Text {
            objectName: "timeText"
            visible: !eventRow.stacksTimes
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: 52
            text: eventRow.row.timeText || ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondaryText
            maximumLineCount: 1
            Layout.preferredHeight: titleText.implicitHeight
            verticalAlignment: Text.AlignVCenter
        }

        Item {
            objectName: "timeColumn"
            visible: eventRow.stacksTimes
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Math.max(eventRow.timeColumnWidth, lines.implicitWidth)
            Layout.preferredHeight: lines.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: eventRow.row.timeText || ""

            Column {
                id: lines
                Text {
                    text: eventRow.row.timeFirst || ""
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subheadlineSize
                    color: eventRow.row.timeFirstIsArrow ? Theme.tertiaryText : Theme.secondaryText
                    Accessible.ignored: true
                }
                Text {
                    visible: text.length > 0
                    text: eventRow.row.timeSecond || ""
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.tertiaryText
                    Accessible.ignored: true
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 1
            Text {
                id: titleText
                objectName: "titleText"
                Layout.fillWidth: true
                text: eventRow.row.title || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.primaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "locationText"
                Layout.fillWidth: true
                visible: eventRow.showsLocation && text.length > 0
                text: eventRow.row.location || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        // Made only for a repeating event: most rows have none.
        Loader {
            objectName: "repeatMark"
            active: eventRow.row.isRecurring === true
            visible: active
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (titleText.implicitHeight - height) / 2)
            sourceComponent: SymbolImage {
                symbol: "repeat"
                size: Theme.captionSize + 1
                color: Theme.tertiaryText
                Accessible.ignored: false
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Repeats")
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: eventRow.open()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => eventRow.openMenu(eventPoint.position.x, eventPoint.position.y)
    }

    Loader {
        id: menuLoader
        active: false
        sourceComponent: EventMenu {
            model: eventRow.model
            occurrenceID: eventRow.occurrenceID
            // Qt 6.4's qmllint takes Qt.callLater for a property that may not be a function.
            // The row may be gone by then: a click that closed the menu can rebuild the rows.
            onClosed: Qt.callLater(() => { if (menuLoader) menuLoader.active = false }) // qmllint disable type
        }
    }
}
