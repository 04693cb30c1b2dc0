import QtQuick
import Daybrook.Controls
import Daybrook.Panel

// What a count left out: the holidays and days off skipped, and a note when part of the
// period lies outside the holiday list's years.
Column {
    id: note

    property string excludedText
    property string incompleteText

    width: parent ? parent.width : implicitWidth
    spacing: 4
    visible: excludedText !== "" || incompleteText !== ""

    Text {
        objectName: "excludedHolidays"
        width: note.width
        visible: note.excludedText !== ""
        horizontalAlignment: Text.AlignRight
        text: note.excludedText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Text {
        objectName: "holidaysIncomplete"
        width: note.width
        visible: note.incompleteText !== ""
        text: note.incompleteText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }
}
