import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// One copyable text: its non-empty lines, and a copy mark that turns into a green check for
// 1.2 s after a press. Every press starts its own reset, so the mark returns 1.2 s after the
// first of several quick presses.
AbstractButton {
    id: row

    // The whole text copied, line feeds included, and the lines shown.
    property string copyText
    property var lines: []
    readonly property bool copied: feedback.copied

    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    font.pixelSize: Theme.calloutSize
    Accessible.name: lines.join(", ")
    Accessible.description: qsTr("Copies this text")

    CopyFeedback {
        id: feedback
        copyTexts: AppModel ? AppModel.copyTexts : null
    }

    onClicked: feedback.copy(row.copyText)

    // Made at once, not deferred: its parts name one another to lay out.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitHeight: Math.max(linesColumn.implicitHeight, mark.height)
        implicitWidth: linesColumn.implicitWidth + 8 + mark.width

        Column {
            id: linesColumn
            anchors.left: parent.left
            anchors.right: mark.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Repeater {
                model: row.lines
                Text {
                    required property string modelData
                    width: linesColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.calloutSize
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(Theme.calloutSize * 0.8)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.primaryText
                    Accessible.ignored: true
                }
            }
        }
        SymbolImage {
            id: mark
            objectName: "copyMark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.copied ? "checkmark" : "doc.on.doc"
            size: Theme.calloutSize
            color: row.copied ? Theme.green : Theme.secondaryText
        }
    }

    background: Rectangle {
        radius: 8
        color: row.down ? Theme.tertiaryFill : Theme.quaternaryFill
        border.width: row.visualFocus ? 1 : 0
        border.color: Theme.accent
    }
}
