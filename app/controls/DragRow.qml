import QtQuick
import Daybrook.Controls

// A row of a list the user orders: dragged up or down with the mouse, or moved with Alt+Up
// and Alt+Down while it has the keyboard focus. It names its own place and the place it
// ends at; the list decides what that means for its data.
FocusScope {
    id: row

    property int position: 0
    property int count: 1
    property bool draggable: true
    // Rows of one list share a group, so that a drop counts only its own list's rows.
    property string group
    property string name
    readonly property bool isDragRow: true
    default property alias content: holder.data

    signal moveRequested(int from, int to)

    width: parent ? parent.width : implicitWidth
    implicitHeight: holder.childrenRect.height
    z: drag.active ? 10 : 0
    activeFocusOnTab: draggable
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.description: draggable ? qsTr("Alt+Up or Alt+Down moves it") : ""

    Keys.onPressed: (event) => {
        if (!row.draggable || !(event.modifiers & Qt.AltModifier))
            return
        if (event.key === Qt.Key_Up && row.position > 0) {
            row.moveRequested(row.position, row.position - 1)
            event.accepted = true
        } else if (event.key === Qt.Key_Down && row.position < row.count - 1) {
            row.moveRequested(row.position, row.position + 1)
            event.accepted = true
        }
    }

    // The row under the dragged row's middle is where it lands.
    function dropIndex(middle) {
        let target = 0
        const siblings = row.parent.children
        for (let i = 0; i < siblings.length; ++i) {
            const sibling = siblings[i]
            if (sibling.isDragRow && sibling.group === row.group && sibling.visible
                    && middle >= sibling.y)
                target = Math.max(target, sibling.position)
        }
        return target
    }

    // The lifted row carries its own ground, so that it hides the rows it passes over.
    Rectangle {
        x: holder.x
        y: holder.y
        width: holder.width
        height: holder.height
        color: Theme.background
        visible: drag.active
        radius: 6

        Rectangle {
            anchors.fill: parent
            color: Theme.selectionFill
            radius: 6
        }
    }

    Item {
        id: holder
        width: row.width
        height: row.height
    }

    Rectangle {
        anchors.fill: holder
        anchors.margins: -2
        y: holder.y
        color: Theme.clear
        radius: 6
        border.width: row.activeFocus && !drag.active ? 2 : 0
        border.color: Theme.accent
    }

    DragHandler {
        id: drag
        target: holder
        enabled: row.draggable && row.count > 1
        xAxis.enabled: false
        // The row moves within its list, never over what stands above or below it.
        yAxis.minimum: -row.y
        yAxis.maximum: row.parent ? row.parent.height - row.y - row.height : 0
        cursorShape: Qt.ClosedHandCursor
        onActiveChanged: {
            if (active)
                return
            const target = row.dropIndex(row.y + holder.y + holder.height / 2)
            holder.y = 0
            if (target !== row.position)
                row.moveRequested(row.position, target)
        }
    }
}
