import QtQuick
import Daybrook.Controls

// The heading of a panel section: "Range", "Candidate Days", "Check a Message", …
Text {
    property string title

    text: title
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.pixelSize: Theme.subheadlineSize
    font.weight: Font.DemiBold
    color: Theme.secondaryText
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
