import QtQuick

// Up to four coloured dots for the events of a day, `size` points each, 2 apart.
Row {
    id: dots

    property var colors: []
    property real size: 5

    height: size
    spacing: 2
    Accessible.ignored: true

    Repeater {
        model: dots.colors
        Rectangle {
            required property var modelData
            width: dots.size
            height: dots.size
            radius: dots.size / 2
            color: modelData
        }
    }
}
