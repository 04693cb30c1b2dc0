import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// Continuous or paged month scrolling, with what each means.
MenuItem {
    id: toggle
    required property Preferences preferences
    checkable: true
    checked: toggle.preferences.monthContinuous
    text: qsTr("Continuous Scrolling")
    icon.source: "image://symbol/arrow.up.and.down.text.horizontal"
    onTriggered: {
        const wanted = toggle.checked
        toggle.checked = Qt.binding(() => toggle.preferences.monthContinuous)
        toggle.preferences.monthContinuous = wanted
    }
    contentItem: Column {
        leftPadding: toggle.indicator ? toggle.indicator.width + toggle.spacing : 0
        spacing: 2
        Label {
            text: toggle.text
            color: toggle.palette.windowText
            font.pixelSize: Theme.bodySize
        }
        Label {
            text: qsTr("Stops anywhere. When off, one month always fits.")
            color: Theme.secondaryText
            font.pixelSize: Theme.footnoteSize
        }
    }
}
