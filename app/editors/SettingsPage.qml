import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The settings as a page of the scheduling column, over the column's own background.
ScrollView {
    id: page
    objectName: "settingsPage"
    property AppModel model: AppModel

    contentWidth: availableWidth
    padding: 16

    CalendarSettingsControls {
        width: page.availableWidth
        model: page.model
    }
}
