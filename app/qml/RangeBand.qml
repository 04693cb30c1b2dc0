import QtQuick
import Daybrook

// The days of the selected range under the calendar; its view comes later.
Item {
    objectName: "rangeBand"
    property string first
    property string last
    property bool showsSummary: true
    implicitHeight: 0
}
