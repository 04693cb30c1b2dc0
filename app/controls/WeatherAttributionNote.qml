import QtQuick
import Daybrook.Model
import Daybrook.Controls

// The scheduling panel's line for the forecast: why there is none, or whom it comes from with
// a link to the service's data sources. Empty while the forecast is off or loading.
Item {
    id: note

    property string status: AppModel.weather.status
    property var attribution: AppModel.weather.attribution
    property bool dark: Theme.dark

    readonly property string message: status === "noLocation"
        ? qsTr("The weather forecast needs access to your location.")
        : status === "failed" ? qsTr("The weather forecast couldn’t be loaded.") : ""
    readonly property bool showsAttribution: status === "ready" && !!attribution
        && attribution.serviceName !== undefined
    readonly property url markAddress: !showsAttribution ? ""
        : dark ? attribution.combinedMarkDarkURL : attribution.combinedMarkLightURL
    // A mark whose file is missing is not asked for: the service's name stands in for it.
    readonly property url markSource: AppModel.weather.canShowMark(String(markAddress))
        ? markAddress : ""

    implicitWidth: showsAttribution ? credit.implicitWidth : messageText.implicitWidth
    implicitHeight: showsAttribution ? credit.implicitHeight
        : message !== "" ? messageText.implicitHeight : 0

    function openLegalPage() {
        Qt.openUrlExternally(note.attribution.legalPageURL)
    }

    Text {
        id: messageText
        objectName: "message"
        width: note.width
        visible: note.message !== ""
        text: note.message
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Row {
        id: credit
        objectName: "attribution"
        visible: note.showsAttribution
        spacing: 8

        Item {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            width: markImage.status === Image.Ready ? markImage.paintedWidth : serviceName.implicitWidth
            height: markImage.status === Image.Ready ? 11 : serviceName.implicitHeight
            Accessible.role: Accessible.Graphic
            Accessible.name: serviceName.text

            // The service's mark; its name stands in until it has loaded, or when it cannot be.
            Image {
                id: markImage
                height: 11
                source: note.markSource
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                visible: status === Image.Ready
            }
            Text {
                id: serviceName
                objectName: "serviceName"
                visible: markImage.status !== Image.Ready
                text: note.showsAttribution ? note.attribution.serviceName : ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }

        Text {
            id: link
            objectName: "dataSourcesLink"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Weather Data Sources")
            font.pixelSize: Theme.captionSize
            font.underline: activeFocus || hover.hovered
            color: Theme.accent
            activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: text
            Accessible.onPressAction: note.openLegalPage()
            Keys.onReturnPressed: note.openLegalPage()
            Keys.onEnterPressed: note.openLegalPage()
            Keys.onSpacePressed: note.openLegalPage()

            HoverHandler {
                id: hover
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: note.openLegalPage()
            }
        }
    }
}
