import QtQuick
import Daybrook.Model

// The day source of the calendar views, over the parts of one application model.
DayViewSource {
    property AppModel model

    days: model ? model.days : null
    preferences: model ? model.preferences : null
    navigation: model ? model.navigation : null
    selection: model ? model.selection : null
    panel: model ? model.panel : null
    daysOff: model ? model.daysOff : null
    texts: model ? model.texts : null
    events: model ? model.events : null
    weather: model ? model.weather : null
}
