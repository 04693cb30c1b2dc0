import QtQuick
import QtQuick.Controls
import Daybrook

// The pointer answers of every view of a single day, laid over its whole frame: a click
// selects (or toggles a duplicate target), a shift-click stretches the range, a secondary
// click opens the day's menu without selecting.
Item {
    id: gestures

    property string dayKey
    property var model: AppModel
    // Set by views that give the day menu a place of their own; else the one shared menu.
    signal menuRequested(string dayKey, point position)

    TapHandler {
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.NoModifier
        onTapped: DayGestureActions.click(gestures.model, gestures.dayKey)
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.ShiftModifier
        onTapped: DayGestureActions.shiftClick(gestures.model, gestures.dayKey)
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => gestures.menuRequested(gestures.dayKey, eventPoint.position)
    }
}
