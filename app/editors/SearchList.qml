import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Editors

// A search field over a page's items: with nothing typed, the suggestions and then every
// item; otherwise the items whose keys hold the typed text. Rows the user already has carry
// a check mark; those rows, and every row once the limit is reached, cannot be picked.
Item {
    id: list

    property SearchSource source
    property string prompt
    readonly property alias draft: field.text
    readonly property alias rows: rows

    SearchListModel {
        id: rows
        source: list.source
        query: field.text
    }

    Rectangle {
        id: fieldRow
        objectName: "searchFieldRow"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 10
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: Math.max(field.implicitHeight, 20) + 18
        radius: 11
        color: Theme.quaternaryFill

        SymbolImage {
            id: glass
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            symbol: "magnifyingglass"
            size: 14
            color: Theme.secondaryText
        }

        TextField {
            id: field
            objectName: "searchField"
            anchors.left: glass.right
            anchors.right: clear.visible ? clear.left : parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: list.prompt
            placeholderTextColor: Theme.tertiaryText
            color: Theme.primaryText
            font.pixelSize: Theme.bodySize
            inputMethodHints: Qt.ImhNoPredictiveText
            background: null
            padding: 0
            Accessible.name: qsTr("Search")
            Accessible.description: list.prompt
        }

        AbstractButton {
            id: clear
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text.length > 0
            text: qsTr("Clear")
            focusPolicy: Qt.TabFocus
            implicitWidth: 18
            implicitHeight: 18
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: field.clear()
            contentItem: SymbolImage {
                symbol: "xmark.circle.fill"
                size: 16
                color: Theme.secondaryText
                opacity: clear.down ? 0.6 : 1
            }
        }
    }

    Text {
        id: limitNote
        objectName: "limitNote"
        anchors.top: fieldRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 10
        visible: rows.limitNote.length > 0
        height: visible ? implicitHeight : 0
        text: rows.limitNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Text {
        objectName: "noMatches"
        anchors.top: limitNote.bottom
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.topMargin: 16
        visible: rows.noMatches
        text: qsTr("No matches")
        font.pixelSize: Theme.bodySize
        color: Theme.secondaryText
    }

    Component {
        id: sectionHeader
        Text {
            required property string section
            width: ListView.view ? ListView.view.width : implicitWidth
            leftPadding: 16
            topPadding: 12
            bottomPadding: 4
            text: section
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.DemiBold
            color: Theme.secondaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    ListView {
        id: view
        objectName: "searchRows"
        anchors.top: limitNote.bottom
        anchors.topMargin: limitNote.visible ? 8 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: rows
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // Rows are made only as they come into view: a row made ahead of time for the buffer
        // is made asynchronously, and a new query that resets the list while one is on its way
        // cancelled it at an index the list no longer has.
        cacheBuffer: 0
        keyNavigationEnabled: true
        activeFocusOnTab: true
        section.property: "section"
        section.delegate: sectionHeader
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List

        // The "All" header stays when there are no items yet.
        header: Loader {
            width: view.width
            active: rows.showsAllHeader && rows.count === 0
            height: active ? implicitHeight : 0
            sourceComponent: Text {
                objectName: "allHeaderAlone"
                leftPadding: 16
                topPadding: 12
                text: qsTr("All")
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.DemiBold
                color: Theme.secondaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        delegate: SearchRow {
            width: view.width
            highlighted: ListView.isCurrentItem && view.activeFocus
            onClicked: rows.pickRow(index)
        }

        Keys.onReturnPressed: rows.pickRow(currentIndex)
        Keys.onEnterPressed: rows.pickRow(currentIndex)
    }
}
