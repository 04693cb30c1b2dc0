import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Chooses the days onto which an event is duplicated: typed dates, quick steps from the
// latest chosen day, the flagged days, and clicks in the calendar. "Next" (or Return) leads
// to the event editor, which makes the copies.
FocusScope {
    id: page
    objectName: "DuplicateDatesPage"

    property AppModel model: AppModel
    property string occurrenceID
    readonly property alias dates: dates

    DuplicateDatesModel {
        id: dates
        days: page.model ? page.model.days : null
        texts: page.model ? page.model.texts : null
        events: page.model ? page.model.events : null
        panel: page.model ? page.model.panel : null
        selection: page.model ? page.model.selection : null
        occurrenceID: page.occurrenceID
    }

    Component.onCompleted: dates.loadDemoInput()

    Keys.onReturnPressed: (event) => page.returnPressed(event)
    Keys.onEnterPressed: (event) => page.returnPressed(event)

    function returnPressed(event) {
        if (dates.canGoNext)
            dates.next()
        else
            event.accepted = false
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Text {
            objectName: "missingText"
            visible: !dates.found
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            text: dates.missingText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
            color: Theme.secondaryText
        }

        ColumnLayout {
            visible: dates.found
            width: scroller.availableWidth - 32
            x: 16
            spacing: 18

            Item { implicitHeight: 0 }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                Text {
                    objectName: "eventTitle"
                    text: dates.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Heading
                }
                Text {
                    text: dates.eventDayText
                    font.pixelSize: Theme.calloutSize
                    color: Theme.secondaryText
                }
                EditorNote {
                    text: qsTr("Tap days on the calendar to add or remove them.")
                    Layout.fillWidth: true
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                RowLayout {
                    spacing: 8
                    SectionTitle { title: qsTr("Duplicate To") }
                    Text {
                        objectName: "targetCount"
                        text: dates.countText
                        font.pixelSize: Theme.subheadlineSize
                        color: Theme.tertiaryText
                    }
                }

                Text {
                    objectName: "noDates"
                    visible: !dates.hasTargets
                    text: qsTr("No dates yet.")
                    font.pixelSize: Theme.calloutSize
                    color: Theme.secondaryText
                }

                Repeater {
                    objectName: "targetRows"
                    model: dates.targets
                    delegate: RowLayout {
                        id: targetRow
                        required property var modelData
                        spacing: 8
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        Layout.bottomMargin: 2

                        SymbolImage {
                            symbol: "circle"
                            size: Theme.captionSize
                            color: Theme.accent
                        }
                        Text {
                            text: targetRow.modelData.dateText
                            font.pixelSize: Theme.calloutSize
                            color: Theme.primaryText
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                        Text {
                            text: targetRow.modelData.relativeText
                            font.pixelSize: Theme.calloutSize
                            color: Theme.secondaryText
                        }
                        AbstractButton {
                            id: removeTarget
                            objectName: "removeTarget"
                            text: qsTr("Remove")
                            implicitWidth: 20
                            implicitHeight: 20
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: text + " " + targetRow.modelData.dateText
                            HoverTip {
                                shown: removeTarget.hovered
                                text: removeTarget.text
                            }
                            onClicked: dates.removeTarget(targetRow.modelData.day)
                            contentItem: SymbolImage {
                                symbol: "xmark"
                                size: Theme.captionSize
                                color: Theme.tertiaryText
                                opacity: removeTarget.down ? 0.6 : 1
                            }
                            background: Rectangle {
                                radius: width / 2
                                color: "transparent"
                                border.width: removeTarget.visualFocus ? 2 : 0
                                border.color: Theme.accent
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true

                SectionTitle { title: qsTr("Add by Typing") }

                TextField {
                    id: queryField
                    objectName: "queryField"
                    Layout.fillWidth: true
                    maximumLength: dates.fieldLengthLimit
                    text: dates.query
                    placeholderText: qsTr("Date, words, +1w, or text")
                    Accessible.name: qsTr("Add by Typing")
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    background: Rectangle {
                        radius: 11
                        color: Theme.quaternaryFill
                        border.width: queryField.activeFocus ? 1 : 0
                        border.color: Theme.accent
                    }
                    onTextEdited: {
                        dates.query = text
                        if (text === "")
                            TypingHistory.forgetWhenEmpty(queryField)
                    }
                }

                Text {
                    objectName: "readLimitNote"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: dates.readLimitNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }

                Text {
                    objectName: "nothingFound"
                    visible: dates.resultKind === "nothing"
                    text: qsTr("No dates found.")
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }

                Repeater {
                    objectName: "resultRows"
                    // By position, so that a pick keeps the row and its keyboard focus.
                    model: dates.results.length
                    delegate: AbstractButton {
                        id: result
                        required property int index
                        readonly property var modelData: dates.results[index]
                            ?? ({ id: "", day: "", readingText: "", dateText: "", noteText: "", added: false })
                        Layout.fillWidth: true
                        padding: 8
                        focusPolicy: Qt.TabFocus
                        text: modelData.dateText
                        Accessible.role: Accessible.Button
                        Accessible.name: (modelData.readingText.length > 0 ? modelData.readingText + ", " : "")
                            + modelData.dateText
                        Accessible.description: modelData.added ? qsTr("Added") : qsTr("Add")
                        onClicked: dates.addResult(index)

                        background: Rectangle {
                            radius: 10
                            color: Theme.quaternaryFill
                            opacity: result.down ? 0.6 : 1
                            border.width: result.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }

                        contentItem: RowLayout {
                            spacing: 8
                            ColumnLayout {
                                spacing: 2
                                Layout.fillWidth: true
                                Text {
                                    visible: text.length > 0
                                    text: result.modelData.readingText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    font.weight: Font.DemiBold
                                    color: Theme.secondaryText
                                    Layout.fillWidth: true
                                }
                                Text {
                                    text: result.modelData.dateText
                                    font.pixelSize: Theme.calloutSize
                                    font.weight: Font.DemiBold
                                    color: Theme.primaryText
                                    Layout.fillWidth: true
                                }
                                Text {
                                    visible: text.length > 0
                                    text: result.modelData.noteText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                    Layout.fillWidth: true
                                }
                            }
                            SymbolImage {
                                symbol: result.modelData.added ? "checkmark.circle.fill" : "plus.circle"
                                size: 16
                                color: Theme.accent
                                Layout.alignment: Qt.AlignTop
                            }
                        }
                    }
                }

                Text {
                    objectName: "pickHint"
                    visible: dates.showsPickHint
                    text: qsTr("Add the one you mean.")
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }

                AbstractButton {
                    id: addAll
                    objectName: "addAllResults"
                    visible: dates.addAllTitle.length > 0
                    text: dates.addAllTitle
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: dates.addAllResults()
                    contentItem: Row {
                        spacing: 6
                        opacity: addAll.down ? 0.6 : 1
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "plus.circle"
                            size: 14
                            color: Theme.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: addAll.text
                            font.pixelSize: Theme.bodySize
                            font.underline: addAll.visualFocus
                            color: Theme.accent
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true

                SectionTitle {
                    objectName: "stepsTitle"
                    title: dates.stepsTitle
                    Layout.fillWidth: true
                }

                RowLayout {
                    spacing: 6
                    Repeater {
                        model: [
                            { name: "stepWeek", title: qsTr("+1 Week"), offset: "+1w" },
                            { name: "stepTwoWeeks", title: qsTr("+2 Weeks"), offset: "+2w" },
                            { name: "stepMonth", title: qsTr("+1 Month"), offset: "+1m" }
                        ]
                        delegate: Button {
                            required property var modelData
                            objectName: modelData.name
                            text: modelData.title
                            focusPolicy: Qt.TabFocus
                            font.pixelSize: Theme.footnoteSize
                            Accessible.name: text
                            onClicked: dates.applyStep(modelData.offset)
                        }
                    }
                }

                Text {
                    objectName: "clampNote"
                    visible: text.length > 0
                    text: dates.clampNote
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                    Layout.fillWidth: true
                }
            }

            ColumnLayout {
                objectName: "flaggedSection"
                visible: dates.flagged.length > 0
                spacing: 6
                Layout.fillWidth: true

                RowLayout {
                    Layout.fillWidth: true
                    SectionTitle { title: qsTr("Flagged days") }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        id: addFlagged
                        objectName: "addAllFlagged"
                        text: qsTr("Add All")
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        onClicked: dates.addAllFlagged()
                        contentItem: Text {
                            text: addFlagged.text
                            font.pixelSize: Theme.calloutSize
                            font.underline: addFlagged.visualFocus
                            color: Theme.accent
                            opacity: addFlagged.down ? 0.6 : 1
                        }
                    }
                }

                Repeater {
                    model: dates.flagged.length
                    delegate: AbstractButton {
                        id: flaggedRow
                        required property int index
                        readonly property var modelData: dates.flagged[index]
                            ?? ({ day: "", dateText: "", isTarget: false })
                        Layout.fillWidth: true
                        topPadding: 2
                        bottomPadding: 2
                        focusPolicy: Qt.TabFocus
                        checkable: false
                        text: modelData.dateText
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Accessible.selected: modelData.isTarget
                        onClicked: dates.toggleFlagged(modelData.day)
                        background: Rectangle {
                            color: "transparent"
                            border.width: flaggedRow.visualFocus ? 2 : 0
                            border.color: Theme.accent
                            radius: 4
                        }
                        contentItem: RowLayout {
                            spacing: 8
                            opacity: flaggedRow.down ? 0.6 : 1
                            SymbolImage {
                                symbol: "flag.fill"
                                size: Theme.captionSize
                                color: Theme.orange
                            }
                            Text {
                                text: flaggedRow.modelData.dateText
                                font.pixelSize: Theme.calloutSize
                                color: Theme.primaryText
                            }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                            SymbolImage {
                                symbol: flaggedRow.modelData.isTarget ? "checkmark.circle.fill" : "circle"
                                size: 16
                                color: flaggedRow.modelData.isTarget ? Theme.accent : Theme.secondaryText
                            }
                        }
                    }
                }
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text {
                        text: qsTr("Flag the new dates")
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                    }
                    Text {
                        text: qsTr("Find them later to edit each copy.")
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                        Layout.fillWidth: true
                    }
                }
                Switch {
                    objectName: "flagSwitch"
                    checked: page.model.preferences.flagsDuplicateDates
                    Accessible.name: qsTr("Flag the new dates")
                    onToggled: {
                        page.model.preferences.flagsDuplicateDates = checked
                        checked = Qt.binding(() => page.model.preferences.flagsDuplicateDates)
                    }
                }
            }

            RowLayout {
                spacing: 8
                GlassButton {
                    objectName: "nextStep"
                    text: qsTr("Next")
                    prominent: true
                    enabled: dates.canGoNext
                    onClicked: dates.next()
                }
                GlassButton {
                    objectName: "cancelDuplicate"
                    text: qsTr("Cancel")
                    onClicked: dates.cancel()
                }
            }

            Item { implicitHeight: 0 }
        }
    }
}
