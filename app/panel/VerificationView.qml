import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The checked message: the counts, the message with each date coloured by its verdict, one
// row per date, the years assumed, the corrected notation and flagging the dates.
Column {
    id: view
    objectName: "verificationView"

    property AppModel model: AppModel
    // The part of the view in sight, in its own coordinates: the rows outside it are not made.
    property real viewportTop: 0
    property real viewportHeight: Window.height

    spacing: 12

    VerificationResults {
        id: results
        panel: view.model ? view.model.panel : null
        days: view.model ? view.model.days : null
        texts: view.model ? view.model.texts : null
        copyTexts: view.model ? view.model.copyTexts : null
        selection: view.model ? view.model.selection : null
        navigation: view.model ? view.model.navigation : null
        document: message.textDocument
        dark: Theme.dark
    }

    Row {
        objectName: "counts"
        spacing: 12

        Repeater {
            model: [
                { shown: results.matchCount > 0, title: results.matchTitle, mark: "match" },
                { shown: results.mismatchCount > 0, title: results.mismatchTitle, mark: "mismatch" }
            ]

            delegate: Row {
                required property var modelData
                visible: modelData.shown
                spacing: 4

                MarkBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    size: Theme.calloutSize
                    mark: parent.modelData.mark
                }

                Text {
                    text: parent.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                }
            }
        }
    }

    SectionTitle { title: qsTr("Text you gave") }

    Rectangle {
        width: view.width
        height: Math.min(message.contentHeight, message.tenLines) + 20
        radius: 10
        color: Qt.rgba(Theme.quaternaryFill.r, Theme.quaternaryFill.g, Theme.quaternaryFill.b,
                       Theme.quaternaryFill.a * 0.5)
        clip: true

        Flickable {
            anchors.fill: parent
            anchors.margins: 10
            contentHeight: message.contentHeight
            boundsBehavior: Flickable.StopAtBounds

            // Filled by VerificationResults with character formats; never parsed as markup.
            TextEdit {
                id: message
                objectName: "message"

                readonly property real tenLines: font.pixelSize * 1.3 * 10

                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.pixelSize: Theme.calloutSize
                color: Theme.primaryText
            }
        }
    }

    // Only the rows in sight of the panel, and a little around them, are made: a message may
    // name a thousand dates. The area is as tall as all rows; the list inside it covers the
    // part in sight and follows the panel's scrolling.
    Item {
        id: rowsArea
        objectName: "mentionRows"
        width: view.width
        implicitHeight: rowsList.contentHeight

        onYChanged: rowsList.followViewport()

        ListView {
            id: rowsList
            objectName: "mentionList"

            property bool following: false

            // Sets the list over the part of the area in sight (a sliver when none is), with
            // its content moved so that each row shows at its place in the area.
            function followViewport() {
                if (following)
                    return
                following = true
                // Moving the list makes rows whose sizes move its content again.
                for (let turn = 0; turn < 3; ++turn) {
                    const sightTop = view.viewportTop - rowsArea.y
                    const top = Math.max(0, Math.min(sightTop, contentHeight - 1))
                    const bottom = Math.max(top + 1, Math.min(contentHeight,
                                                              sightTop + view.viewportHeight))
                    if (y === top && height === bottom - top && contentY === originY + top)
                        break
                    y = top
                    height = bottom - top
                    contentY = originY + top
                }
                following = false
            }

            width: rowsArea.width
            interactive: false
            spacing: 10
            // No rows made ahead: they are made asynchronously, and a new message resetting the
            // list while one is being made leaves Qt's delegate model cancelling a row it no
            // longer has.
            cacheBuffer: 0
            // A current item would be kept made wherever the list is scrolled.
            currentIndex: -1
            model: results.rows

            onContentHeightChanged: followViewport()
            onOriginYChanged: followViewport()
            Connections {
                target: view
                function onViewportTopChanged() { rowsList.followViewport() }
                function onViewportHeightChanged() { rowsList.followViewport() }
            }

            delegate: Item {
                id: row
                objectName: "mentionRow" + index

                required property int index
                required property string text
                required property string mark
                required property var lines
                required property string correctedText
                required property string dayKey

                width: view.width
                implicitHeight: rowContent.implicitHeight
                Accessible.role: dayKey !== "" ? Accessible.Button : Accessible.StaticText
                // A JavaScript array: qmllint 6.4 looks its methods up on the list type.
                Accessible.name: [text].concat(lines).join(", ") // qmllint disable type

                TapHandler {
                    enabled: row.dayKey !== ""
                    onTapped: results.selectRow(row.index)
                }

                Row {
                    id: rowContent
                    width: parent.width
                    spacing: 8

                    MarkBadge {
                        id: badge
                        y: 1
                        size: Theme.bodySize
                        mark: row.mark
                    }

                    Column {
                        width: parent.width - badge.width - rowContent.spacing
                        spacing: 3

                        Text {
                            width: parent.width
                            text: row.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.calloutSize
                            font.weight: Font.DemiBold
                            color: Theme.primaryText
                        }

                        Repeater {
                            model: row.lines

                            delegate: Text {
                                required property string modelData
                                width: parent.width
                                text: modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.calloutSize
                                color: Theme.secondaryText
                            }
                        }

                        CopyButton {
                            objectName: "correctedCopy"
                            visible: row.correctedText !== ""
                            model: view.model
                            title: row.correctedText
                            text: row.correctedText
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "yearsNote"
        width: view.width
        visible: results.yearsNote !== ""
        text: results.yearsNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Rectangle {
        visible: results.hasCorrectedDates
        width: view.width
        height: 1
        color: Theme.separator
    }

    Item {
        visible: results.hasCorrectedDates
        width: view.width
        implicitHeight: copyCorrected.implicitHeight

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            SectionTitle {
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Corrected notation")
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: results.correctedCountText
                textFormat: Text.PlainText
                font.pixelSize: Theme.subheadlineSize
                color: Theme.tertiaryText
            }
        }

        // The dates go out in the user's copy formats, not as the line below shows them.
        CopyButton {
            id: copyCorrected
            objectName: "copyCorrected"
            anchors.right: parent.right
            model: view.model
            title: qsTr("Copy")
            text: results.correctedCopyText
        }
    }

    Text {
        objectName: "correctedLine"
        width: view.width
        visible: results.hasCorrectedDates
        text: results.correctedLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.calloutSize
        color: Theme.primaryText
    }

    Button {
        objectName: "flagDates"
        visible: results.hasResolvedDates
        enabled: results.canFlag
        text: results.flagTitle
        icon.source: "image://symbol/flag"
        icon.width: 13
        icon.height: 13
        icon.color: enabled ? Theme.primaryText : Theme.tertiaryText
        font.pixelSize: Theme.footnoteSize
        topPadding: 4
        bottomPadding: 4
        onClicked: results.flagResolvedDates()
    }
}
