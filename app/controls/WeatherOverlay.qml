import QtQuick
import Daybrook.Model
import Daybrook.Controls

// The day's weather symbol hung off the leading edge of the day number it is placed in,
// through a zero-size anchor, so the number keeps its size and place.
Item {
    id: overlay
    property AppModel model: AppModel
    property string dayKey
    property real size: 10
    readonly property var forecast: model && model.weather ? model.weather.forecasts[dayKey] : undefined

    anchors.right: parent ? parent.left : undefined
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: 0
    height: 0

    WeatherBadge {
        objectName: "weatherOverlayBadge"
        visible: overlay.forecast !== undefined
        forecast: overlay.forecast || ({})
        size: overlay.size
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
