import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// One event as a coloured card: its time (unless all-day) and its title, on a tint of the
// event's colour with a bar of it at the leading edge. A click opens the event with the
// card's day, a shift-click stretches the range to that day, a secondary click asks for the
// event's menu.
Item {
    id: card
    objectName: "card-" + eventId

    // The roles of the day's event list.
    required property string eventId
    required property string title
    required property string timeText
    required property string narrowTimeText
    required property bool isAllDay
    required property string eventColor
    required property real fill
    required property string accessibleLabel
    property string dayKey
    property bool isNarrow: false
    property bool fillsHeight: false
    property AppModel model: AppModel
    signal menuRequested(string occurrenceID)

    readonly property color tint: eventColor !== "" ? eventColor : Theme.blue
    readonly property color textColor: Qt.tint(Theme.primaryText, Qt.rgba(tint.r, tint.g, tint.b, 0.4))

    implicitHeight: content.implicitHeight + 6
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, card.fill)
    }

    // Rounded on the left like the card, square on the right.
    Item {
        width: 3
        height: parent.height
        clip: true
        Rectangle {
            width: 10
            height: parent.height
            radius: 5
            color: card.tint
        }
    }

    Column {
        id: content
        x: 6
        y: 3
        width: Math.max(0, card.width - 8)
        height: card.fillsHeight ? card.height - 6 : implicitHeight

        Text {
            objectName: "cardTime"
            width: parent.width
            visible: !card.isAllDay
            text: card.isNarrow ? card.narrowTimeText : card.timeText
            textFormat: Text.PlainText
            font.pixelSize: card.isNarrow ? 9 : 11
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: font.pixelSize * 0.8
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.62)
        }

        Text {
            objectName: "cardTitle"
            width: parent.width
            height: card.fillsHeight ? Math.max(0, parent.height - y) : implicitHeight
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: card.isNarrow ? 10 : 12
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: card.fillsHeight ? 1000 : (card.isNarrow ? 3 : 2)
            elide: Text.ElideRight
            color: card.textColor
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                card.menuRequested(card.eventId)
            else if (mouse.modifiers & Qt.ShiftModifier)
                DayGestureActions.shiftClick(card.model.selection, card.dayKey)
            else
                card.model.panel.open(card.eventId, card.dayKey)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: model.panel.open(eventId, dayKey)
}
