import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// The context menu of one occurrence. An event the user may change offers its colour, editing
// and deleting; every event offers its details, duplicating and copying.
AppMenu {
    id: menu
    objectName: "eventMenu"
    property AppModel model: AppModel
    property string occurrenceID

    readonly property alias logic: logic

    // Wide enough for the row of nine swatches.
    width: Math.max(implicitWidth, colorItem.visible ? colorItem.implicitWidth : 0)

    EventMenuModel {
        id: logic
        events: menu.model ? menu.model.events : null
        panel: menu.model ? menu.model.panel : null
        texts: menu.model ? menu.model.texts : null
        copyTexts: menu.model ? menu.model.copyTexts : null
        occurrenceID: menu.occurrenceID
    }

    // A menu whose row goes (its list let it go) or whose loader lets it go lives on until
    // its deletion with its context cleared: it follows the events no more, or their next
    // change would lay its items out again with no engine to read their symbols.
    Component.onDestruction: logic.events = null

    MenuItem {
        id: colorItem
        objectName: "eventMenuColor"
        visible: logic.editable
        // Not `visible`: it reads false while the menu is closed, and the menu would be placed
        // by the smaller height, then scrolled and moved once shown.
        height: logic.editable ? implicitHeight : 0
        implicitWidth: swatchRow.implicitWidth + leftPadding + rightPadding + 8
        // The swatch the arrow keys have reached.
        property int current: Math.max(0, logic.selectedSwatch)

        Accessible.name: qsTr("Color")
        Keys.onLeftPressed: current = Math.max(0, current - 1)
        Keys.onRightPressed: current = Math.min(logic.swatches.length - 1, current + 1)
        Keys.onReturnPressed: choose(current)
        Keys.onEnterPressed: choose(current)
        Keys.onSpacePressed: choose(current)
        onTriggered: {}

        function choose(index) {
            const swatch = logic.swatches[index]
            if (swatch === undefined)
                return
            logic.chooseColor(swatch.value)
            menu.close()
        }

        // Made at once, not deferred: its parts name one another to lay out.
        contentItem: Column { // qmllint disable deferred-property-id
            spacing: 6
            Label {
                text: qsTr("Color")
                color: Theme.secondaryText
                font.pixelSize: Theme.subheadlineSize
            }
            Row {
                id: swatchRow
                spacing: 6
                Repeater {
                    model: logic.swatches
                    delegate: Rectangle {
                        id: swatch
                        objectName: "swatch" + index
                        required property var modelData
                        required property int index
                        readonly property bool chosen: index === logic.selectedSwatch
                        width: 22
                        height: 22
                        radius: 11
                        color: Theme.clear
                        border.width: chosen ? 2 : (colorItem.activeFocus && colorItem.current === index ? 1 : 0)
                        border.color: chosen ? Theme.primaryText : Theme.accent

                        Rectangle {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            radius: 8
                            color: swatch.modelData.color.length > 0 ? swatch.modelData.color : Theme.blue
                        }

                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.title
                        Accessible.checkable: true
                        Accessible.checked: chosen

                        // Only while the menu is open: a tip still due when a click has closed
                        // the menu would look for a window its swatch has left.
                        HoverTip {
                            shown: tapArea.hovered && menu.opened
                            text: swatch.modelData.title
                            delay: 500
                        }

                        HoverHandler {
                            id: tapArea
                        }
                        // Takes the press for itself: the views under the menu would otherwise
                        // take it too, tap what lies beneath, and keep holding the press in an
                        // event box the new colour remakes.
                        TapHandler {
                            gesturePolicy: TapHandler.WithinBounds
                            grabPermissions: PointerHandler.CanTakeOverFromAnything
                            onTapped: colorItem.choose(swatch.index)
                        }
                    }
                }
            }
        }
    }
    MenuSeparator {
        visible: logic.editable
        height: logic.editable ? implicitHeight : 0
    }
    AppMenuItem {
        objectName: "eventMenuShowDetails"
        text: qsTr("Show Details")
        icon.source: "image://symbol/info.circle"
        onTriggered: logic.showDetails()
    }
    AppMenuItem {
        objectName: "eventMenuEdit"
        text: qsTr("Edit…")
        icon.source: "image://symbol/pencil"
        visible: logic.editable
        height: logic.editable ? implicitHeight : 0
        onTriggered: logic.edit()
    }
    AppMenuItem {
        objectName: "eventMenuDuplicate"
        text: qsTr("Duplicate…")
        icon.source: "image://symbol/plus.square.on.square"
        onTriggered: logic.duplicate()
    }
    AppMenuItem {
        objectName: "eventMenuCopy"
        text: qsTr("Copy")
        icon.source: "image://symbol/doc.on.doc"
        onTriggered: logic.copy()
    }
    MenuSeparator {
        visible: logic.editable
        height: logic.editable ? implicitHeight : 0
    }
    MenuItem {
        objectName: "eventMenuDelete"
        text: qsTr("Delete…")
        icon.source: "image://symbol/trash"
        icon.color: Theme.red
        palette.windowText: Theme.red
        visible: logic.editable
        height: logic.editable ? implicitHeight : 0
        onTriggered: logic.requestDelete()
    }
}
