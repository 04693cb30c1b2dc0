import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// The focused day as a page of a tear-off desk calendar standing on the edges of two more
// pages. A click in the left third of the area goes a day back, in the right third a day
// forward; whenever the focus changes the page turns over its top edge.
Item {
    id: view
    objectName: "dayPageView"

    property AppModel model: AppModel
    readonly property alias pageState: pageState
    property string shownFocus
    property string menuDayKey
    property string animatedTurning
    property string animatedUnderneath

    DayPageState {
        id: pageState
        days: view.model ? view.model.days : null
        navigation: view.model ? view.model.navigation : null
        selection: view.model ? view.model.selection : null
        daysOff: view.model ? view.model.daysOff : null
        texts: view.model ? view.model.texts : null
        preferences: view.model ? view.model.preferences : null
        width: view.width
        onTurnRequested: (target, forward, turningDay, underneathDay) => {
            turnAnimation.stop()
            turnLater.target = target
            turnLater.forward = forward
            turnLater.turningDay = turningDay
            turnLater.underneathDay = underneathDay
            turnLater.restart()
        }
    }

    // A timer rather than a deferred call: a view being let go keeps no call that would run
    // without it.
    Timer {
        id: turnLater
        property real target
        property bool forward
        property string turningDay
        property string underneathDay
        interval: 0
        onTriggered: {
            view.animatedTurning = turnLater.turningDay
            view.animatedUnderneath = turnLater.underneathDay
            turnAnimation.to = turnLater.target
            turnAnimation.easing.type = turnLater.forward ? Easing.InQuad : Easing.OutQuad
            turnAnimation.start()
        }
    }

    NumberAnimation {
        id: turnAnimation
        target: pageState
        property: "turn"
        duration: 500
        onFinished: pageState.finishTurn(view.animatedTurning, view.animatedUnderneath)
    }

    Item {
        anchors.fill: parent
        anchors.margins: 32

        Item {
            id: pad
            anchors.centerIn: parent
            width: Math.min(parent.width, 560)
            height: Math.min(parent.height, 640)

            PadEdges {
                anchors.fill: parent
            }

            DayPageCard {
                id: restingCard
                objectName: "restingCard"
                anchors.fill: parent
                face: pageState.restingFace

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (eventPoint) => view.openDayMenu(eventPoint.position)
                }

                Accessible.role: Accessible.StaticText
                // The face is a map of texts and this list a JavaScript array: qmllint 6.4
                // looks their keys and methods up on the map and list types.
                // qmllint disable type
                Accessible.name: [pageState.restingFace.weekday, pageState.restingFace.number,
                                  pageState.restingFace.monthYear, pageState.restingFace.label || "",
                                  pageState.restingFace.week, pageState.restingFace.dayOfYear]
                                 .filter(text => text).join(", ")
                // qmllint enable type
            }

            TurningPage {
                objectName: "turningPage"
                anchors.fill: parent
                visible: pageState.turning !== ""
                face: pageState.turningFace
                progress: pageState.turn
            }
        }
    }

    TapHandler {
        objectName: "pageTapZones"
        onTapped: (eventPoint) => pageState.tap(eventPoint.position.x)
    }

    Connections {
        target: view.model ? view.model.navigation : null
        function onFocusDateChanged() {
            const focus = view.model.navigation.focusKey
            pageState.focusChanged(view.shownFocus, focus, Theme.reduceMotion)
            view.shownFocus = focus
        }
    }

    DayMenu {
        id: dayMenu
        model: view.model
    }

    function openDayMenu(position) {
        menuDayKey = view.model.navigation.focusKey
        dayMenu.dayKey = menuDayKey
        const point = restingCard.mapToItem(view, position.x, position.y)
        dayMenu.popup(view, point.x, point.y)
    }

    Component.onCompleted: {
        shownFocus = view.model.navigation.focusKey
        pageState.stageFromDefaults()
    }
}
