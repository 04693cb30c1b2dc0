/*
 * Creates the weather hub, filling in services the platform lacks before the hub takes references
 * to them, and passes it the weather setting and the demo state.
 */
#include "model/AppModel.h"

#include "days/ZoneList.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "weather/WeatherHub.h"

namespace daybrook {

WeatherHub* AppModel::makeWeatherHub() {
    // A platform put together without these services finds no location and no forecast.
    if (!platform_.location) {
        platform_.location = StandInLocationSource::refusing();
    }
    if (!platform_.forecast) {
        platform_.forecast = std::make_unique<ForecastClient>(ForecastService());
    }
    auto* hub = new WeatherHub(*platform_.location, *platform_.forecast, clock(), this);
    // Passed as a function, so the hub can ask for the locale in force at that moment instead of
    // keeping the first one.
    hub->setLocaleSource([this] { return texts_->modelLocaleID(); });
    connect(this, &AppModel::calendarChanged, hub, &WeatherHub::refreshTexts);
    return hub;
}

void AppModel::applyShowsWeather() {
    weather_->setEnabled(preferences_->showsWeather());
}

void AppModel::stageDemoWeather() {
    weather_->showDemo(today());
}

}  // namespace daybrook
