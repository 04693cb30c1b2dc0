import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Panel

// One holiday or day-off line of the focused day; the user's own days off can be edited
// while their file can be written.
Row {
    id: row

    property string text
    property bool canEdit: false
    signal editRequested()

    spacing: 8

    Text {
        id: label
        width: Math.min(implicitWidth, (row.parent ? row.parent.width : 280)
                        - (edit.visible ? edit.width + row.spacing : 0))
        text: row.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: Theme.captionSize
        color: Theme.holiday
    }

    AbstractButton {
        id: edit
        objectName: "editDayOff"
        visible: row.canEdit
        anchors.baseline: label.baseline
        text: qsTr("Edit")
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Edit Day Off…")
        onClicked: row.editRequested()

        contentItem: Text {
            text: edit.text
            font.pixelSize: Theme.captionSize
            font.underline: edit.visualFocus
            color: Theme.accent
            opacity: edit.down ? 0.6 : 1
        }
    }
}
