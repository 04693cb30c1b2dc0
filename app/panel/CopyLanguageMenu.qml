import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The languages the day is copied in: one check per listed language, then "Add Language…".
// The label reads the languages that are on.
AbstractButton {
    id: button

    padding: 0
    hoverEnabled: true
    text: AppModel.copyTexts.copyLanguagesSummary
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Languages to copy in")
    Accessible.description: AppModel.copyTexts.copyLanguagesSummary
    HoverTip {
        shown: button.hovered && !menu.visible
        text: qsTr("Choose the languages to copy in")
    }

    contentItem: Row {
        spacing: 3
        Text {
            objectName: "summary"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.subheadlineSize
            color: Theme.accent
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.up.chevron.down"
            size: Theme.subheadlineSize - 3
            color: Theme.accent
        }
    }
    background: null
    onClicked: menu.popup(button, 0, button.height)

    AppMenu {
        id: menu
        objectName: "languageMenu"

        Instantiator {
            model: AppModel.copyTexts.copyLanguageEntries
            delegate: PlainMenuItem {
                required property var modelData
                objectName: "language_" + modelData.id
                text: modelData.name
                checkable: true
                checked: modelData.isOn
                // The model never switches the last language off: the check always shows
                // what the model holds, whatever the click asked for. The change remakes
                // every item, so it waits until the menu has closed on this one.
                onTriggered: {
                    const language = modelData.id
                    checked = Qt.binding(() => modelData.isOn)
                    Qt.callLater(() => AppModel.copyTexts.toggleCopyLocale(language))
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
        MenuSeparator {}
        AppMenuItem {
            objectName: "addLanguage"
            text: qsTr("Add Language…")
            icon.source: "image://symbol/plus"
            onTriggered: AppModel.panel.openEditorPage("languageSearch", "", false)
        }
    }
}
