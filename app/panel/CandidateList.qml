import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The readings of the typed text, one row each. A click goes to the row's day; Return in the
// field goes to the first row, which the tint marks.
Column {
    id: list
    objectName: "candidateList"

    property AppModel model: AppModel
    readonly property int count: rows.count

    spacing: 8

    Repeater {
        model: CandidateListModel {
            id: rows
            panel: list.model ? list.model.panel : null
            days: list.model ? list.model.days : null
            texts: list.model ? list.model.texts : null
            navigation: list.model ? list.model.navigation : null
        }

        delegate: AbstractButton {
            id: row
            objectName: "candidateRow" + index

            required property int index
            required property string reading
            required property string dateText
            required property string relativeText
            required property string note
            required property bool isFirst

            width: list.width
            padding: 10
            Accessible.name: reading + ", " + dateText + ", " + relativeText
            focusPolicy: Qt.TabFocus
            onClicked: rows.accept(index)

            background: Rectangle {
                radius: 10
                color: row.isFirst ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14)
                                   : Qt.rgba(Theme.quaternaryFill.r, Theme.quaternaryFill.g,
                                             Theme.quaternaryFill.b, Theme.quaternaryFill.a * 0.5)
            }

            // Made at once, not deferred: its parts name one another to lay out.
            contentItem: Column { // qmllint disable deferred-property-id
                spacing: 3

                Text {
                    width: parent.width
                    text: row.reading
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                    color: Theme.secondaryText
                }

                Item {
                    width: parent.width
                    implicitHeight: Math.max(date.implicitHeight, distance.implicitHeight)

                    Text {
                        id: date
                        objectName: "dateText"
                        anchors.left: parent.left
                        anchors.right: distance.left
                        anchors.rightMargin: 8
                        text: row.dateText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.DemiBold
                        color: Theme.primaryText
                    }

                    Text {
                        id: distance
                        anchors.right: parent.right
                        anchors.baseline: date.baseline
                        text: row.relativeText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.secondaryText
                    }
                }

                Text {
                    objectName: "note"
                    width: parent.width
                    visible: row.note !== ""
                    text: row.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }
            }
        }
    }

    Text {
        objectName: "choiceCaption"
        width: list.width
        visible: rows.count >= 2
        text: qsTr("The calendar does not move until you choose one.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Text {
        objectName: "returnCaption"
        width: list.width
        text: qsTr("Press Return to go to the first one.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.tertiaryText
    }
}
