import QtQuick
import Daybrook.Controls
import Daybrook.Panel

// The hours 0, 6, 12, 18 and 24 under the slider, each centred on its place along the day.
// Assistive tools skip it: the slider reads out the time itself.
Item {
    // Not "scale": inside the delegate that name is the label's own scale factor, which put
    // every label at the left end.
    id: hourScale

    implicitHeight: 12
    Accessible.ignored: true

    Repeater {
        model: [0, 6, 12, 18, 24]
        Text {
            required property int modelData
            x: hourScale.width * modelData / 24 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: Number(modelData).toLocaleString(Qt.locale(), "f", 0)
            font.pixelSize: Theme.captionSize - 1
            color: Theme.tertiaryText
            Accessible.ignored: true
        }
    }
}
