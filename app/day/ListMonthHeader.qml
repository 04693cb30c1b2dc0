import QtQuick
import Daybrook.Controls
import Daybrook.Day

// A month's header in the lists of days: its name and year on the bar background.
Rectangle {
    id: header
    required property string section
    objectName: "monthHeader-" + section
    height: title.height + 12
    color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.94)

    Text {
        id: title
        x: 20
        y: 6
        width: header.width - 40
        text: header.section
        textFormat: Text.PlainText
        font.pixelSize: Theme.headlineSize
        font.weight: Font.DemiBold
        color: Theme.primaryText
    }
}
