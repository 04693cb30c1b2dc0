import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// Shown above the rows while the base place's clocks pass the chosen time twice: the two
// segments pick which of the two moments the rows and the copied text use.
Column {
    id: picker

    property string firstText
    property string secondText

    spacing: 4

    Text {
        text: qsTr("This time happens twice on this day")
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Row {
        objectName: "whichOne"
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTr("Which one")

        Repeater {
            model: [{ text: picker.firstText, second: false },
                    { text: picker.secondText, second: true }]
            Button {
                required property var modelData
                required property int index
                objectName: index === 0 ? "firstChoice" : "secondChoice"
                text: modelData.text
                checkable: true
                checked: AppModel.places.readsSecondOccurrence === modelData.second
                font.pixelSize: Theme.captionSize
                Accessible.role: Accessible.RadioButton
                onClicked: {
                    AppModel.places.readsSecondOccurrence = modelData.second
                    checked = Qt.binding(() => AppModel.places.readsSecondOccurrence === modelData.second)
                }
            }
        }
    }
}
