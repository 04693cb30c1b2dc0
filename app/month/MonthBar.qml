import QtQuick
import Daybrook.Controls
import Daybrook.Month

// One event bar of a month row, where the row's layout puts it; the face reads the bar's
// value once and draws it. The bar does not clip: each clip draws on its own, and the
// hundreds of separate draws held several MiB more where the window is drawn with OpenGL.
MonthBarFace {
    id: bar

    primaryText: Theme.primaryText
    untitledText: qsTr("New Event")
    Accessible.role: Accessible.StaticText
    Accessible.name: bar.title

    label: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
