import QtQuick
import Daybrook.Panel

// One row per place, this device's first.
Column {
    id: rows

    property alias model: repeater.model

    spacing: 10

    Repeater {
        id: repeater
        ZoneRow {
            width: rows.width
        }
    }
}
