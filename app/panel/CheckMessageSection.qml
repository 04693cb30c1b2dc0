import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// Leads into checking a message: what it does, and taking the message from the clipboard.
Column {
    id: section
    objectName: "checkMessageSection"

    property AppModel model: AppModel

    spacing: 8

    // Nothing happens when the clipboard holds no text; the model ignores blank text.
    function pasteAndCheck() {
        const text = section.model.copyTexts.pasteboardText()
        if (text.length > 0)
            section.model.panel.checkDates(text)
    }

    SectionTitle { title: qsTr("Check a Message") }

    Text {
        width: section.width
        text: qsTr("Paste a message to check that each date and weekday in it match.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Button {
        objectName: "pasteAndCheck"
        text: qsTr("Paste and Check Dates")
        icon.source: "image://symbol/doc.on.clipboard"
        icon.width: 13
        icon.height: 13
        icon.color: Theme.primaryText
        font.pixelSize: Theme.footnoteSize
        topPadding: 4
        bottomPadding: 4
        focusPolicy: Qt.TabFocus
        Accessible.name: text
        onClicked: section.pasteAndCheck()
    }
}
