import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls

// The weather views over the demonstration's ten days, staged by "demoWeather" from
// 18 June 2025: the first day "sun.max" 18°/9° C with no rain, the fourth "cloud.rain"
// 15°/9° C with 70 %. The test locale is en_US, so temperatures read in Fahrenheit.
TestCase {
    id: testCase
    name: "WeatherViews"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: badgeComponent
        WeatherBadge {}
    }
    Component {
        id: summaryComponent
        WeatherSummary {}
    }
    Component {
        id: noteComponent
        WeatherAttributionNote {
            width: 300
        }
    }

    readonly property var attribution: ({
        serviceName: "Open-Meteo",
        legalPageURL: "https://open-meteo.com/en/licence",
        combinedMarkLightURL: "",
        combinedMarkDarkURL: ""
    })

    function day(key) {
        const forecast = AppModel.weather.forecasts[key]
        verify(forecast !== undefined, "no forecast for " + key)
        return forecast
    }

    function sameColor(actual, expected) {
        return Math.abs(actual.r - expected.r) < 0.01 && Math.abs(actual.g - expected.g) < 0.01
            && Math.abs(actual.b - expected.b) < 0.01
    }

    function test_demonstrationIsShown() {
        compare(AppModel.weather.status, "ready")
        compare(Object.keys(AppModel.weather.forecasts).length, 10)
    }

    function test_badgeNamesAndTints_data() {
        const sun = Qt.rgba(1, 0.72, 0, 1)
        const rain = Qt.rgba(0.16, 0.56, 1, 1)
        return [
            { tag: "sun, light", key: "2025-06-18", dark: false, name: "sun.max.fill",
              colors: [sun, sun, sun] },
            { tag: "sun, dark", key: "2025-06-18", dark: true, name: "sun.max.fill",
              colors: [sun, sun, sun] },
            { tag: "rain, light", key: "2025-06-21", dark: false, name: "cloud.rain.fill",
              colors: [Qt.rgba(0.58, 0.58, 0.58, 1), rain, rain] },
            { tag: "rain, dark", key: "2025-06-21", dark: true, name: "cloud.rain.fill",
              colors: [Qt.rgba(0.8, 0.8, 0.8, 1), rain, rain] },
        ]
    }
    function test_badgeNamesAndTints(data) {
        const badge = createTemporaryObject(badgeComponent, testCase,
                                            { forecast: day(data.key), size: 13, dark: data.dark })
        compare(badge.symbolName, data.name)
        verify(sameColor(badge.primaryColor, data.colors[0]), badge.primaryColor)
        verify(sameColor(badge.secondaryColor, data.colors[1]), badge.secondaryColor)
        verify(sameColor(badge.tertiaryColor, data.colors[2]), badge.tertiaryColor)
        compare(badge.implicitWidth, 14)
        compare(badge.Accessible.name, "Weather")
    }

    function test_summaryTexts() {
        const summary = createTemporaryObject(summaryComponent, testCase,
                                              { forecast: day("2025-06-18") })
        compare(findChild(summary, "temperatures").text, "64° / 48°")
        const rain = findChild(summary, "rainChance")
        verify(rain.visible)
        compare(findChild(summary, "rainText").text, "0%")
        compare(rain.Accessible.name, "Chance of rain 0%")

        summary.forecast = day("2025-06-21")
        compare(findChild(summary, "temperatures").text, "59° / 48°")
        compare(rain.Accessible.name, "Chance of rain 70%")

        summary.showsRainChance = false
        verify(!rain.visible)
    }

    function test_summaryWithoutTemperaturesOrRain() {
        const summary = createTemporaryObject(summaryComponent, testCase, {
            forecast: { symbol: "cloud", accessibleName: "Weather", temperatures: "",
                        hasRainChance: false }
        })
        verify(!findChild(summary, "temperatures").visible)
        verify(!findChild(summary, "rainChance").visible)
    }

    function test_noteForEachStatus_data() {
        return [
            { tag: "no location", status: "noLocation", attribution: attribution,
              message: "The weather forecast needs access to your location.", credit: false },
            { tag: "failed", status: "failed", attribution: attribution,
              message: "The weather forecast couldn’t be loaded.", credit: false },
            { tag: "ready", status: "ready", attribution: attribution, message: "",
              credit: true },
            { tag: "ready without attribution", status: "ready", attribution: undefined,
              message: "", credit: false },
            { tag: "loading", status: "loading", attribution: attribution, message: "",
              credit: false },
            { tag: "off", status: "off", attribution: attribution, message: "", credit: false },
        ]
    }
    function test_noteForEachStatus(data) {
        const note = createTemporaryObject(noteComponent, testCase,
                                           { status: data.status, attribution: data.attribution })
        const message = findChild(note, "message")
        compare(message.visible, data.message !== "")
        compare(message.text, data.message)
        compare(findChild(note, "attribution").visible, data.credit)
        if (data.credit) {
            compare(findChild(note, "serviceName").text, "Open-Meteo")
            compare(findChild(note, "dataSourcesLink").text, "Weather Data Sources")
        }
        if (data.message === "" && !data.credit)
            compare(note.implicitHeight, 0)
    }

    // The demonstration credits no service, so the panel's line stays empty.
    function test_noteFollowsTheService() {
        const note = createTemporaryObject(noteComponent, testCase)
        compare(note.status, "ready")
        verify(!note.showsAttribution)
        compare(note.implicitHeight, 0)
    }

    // A mark whose file is missing leaves the service's name, without a word on the console.
    function test_aMissingMarkLeavesTheName_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true },
        ]
    }

    function test_aMissingMarkLeavesTheName(data) {
        const missing = scratchFolderUrl + "/no-such-mark.png"
        const note = createTemporaryObject(noteComponent, testCase, {
            status: "ready", dark: data.dark,
            attribution: Object.assign({}, attribution, { combinedMarkLightURL: missing,
                                                          combinedMarkDarkURL: missing })
        })
        waitForRendering(note)
        wait(50)
        compare(String(note.markSource), "")
        verify(findChild(note, "serviceName").visible)
        compare(findChild(note, "serviceName").text, "Open-Meteo")
    }

    function test_linkIsReachedByKeyboard() {
        const note = createTemporaryObject(noteComponent, testCase,
                                           { status: "ready", attribution: attribution })
        const link = findChild(note, "dataSourcesLink")
        verify(link.activeFocusOnTab)
        compare(link.Accessible.role, Accessible.Link)
        note.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        tryVerify(() => link.activeFocus)
    }

    // A picture of the views for review, in the test's working folder.
    function test_screenshot() {
        const column = createTemporaryObject(screenshotComponent, testCase)
        waitForRendering(column)
        const image = grabImage(column)
        verify(image.width > 0)
        image.save("weather-views.png")
    }

    Component {
        id: screenshotComponent
        Rectangle {
            width: 360
            height: 160
            color: Theme.background
            Column {
                x: 8
                y: 8
                spacing: 8
                Row {
                    spacing: 6
                    Repeater {
                        model: Object.keys(AppModel.weather.forecasts).sort()
                        WeatherBadge {
                            forecast: AppModel.weather.forecasts[modelData]
                            size: 22
                        }
                    }
                }
                WeatherSummary {
                    forecast: AppModel.weather.forecasts["2025-06-21"]
                }
                WeatherAttributionNote {
                    width: 320
                    status: "ready"
                    attribution: testCase.attribution
                }
                WeatherAttributionNote {
                    width: 320
                    status: "noLocation"
                }
            }
        }
    }
}
