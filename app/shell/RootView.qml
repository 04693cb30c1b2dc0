import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day
import Daybrook.Agenda
import Daybrook.Panel
import Daybrook.Shell

// The main window's content: the header with the title, the calendar view of the mode and
// style, the agenda of the focus day, the selected range, and the scheduling column beside
// them. Dropped text is checked like a pasted message.
SplitView {
    id: root
    objectName: "rootView"
    orientation: Qt.Horizontal

    property AppModel model
    readonly property alias controller: controller
    readonly property alias calendarView: calendarLoader.item
    // Whether the window shows what it opens with: the calendar view with the calendars'
    // events, the agenda and the scheduling panel, each where the preferences show it.
    readonly property bool isComplete: !!root.model && !root.model.events.isLoading
        && calendarLoader.status === Loader.Ready
        && (!controller.showsAgenda || agendaLoader.status === Loader.Ready)
        && (!root.model.preferences.showsInspector || detailPanelSlot.status === Loader.Ready)

    handle: Rectangle {
        implicitWidth: 1
        color: Theme.separator
    }

    RootController {
        id: controller
        days: root.model ? root.model.days : null
        preferences: root.model ? root.model.preferences : null
        navigation: root.model ? root.model.navigation : null
        selection: root.model ? root.model.selection : null
        panel: root.model ? root.model.panel : null
        texts: root.model ? root.model.texts : null
        events: root.model ? root.model.events : null
        columnHeight: column.height
        agendaPaneHeight: agendaLoader.item ? (agendaLoader.item as Item).height : 0
    }

    ColumnLayout {
        id: column
        objectName: "contentColumn"
        SplitView.fillWidth: true
        SplitView.minimumWidth: 200
        spacing: 0

        RowLayout {
            objectName: "headerRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 2
            Layout.bottomMargin: 12
            spacing: 12

            Label {
                objectName: "title"
                text: root.model.navigation.title
                textFormat: Text.PlainText
                color: Theme.primaryText
                font.pixelSize: Theme.largeTitleSize
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.largeTitleSize * 0.7)
                Layout.fillWidth: true
                Layout.preferredHeight: Math.ceil(Theme.largeTitleSize * 1.3)
            }

            ColumnLayout {
                objectName: "dateBlock"
                visible: controller.showsDateBlock
                spacing: 2
                Label {
                    Layout.alignment: Qt.AlignRight
                    text: controller.dateBlockText
                    textFormat: Text.PlainText
                    color: Theme.primaryText
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold

                }
                Label {
                    Layout.alignment: Qt.AlignRight
                    text: controller.relativeDayText
                    textFormat: Text.PlainText
                    visible: text.length > 0
                    color: Theme.secondaryText
                    font.pixelSize: Theme.subheadlineSize

                }
            }
        }

        FlagFilterBar {
            visible: root.model.panel.isFlagFilterOn
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 10
            Layout.preferredHeight: implicitHeight
        }

        Item {
            objectName: "calendarArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            TrackpadSwipe {
                objectName: "trackpadSwipe"
                anchors.fill: parent
                onStepped: step => root.model.navigation.step(step)
            }

            // The file dialog is made the first time an import is asked for, then kept: most
            // sessions import nothing. It is named by its file, so that a start does not load
            // the dialogs' module to know its type.
            Loader {
                id: importerSlot
                objectName: "calendarImporterSlot"
                readonly property bool isAsked: root.model.panel.showsImporter
                onIsAskedChanged: makeWhenAsked()
                Component.onCompleted: makeWhenAsked()

                function makeWhenAsked() {
                    if (isAsked && status === Loader.Null)
                        setSource(Qt.resolvedUrl("../Editors/CalendarImporter.qml"),
                                  { model: root.model, isActive: true })
                }
            }

            LeftViewDisposal {
                id: leftViews
                window: root.Window.window
            }

            Loader {
                id: calendarLoader
                objectName: "calendarView"
                anchors.fill: parent
                // The view loaded: a change of view and style together, or one seen while the
                // root view is made, loads the view once, not once per change.
                readonly property string viewKey: controller.calendarViewKey
                property string loadedKey: ""
                // The row style the rows view is made with: a change of it makes the view anew.
                property bool loadedRowBlocks: false
                onViewKeyChanged: load()
                Component.onCompleted: load()

                // What a view is made with beyond the model.
                readonly property var viewProperties: ({
                    "HourGridView": { topInset: 10 },
                    "WeekRowsView": { fitsHeight: false }
                })

                function load() {
                    const view = controller.calendarView
                    if (view === "" || viewKey === loadedKey)
                        return
                    loadedKey = viewKey
                    const leaving = item
                    source = ""
                    leftViews.disposeAfterFrame(leaving)
                    loadedRowBlocks = controller.showsRowBlocks
                    const properties = Object.assign({ model: root.model },
                                                     viewProperties[view] || {})
                    if (view === "WeekRowsView")
                        properties.showsBlocks = loadedRowBlocks
                    // Each view is made only while shown, and named by its file: a start loads
                    // the types of the view it shows, not those of every view.
                    setSource(controller.calendarViewUrl, properties)
                }

                onLoaded: {
                    if (item.hasOwnProperty("days"))
                        item.days = Qt.binding(() => root.model.preferences.mode === "day" ? [root.model.navigation.focusKey] : controller.weekDays)
                    if (item.hasOwnProperty("agendaInset"))
                        item.agendaInset = Qt.binding(() => controller.agendaInset)
                }
            }
        }

        Loader {
            id: agendaLoader
            objectName: "agendaSlot"
            // Kept once made and hidden in the views without it: going from the list, the year
            // or the day's timeline to the month or the week would otherwise make it again.
            active: controller.showsAgenda || status !== Loader.Null
            visible: controller.showsAgenda
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: AgendaPane {
                model: root.model
                maxHeight: controller.agendaMaxHeight
            }
        }

        Rectangle {
            visible: root.model.selection.hasSelectedRange
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.separator
        }

        RangeBand {
            objectName: "rangeSlot"
            visible: root.model.selection.hasSelectedRange
            first: root.model.selection.rangeStartKey
            last: root.model.selection.rangeEndKey
            showsSummary: true
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: visible ? 10 : 0
            Layout.bottomMargin: visible ? 10 : 0
            Layout.preferredHeight: visible ? implicitHeight : 0
        }
    }

    Rectangle {
        id: inspectorColumn
        objectName: "inspectorColumn"
        visible: root.model ? root.model.preferences.showsInspector : true
        color: Theme.background
        SplitView.minimumWidth: 280
        SplitView.preferredWidth: 320
        SplitView.maximumWidth: 420

        // A hidden column keeps no panel that would follow every change; the panel made when
        // the column shows takes a focus request that came before it. At start-up the panel is
        // made with the rest of the content, while the calendars are still being read: the
        // window is complete with the first frame after they are taken.
        Loader {
            id: detailPanelSlot
            objectName: "detailPanelSlot"
            anchors.fill: parent
            active: root.model ? root.model.preferences.showsInspector : true
            sourceComponent: DetailPanel {
                model: root.model
                // Named by its file, so that a start does not load the editors' types.
                editorPanel: Component {
                    Loader {
                        objectName: "editorPanelSlot"
                        focus: true
                        Component.onCompleted: setSource(Qt.resolvedUrl("../Editors/EditorPanel.qml"),
                                                         { model: root.model, topInset: 12,
                                                           focus: true })
                    }
                }
                // Named by its file too: most sessions never search.
                searchPanel: Component {
                    Loader {
                        id: searchSlot
                        objectName: "searchPanelSlot"
                        // Untyped: the loaded panel's field is known when it is made.
                        readonly property var panel: item
                        readonly property var field: panel ? panel.field : null
                        signal closeRequested()
                        Component.onCompleted: setSource(Qt.resolvedUrl("SearchPanel.qml"),
                                                         { objectName: "top", model: root.model })
                        Connections {
                            target: searchSlot.item
                            ignoreUnknownSignals: true
                            function onCloseRequested() { searchSlot.closeRequested() }
                        }
                    }
                }
            }
            // A made panel takes the model's focus requests itself.
            property bool focusWaits: false
            Connections {
                target: root.model ? root.model.panel : null
                function onInputFocusRequested() {
                    if (!detailPanelSlot.item)
                        detailPanelSlot.focusWaits = true
                }
            }
            onLoaded: {
                if (!focusWaits)
                    return
                focusWaits = false
                const panel = item as DetailPanel
                panel.focusField()
            }
        }
    }

    // The question before a deletion, one for each column, made the first time a deletion is
    // asked for and then kept: most sessions delete nothing. The inspector column's presents
    // it while that column is shown, the content column's otherwise. Named by its file, so
    // that a start does not load the dialogs' types.
    Connections {
        target: root.model ? root.model.events : null
        function onPendingDeletionChanged() { root.makeDeletionDialogs() }
    }
    property bool hasDeletionDialogs: false
    function makeDeletionDialogs() {
        if (hasDeletionDialogs)
            return
        hasDeletionDialogs = true
        const maker = Qt.createComponent(Qt.resolvedUrl("../Agenda/EventDeletionDialog.qml"))
        const showsInspector = () => root.model.preferences.showsInspector
        const places = [[column, "mainDeletionDialog", false],
                        [inspectorColumn, "inspectorDeletionDialog", true]]
        for (const [holder, name, inInspector] of places) {
            const isActive = () => showsInspector() === inInspector
            const dialog = maker.createObject(holder, { objectName: name, model: root.model,
                                                        isActive: isActive() })
            dialog.isActive = Qt.binding(isActive)
        }
    }
}
