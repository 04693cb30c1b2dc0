import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// The pointer answers of every view of a single day, laid over its whole frame: a click
// selects (or toggles a duplicate target), a shift-click stretches the range, a secondary
// click opens the day's menu without selecting.
Item {
    id: gestures

    property string dayKey
    // A view of many small days lays one set over them all: the day under a point, or "".
    property var keyAt: null
    property AppModel model: AppModel
    // Set by views that give the day menu a place of their own; else the one shared menu.
    signal menuRequested(string dayKey, point position)

    // One handler for every button: a day view has many days, each with these answers.
    TapHandler {
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (eventPoint, button) => {
            const key = gestures.keyAt ? gestures.keyAt(eventPoint.position) : gestures.dayKey
            if (key === "")
                return
            if (button === Qt.RightButton)
                gestures.menuRequested(key, eventPoint.position)
            else if (point.modifiers === Qt.ShiftModifier)
                DayGestureActions.shiftClick(gestures.model.selection, key)
            else if (point.modifiers === Qt.NoModifier)
                DayGestureActions.click(gestures.model.panel, gestures.model.selection,
                                        gestures.model.navigation, key)
        }
    }
}
