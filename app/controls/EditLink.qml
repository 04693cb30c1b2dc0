import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// A small "Edit" button in a section's header that opens one editor page.
AbstractButton {
    id: link

    // The editor page's kind, as AppModel.panel.openEditorPage takes it.
    property string page

    text: qsTr("Edit")
    padding: 0
    hoverEnabled: true
    Accessible.name: text
    contentItem: Text {
        text: link.text
        font.pixelSize: Theme.subheadlineSize
        color: Theme.accent
        opacity: link.down ? 0.6 : 1
    }
    background: null
    onClicked: AppModel.panel.openEditorPage(link.page, "", false)
}
