import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// The widest times of a day and "All Day", set as the stacked time column's labels are: a
// list measures them once for the time column of all its rows. Its implicit width is the
// column's width.
Column {
    id: samples

    property AppModel model: AppModel

    visible: false

    Repeater {
        model: samples.model.texts.timeColumnSamples
        delegate: Label {
            required property string modelData
            text: modelData
            font.pixelSize: Theme.subheadlineSize
        }
    }
}
