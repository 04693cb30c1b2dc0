import QtQuick
import QtQuick.Controls

// One option of a picker shown as checkable items: checked while the bound value is its
// value; choosing it sets the value, choosing it again changes nothing.
CheckAction {
    id: option

    property var value
    property var current
    signal picked(var value)

    on: current === value
    onChosen: checked => { if (checked) option.picked(option.value) }
}
