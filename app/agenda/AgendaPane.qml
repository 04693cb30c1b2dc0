import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Agenda

// The focus day's events under the calendar: a grabber that resizes the pane, the day's
// header with its weather, flag and new-event buttons, and the day's event rows.
Item {
    id: pane
    objectName: "agendaPane"
    property AppModel model: AppModel
    property real maxHeight: 56
    readonly property alias agenda: agenda
    // Set while a double tap's change of height is animated.
    property bool springing: false

    implicitHeight: agenda.shownHeight
    clip: true

    Behavior on implicitHeight {
        enabled: pane.springing && !Theme.reduceMotion
        NumberAnimation {
            duration: 500
            easing.type: Easing.OutCubic
            onRunningChanged: if (!running) pane.springing = false
        }
    }

    AgendaListModel {
        id: agenda
        days: pane.model ? pane.model.days : null
        navigation: pane.model ? pane.model.navigation : null
        selection: pane.model ? pane.model.selection : null
        preferences: pane.model ? pane.model.preferences : null
        texts: pane.model ? pane.model.texts : null
        events: pane.model ? pane.model.events : null
        panel: pane.model ? pane.model.panel : null
        maxHeight: pane.maxHeight
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: grabber
            objectName: "agendaGrabber"
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            activeFocusOnTab: true

            Accessible.role: Accessible.Slider
            Accessible.name: qsTr("Events Pane Height")
            Accessible.description: agenda.heightText
            Accessible.onIncreaseAction: agenda.increment()
            Accessible.onDecreaseAction: agenda.decrement()
            Keys.onUpPressed: agenda.increment()
            Keys.onDownPressed: agenda.decrement()

            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 5
                radius: 2.5
                color: grabber.activeFocus ? Theme.accent : Theme.tertiaryText
            }

            MouseArea {
                id: dragArea
                anchors.fill: parent
                cursorShape: Qt.SplitVCursor
                property real startY: 0
                property bool dragging: false

                onPressed: mouse => {
                    startY = mapToGlobal(mouse.x, mouse.y).y
                    dragging = false
                }
                onPositionChanged: mouse => {
                    const translation = mapToGlobal(mouse.x, mouse.y).y - startY
                    if (!dragging && Math.abs(translation) < 1)
                        return
                    dragging = true
                    agenda.drag(translation)
                }
                onReleased: {
                    dragging = false
                    agenda.endDrag()
                }
                onCanceled: {
                    dragging = false
                    agenda.endDrag()
                }
                onDoubleClicked: {
                    pane.springing = true
                    agenda.doubleTap()
                }
            }
        }

        RowLayout {
            id: header
            objectName: "agendaHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 4
            spacing: 10

            readonly property var forecast: pane.model.weather.forecasts[agenda.dayKey]
            readonly property bool hasForecast: forecast !== undefined

            // The first arrangement of the title, relative day and weather that fits.
            readonly property int arrangement: {
                const room = titleGroup.width
                const title = dayTitle.implicitWidth
                const relative = relativeLabel.implicitWidth + 10
                if (!hasForecast)
                    return title + relative <= room ? 4 : 5
                const widths = [title + relative + 10 + rainMeasure.implicitWidth,
                                title + relative + 10 + plainMeasure.implicitWidth,
                                title + 10 + plainMeasure.implicitWidth]
                for (let i = 0; i < widths.length; ++i) {
                    if (widths[i] <= room)
                        return i
                }
                return 3
            }

            Item {
                id: titleGroup
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredHeight: titleRow.implicitHeight
                clip: true

                Row {
                    id: titleRow
                    spacing: 10
                    Label {
                        id: dayTitle
                        objectName: "agendaDayTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: agenda.dayTitle
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.subheadlineSize
                        font.weight: Font.DemiBold
                        color: Theme.primaryText
                    }
                    Label {
                        id: relativeLabel
                        objectName: "agendaRelativeDay"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: header.arrangement <= 1 || header.arrangement === 4
                        text: agenda.relativeText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.subheadlineSize
                        color: Theme.secondaryText
                    }
                    WeatherSummary {
                        objectName: "agendaWeather"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: header.hasForecast && header.arrangement <= 2
                        forecast: header.hasForecast ? header.forecast : ({})
                        showsRainChance: header.arrangement === 0
                    }
                    WeatherBadge {
                        objectName: "agendaWeatherBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: header.hasForecast && header.arrangement === 3
                        forecast: header.hasForecast ? header.forecast : ({})
                        size: 15
                    }
                }
            }

            // Never shown: they measure the two forms of the weather summary.
            WeatherSummary {
                id: rainMeasure
                visible: false
                Layout.preferredWidth: 0
                forecast: header.hasForecast ? header.forecast : ({})
                showsRainChance: true
            }
            WeatherSummary {
                id: plainMeasure
                visible: false
                Layout.preferredWidth: 0
                forecast: header.hasForecast ? header.forecast : ({})
                showsRainChance: false
            }

            RoundButton {
                id: flagButton
                objectName: "agendaFlagButton"
                readonly property bool flagged: agenda.isFlagged
                text: flagged ? qsTr("Remove Flag") : qsTr("Flag")
                display: AbstractButton.IconOnly
                icon.source: "image://symbol/" + (flagged ? "flag.fill" : "flag")
                icon.color: flagged ? Theme.orange : Theme.primaryText
                icon.width: 16
                icon.height: 16
                focusPolicy: Qt.NoFocus
                flat: true
                background: Rectangle {
                    radius: height / 2
                    color: flagButton.down ? Theme.secondaryFill : Theme.glassButton
                    border.color: Theme.glassButtonBorder
                }
                Accessible.name: text
                HoverTip {
                    shown: flagButton.hovered
                    text: qsTr("Flag this day")
                }
                onClicked: agenda.toggleFlag()
            }
            RoundButton {
                id: newEventButton
                objectName: "agendaNewEventButton"
                text: qsTr("New Event")
                display: AbstractButton.IconOnly
                icon.source: "image://symbol/plus"
                icon.color: Theme.primaryText
                icon.width: 16
                icon.height: 16
                focusPolicy: Qt.NoFocus
                flat: true
                background: Rectangle {
                    radius: height / 2
                    color: newEventButton.down ? Theme.secondaryFill : Theme.glassButton
                    border.color: Theme.glassButtonBorder
                }
                Accessible.name: text
                HoverTip {
                    shown: newEventButton.hovered
                    text: qsTr("Add an event on this day")
                }
                onClicked: agenda.newEvent()
            }
        }

        ListView {
            id: list
            objectName: "agendaList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: agenda.count > 0
            clip: true
            model: agenda
            bottomMargin: 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Every row is made at once: a row still being made when a deletion shortens the
            // day would be cancelled at an index the model no longer has.
            cacheBuffer: 0

            delegate: Column {
                id: entry
                required property var row
                required property bool hasDivider
                x: 16
                width: ListView.view.width - 32

                EventRow {
                    width: parent.width
                    model: pane.model
                    row: entry.row
                    showsLocation: true
                    verticalPadding: 6
                    stacksTimes: false
                }
                Rectangle {
                    objectName: "agendaDivider"
                    visible: entry.hasDivider
                    x: 14
                    width: parent.width - 14
                    height: 1
                    color: Theme.separator
                }
            }
        }

        Label {
            objectName: "agendaEmptyNote"
            visible: agenda.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: agenda.emptyText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.tertiaryText
        }
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
