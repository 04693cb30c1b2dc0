import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Editors

// One calendar of the calendars page: its show-or-hide toggle in the calendar's colour, then
// its name with an optional second line. The body opens the calendar's editor where it can
// be edited (with a chevron saying so); a device calendar's body does nothing.
Item {
    id: row

    property string calendarID
    property string name
    // "#rrggbb", or empty for the standard blue.
    property string rowColor
    property string detail
    property bool isShown: true
    property bool opens: false
    signal toggled()
    signal opened()

    implicitHeight: Math.max(toggle.implicitHeight, body.implicitHeight) + 8
    implicitWidth: toggle.implicitWidth + 10 + body.implicitWidth

    AbstractButton {
        id: toggle
        objectName: "calendarToggle"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Theme.headlineSize + 10
        implicitHeight: Theme.headlineSize + 10
        focusPolicy: Qt.TabFocus
        checkable: false
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.name
        Accessible.checkable: true
        Accessible.checked: row.isShown
        Accessible.description: row.isShown ? qsTr("Shown") : qsTr("Hidden")
        HoverTip {
            shown: toggle.hovered
            text: row.isShown ? qsTr("Shown") : qsTr("Hidden")
        }
        onClicked: row.toggled()

        // Made at once, not deferred: its parts name one another to lay out.
        contentItem: Item { // qmllint disable deferred-property-id
            // A disc in the calendar's colour with a check while shown, its outline while
            // hidden.
            Item {
                id: mark
                objectName: "toggleSymbol"
                readonly property string symbol: row.isShown ? "checkmark.circle.fill" : "circle"
                readonly property color tint: row.rowColor.length > 0 ? row.rowColor : Theme.blue
                anchors.centerIn: parent
                width: Theme.headlineSize + 3
                height: width
                opacity: toggle.down ? 0.6 : 1

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: row.isShown ? mark.tint : "transparent"
                    border.width: row.isShown ? 0 : 1.5
                    border.color: mark.tint
                }
                SymbolImage {
                    visible: row.isShown
                    anchors.centerIn: parent
                    symbol: "checkmark"
                    size: Math.round(parent.width * 0.62)
                    color: "white"
                }
            }
        }
        background: Rectangle {
            radius: height / 2
            color: "transparent"
            border.width: toggle.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
    }

    AbstractButton {
        id: body
        objectName: "calendarBody"
        anchors.left: toggle.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: row.opens
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        focusPolicy: row.opens ? Qt.TabFocus : Qt.NoFocus
        Accessible.role: row.opens ? Accessible.Button : Accessible.StaticText
        Accessible.name: row.detail.length > 0 ? row.name + ", " + row.detail : row.name
        onClicked: row.opened()

        // Made at once, not deferred: its parts name one another to lay out.
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: labels.implicitWidth + 8 + chevron.width
            implicitHeight: labels.implicitHeight
            opacity: body.down ? 0.6 : 1

            Column {
                id: labels
                anchors.left: parent.left
                anchors.right: chevron.visible ? chevron.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1

                Text {
                    objectName: "calendarName"
                    width: parent.width
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.bodySize
                    font.underline: body.visualFocus
                    color: Theme.primaryText
                }
                Text {
                    objectName: "calendarDetail"
                    visible: row.detail.length > 0
                    width: parent.width
                    text: row.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }
            }

            SymbolImage {
                id: chevron
                visible: row.opens
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                size: Theme.captionSize + 2
                color: Theme.tertiaryText
            }
        }
        background: Item {}
    }
}
