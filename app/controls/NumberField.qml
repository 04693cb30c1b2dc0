import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A whole number from `from` to `to`: the arrows step it and typed digits replace it. Return,
// Tab or leaving the field commits what was typed; what is not a number in range gives way to
// the field's number again. The field reports a choice; its owner stores it and sets `number`.
SpinBox {
    id: field

    property int number: 0
    signal chosen(int number)

    editable: true
    value: number
    inputMethodHints: Qt.ImhDigitsOnly
    // Anything may be typed, so that every way out of the field ends the edit and a refused
    // text is answered by the number again rather than left standing.
    validator: RegularExpressionValidator { regularExpression: /.{0,12}/ }
    valueFromText: function(text) {
        const typed = TypedNumber.read(text, field.from, field.to)
        return typed === undefined ? field.value : typed
    }
    onValueModified: field.choose(value)

    Connections {
        target: field.contentItem
        function onEditingFinished() {
            const text = (field.contentItem as TextInput).text
            // An untouched field leaves the number alone, also one beyond the range shown.
            if (text !== field.displayText) {
                const typed = TypedNumber.read(text, field.from, field.to)
                if (typed !== undefined)
                    field.choose(typed)
            }
            field.contentItem.text = Qt.binding(() => field.displayText)
        }
    }

    function choose(number) {
        if (number !== field.number)
            field.chosen(number)
        field.value = Qt.binding(() => field.number)
    }
}
