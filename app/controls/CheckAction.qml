import QtQuick
import QtQuick.Controls

// A checkable command whose check always shows the model: a click flips `checked` and breaks
// its binding, so after `chosen` runs the binding to `on` is put back.
Action {
    id: action

    property bool on: false
    signal chosen(bool checked)

    checkable: true
    checked: on
    onTriggered: {
        const wanted = action.checked
        action.checked = Qt.binding(() => action.on)
        action.chosen(wanted)
    }
}
