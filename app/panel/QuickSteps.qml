import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// A month, a week and a day back and forward, as the typed shorthands name them.
Row {
    id: steps
    objectName: "quickSteps"

    property AppModel model: AppModel
    property var items: []
    signal stepTaken(int index)

    spacing: 6

    Repeater {
        model: steps.items

        delegate: Button {
            id: step
            required property var modelData
            required property int index

            objectName: "quickStep" + index
            width: (steps.width - steps.spacing * 5) / 6
            text: modelData.label
            focusPolicy: Qt.TabFocus
            topPadding: 4
            bottomPadding: 4
            leftPadding: 2
            rightPadding: 2
            font.family: "monospace"
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.Medium
            Accessible.name: modelData.help
            HoverTip {
                shown: step.hovered
                text: step.modelData.help
            }
            onClicked: steps.stepTaken(index)
        }
    }
}
