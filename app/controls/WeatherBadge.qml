import QtQuick
import Daybrook.Weather
import Daybrook.Controls

// A day's weather symbol in its colours. `forecast` is a day of AppModel.weather.forecasts.
Item {
    id: badge

    property var forecast: ({})
    property real size: 13
    property bool dark: Theme.dark

    readonly property string symbolName: symbol.name
    readonly property color primaryColor: symbol.primaryColor
    readonly property color secondaryColor: symbol.secondaryColor
    readonly property color tertiaryColor: symbol.tertiaryColor

    implicitWidth: size + 1
    implicitHeight: size + 1

    Accessible.role: Accessible.Graphic
    Accessible.name: forecast && forecast.accessibleName ? forecast.accessibleName : qsTr("Weather")

    WeatherSymbolItem {
        id: symbol
        anchors.fill: parent
        symbol: badge.forecast && badge.forecast.symbol ? badge.forecast.symbol : ""
        dark: badge.dark
    }
}
