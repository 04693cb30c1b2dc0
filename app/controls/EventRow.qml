import QtQuick
import QtQuick.Controls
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
        menuRelease.stop()
        if (!menu) {
            menuLoader.setSource(Qt.resolvedUrl("EventMenu.qml"),
                                 { model: eventRow.model, occurrenceID: eventRow.occurrenceID })
        }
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

    // Laid out by hand rather than by layouts: a list of days shows hundreds of these rows,
    // and a layout with its attached settings costs several objects per row.
    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: eventRow.verticalPadding
        anchors.bottomMargin: eventRow.verticalPadding

        readonly property real spacing: 10
        readonly property real timeX: colorBar.width + spacing
        // Whole points, as a layout gives its items.
        readonly property real timeWidth: Math.ceil(eventRow.stacksTimes
                                                    ? Math.max(eventRow.timeColumnWidth,
                                                               lines.implicitWidth)
                                                    : Math.max(52, timeText.implicitWidth))
        readonly property real textsX: timeX + timeWidth + spacing
        readonly property real repeatReach: repeatMark.active ? repeatMark.width + spacing : 0

        implicitWidth: textsX + Math.max(titleText.implicitWidth,
                                         locationText.visible ? locationText.implicitWidth : 0)
                       + repeatReach
        implicitHeight: Math.max(colorBar.y + colorBar.height,
                                 eventRow.stacksTimes ? lines.implicitHeight : timeText.height,
                                 texts.implicitHeight,
                                 repeatMark.active ? repeatMark.y + repeatMark.height : 0)

        Rectangle {
            id: colorBar
            objectName: "colorBar"
            y: Math.max(0, (titleText.implicitHeight - height) / 2)
            width: 4
            height: 16
            radius: 2
            color: eventRow.barColor
        }

        Text {
            id: timeText
            objectName: "timeText"
            visible: !eventRow.stacksTimes
            x: content.timeX
            width: content.timeWidth
            height: titleText.implicitHeight
            text: eventRow.row.timeText || ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondaryText
            maximumLineCount: 1
            verticalAlignment: Text.AlignVCenter
        }

        Item {
            objectName: "timeColumn"
            visible: eventRow.stacksTimes
            x: content.timeX
            width: content.timeWidth
            height: lines.implicitHeight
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

        Column {
            id: texts
            x: content.textsX
            width: Math.max(0, content.width - content.textsX - content.repeatReach)
            spacing: 1
            Text {
                id: titleText
                objectName: "titleText"
                width: parent.width
                text: eventRow.row.title || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.primaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                id: locationText
                objectName: "locationText"
                width: parent.width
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
            id: repeatMark
            objectName: "repeatMark"
            active: eventRow.row.isRecurring === true
            visible: active
            x: content.width - width
            y: Math.max(0, (titleText.implicitHeight - height) / 2)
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
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (eventPoint, button) => {
            if (button === Qt.RightButton)
                eventRow.openMenu(eventPoint.position.x, eventPoint.position.y)
            else
                eventRow.open()
        }
    }

    // The menu, made when asked and named by its file: a start does not load its types.
    Loader {
        id: menuLoader
        onLoaded: {
            eventRow.menu.model = Qt.binding(() => eventRow.model)
            eventRow.menu.occurrenceID = Qt.binding(() => eventRow.occurrenceID)
        }
    }
    // Untyped: naming the menu's type would load it.
    readonly property var menu: menuLoader.item
    Connections {
        target: menuLoader.item
        ignoreUnknownSignals: true
        function onClosed() { menuRelease.start() }
    }

    // Lets the menu go once its close has finished. The row may be gone by then (a click that
    // closed the menu can rebuild the rows): its own timer goes with it, where a deferred call
    // would run in a context that no longer is.
    Timer {
        id: menuRelease
        interval: 0
        onTriggered: menuLoader.source = ""
    }
}
