import QtQuick
import Daybrook.Weather
import Daybrook.Controls

// One line of a day's weather: the symbol, "high / low" when both are known and, when asked,
// the chance of rain. `forecast` is a day of AppModel.weather.forecasts.
Row {
    id: summary

    property var forecast: ({})
    property bool showsRainChance: true
    property bool dark: Theme.dark

    readonly property bool showsTemperatures: temperatures.text !== ""
    readonly property bool showsRain: rain.visible

    spacing: 6

    WeatherBadge {
        objectName: "badge"
        anchors.verticalCenter: parent.verticalCenter
        forecast: summary.forecast
        size: 15
        dark: summary.dark
    }

    // Digits of the desktop's sans fonts are of one width already; Qt 6.4 has no font
    // features to ask for tabular ones.
    Text {
        id: temperatures
        objectName: "temperatures"
        anchors.verticalCenter: parent.verticalCenter
        visible: text !== ""
        text: summary.forecast && summary.forecast.temperatures ? summary.forecast.temperatures : ""
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font.pixelSize: Theme.subheadlineSize
        color: Theme.secondaryText
    }

    Row {
        id: rain
        objectName: "rainChance"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        visible: summary.showsRainChance && summary.forecast && summary.forecast.hasRainChance === true
        Accessible.role: Accessible.StaticText
        Accessible.name: visible ? summary.forecast.rainAccessibleName : ""

        WeatherSymbolItem {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.captionSize + 1
            height: Theme.captionSize + 1
            symbol: "umbrella"
            monochrome: Theme.secondaryText
            Accessible.ignored: true
        }
        Text {
            objectName: "rainText"
            anchors.verticalCenter: parent.verticalCenter
            text: rain.visible ? summary.forecast.rainText : ""
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondaryText
            Accessible.ignored: true
        }
    }
}
