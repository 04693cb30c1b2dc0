import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The scheduling column and its router: the editor panel while an editor page is open, the
// search while the event search is open, otherwise the header, the focused day, the field and
// what was typed. It puts the keyboard focus in the field when the model asks for it.
FocusScope {
    id: panel
    objectName: "detailPanel"

    property AppModel model: AppModel
    property bool isCollapsed: false
    // When set, the panel has a close button of its own and the search closes through it.
    property var close: null
    // The editor panel, shown while an editor page is open, and the event search: the views of
    // other areas, which the window that holds the panel gives it.
    property Component editorPanel: null
    property Component searchPanel: null
    signal expand()

    readonly property alias route: router
    readonly property bool inputFocused: {
        const field = columnLoader.item ? columnLoader.item.field : null
        return field ? field.inputFocused : false
    }

    DetailPanelModel {
        id: router
        panel: panel.model ? panel.model.panel : null
        texts: panel.model ? panel.model.texts : null
        navigation: panel.model ? panel.model.navigation : null
        preferences: panel.model ? panel.model.preferences : null
        events: panel.model ? panel.model.events : null
        hasClose: panel.close !== null
    }

    function focusField() {
        if (router.route === "search") {
            const search = columnLoader.item ? columnLoader.item.search : null
            if (search)
                search.field.forceActiveFocus()
        } else if (columnLoader.item && columnLoader.item.field) {
            columnLoader.item.field.focusInput()
        }
    }

    Connections {
        target: panel.model ? panel.model.panel : null
        function onInputFocusRequested() { panel.focusField() }
    }

    Loader {
        objectName: "editorRoute"
        anchors.fill: parent
        active: router.route === "editor"
        visible: active
        focus: active
        sourceComponent: panel.editorPanel
    }

    Flickable {
        id: scroller
        objectName: "panelScroller"
        anchors.fill: parent
        visible: router.route !== "editor"
        contentWidth: width
        contentHeight: columnLoader.height + 12 + 20
        interactive: !panel.isCollapsed
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onHeightChanged: if (panel.isCollapsed) contentY = 0
        Connections {
            target: panel
            function onIsCollapsedChanged() {
                if (panel.isCollapsed)
                    scroller.contentY = 0
            }
        }

        Loader {
            id: columnLoader
            x: 16
            y: 12
            width: scroller.width - 32
            active: router.route !== "editor"
            focus: true
            sourceComponent: router.route === "search" ? searchColumn : schedulingColumn
        }
    }

    Component {
        id: searchColumn

        Column {
            property alias search: searchSlot.item

            Loader {
                id: searchSlot
                width: parent.width
                sourceComponent: panel.searchPanel
            }
            Connections {
                target: searchSlot.item
                ignoreUnknownSignals: true
                function onCloseRequested() { panel.close ? panel.close() : router.closeSearch() }
            }
        }
    }

    Component {
        id: schedulingColumn

        Column {
            id: column
            objectName: "schedulingColumn"

            property alias field: field

            spacing: 16

            Item {
                objectName: "top"
                width: column.width
                implicitHeight: Math.max(heading.implicitHeight, headerButtons.implicitHeight)

                Text {
                    id: heading
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Scheduling")
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                    Accessible.role: Accessible.Heading
                }

                Row {
                    id: headerButtons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    DayHistoryButtons {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: router.showsHistoryInHeader
                        model: panel.model
                    }

                    AbstractButton {
                        id: closeButton
                        objectName: "closePanel"
                        visible: panel.close !== null
                        text: qsTr("Close")
                        implicitWidth: 36
                        implicitHeight: 36
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        HoverTip {
                            shown: closeButton.hovered
                            text: closeButton.text
                        }
                        onClicked: panel.close()
                        background: Rectangle {
                            radius: width / 2
                            color: Qt.rgba(Theme.quaternaryFill.r, Theme.quaternaryFill.g,
                                           Theme.quaternaryFill.b, Theme.quaternaryFill.a * 0.6)
                            border.width: closeButton.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        contentItem: SymbolImage {
                            symbol: "xmark"
                            size: 14
                            color: Theme.secondaryText
                        }
                    }
                }
            }

            Column {
                objectName: "dayBlock"
                visible: router.dayBlockPart !== ""
                width: column.width
                // The title sits 8 points nearer the field than the column's spacing.
                spacing: 16
                bottomPadding: -8

                DaySection {
                    width: parent.width
                    model: panel.model
                    part: router.dayBlockPart !== "" ? router.dayBlockPart : "labels"
                    showsBand: false
                    visible: hasContent
                }

                SectionTitle {
                    objectName: "dayBlockTitle"
                    title: router.dayBlockTitle
                }
            }

            InputField {
                id: field
                width: column.width
                model: panel.model
                helpers: router
                onFocusGained: panel.expand()
            }

            Text {
                objectName: "readLimitNote"
                width: column.width
                visible: router.readLimitNote !== ""
                text: router.readLimitNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
            }

            // The day's tools, or what the typed text found. Only the day's tools show at
            // start: the other results are named by their files, so that a start does not
            // load their types.
            Loader {
                id: resultSlot
                objectName: "result"
                width: column.width
                readonly property string file: ({
                    "candidates": "CandidateList.qml", "verification": "VerificationView.qml",
                    "weekday": "WeekdayList.qml", "nothing": "EmptyResult.qml"
                })[router.content] || ""
                // Untyped: what each result takes is known once it is made.
                readonly property var shown: item
                // Made with the day's tools: the column places what it holds as it completes.
                sourceComponent: dayTools
                onFileChanged: show()
                Component.onCompleted: {
                    if (file !== "")
                        show()
                }

                function show() {
                    if (file === "")
                        sourceComponent = dayTools
                    else
                        setSource(Qt.resolvedUrl(file), followed(file))
                }
                // What a result follows, as values to make it with and as bindings once made.
                function followed(shownFile) {
                    switch (shownFile) {
                    case "CandidateList.qml":
                        return { model: panel.model }
                    case "VerificationView.qml":
                        // The view sits in the result's slot of the scrolled column.
                        return { model: panel.model,
                                 viewportTop: scroller.contentY - columnLoader.y - resultSlot.y,
                                 viewportHeight: scroller.height }
                    case "WeekdayList.qml":
                        return { model: panel.model, weekday: panel.model.panel.panelWeekday }
                    default:
                        return {}
                    }
                }

                // The loaded item tells its file by the source: the day's tools, made as the
                // column completes, may finish loading after a file was asked for.
                onLoaded: {
                    const made = source.toString().split("/").pop()
                    for (const name of Object.keys(followed(made)))
                        shown[name] = Qt.binding(() => followed(made)[name])
                }
            }

            WeatherAttributionNote {
                visible: router.content === "day"
                width: column.width
            }
        }
    }

    Component {
        id: dayTools
        DaySection { model: panel.model; part: "tools"; showsBand: false }
    }
}
