import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls

// The event menu under a real X server, with the server's own pointer moved and clicked
// through its test extension: the grabs, crossings and hovering a user's pointer brings, which
// the offscreen runs do not have. A colour chosen from a row's menu, with the pointer resting
// on the swatch until its tip shows, recolours the event and the views print nothing.
TestCase {
    id: testCase
    name: "EventMenuUnderX11"
    when: windowShown

    property var window: null

    function init() {
        verify(systemInput.available,
               "runs under an X server with XTest (xvfb-run -a, QT_QPA_PLATFORM=xcb)")
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.preferences.mode = "month"
        AppModel.preferences.showsInspector = true
        AppModel.navigation.selectDay("2025-06-18")
        tryVerify(() => pane() !== null)
        waitForRendering(pane())
    }

    function pane() { return findChild(window.contentItem, "agendaPane") }
    function rowTitled(title) {
        const list = findChild(pane(), "agendaList")
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const child = list.contentItem.children[i]
            if (child.row !== undefined && child.visible && child.row.title === title)
                return child
        }
        return undefined
    }

    Component {
        id: menuLogic
        EventMenuModel { events: AppModel.events }
    }

    function test_aColourChosenFromTheMenuWithTheRealPointer() {
        const probe = createTemporaryObject(menuLogic, testCase,
                                            { occurrenceID: rowTitled("Meeting with Acme").row.id })
        for (const value of ["mediumseagreen", "tomato", ""]) {
            const row = rowTitled("Meeting with Acme")
            verify(row !== undefined)
            verify(systemInput.click(row, 40, row.height / 2, 3))
            const menu = findChild(row, "eventMenu")
            tryCompare(menu, "opened", true)
            waitForRendering(menu.contentItem)
            const index = menu.logic.swatches.findIndex(swatch => swatch.value === value)
            verify(index >= 0, value)
            const swatch = findChild(findChild(menu, "eventMenuColor").contentItem,
                                     "swatch" + index)
            // From where the menu opened across the swatches before it, resting on each.
            const first = findChild(findChild(menu, "eventMenuColor").contentItem, "swatch0")
            for (let i = 0; i <= index; ++i) {
                const on = findChild(findChild(menu, "eventMenuColor").contentItem, "swatch" + i)
                for (let step = 0; step < 4; ++step)
                    verify(systemInput.move(on, 3 + step * 4, 8 + step * 2))
                wait(i === index ? 700 : 120)
            }
            verify(systemInput.click(swatch, 11, 11))
            // The row made again for the new colour takes its menu along.
            tryCompare(probe, "selectedSwatch", index)
            tryVerify(() => rowTitled("Meeting with Acme") !== undefined)
            wait(300)
        }
    }

    Component {
        id: lonelyMenu
        EventMenu { model: AppModel }
    }

    // A menu that stays through the choice, as the week and day views keep theirs: it opens
    // again and takes another colour.
    function test_aMenuThatStaysThroughColourChoices() {
        const id = rowTitled("Meeting with Acme").row.id
        const menu = createTemporaryObject(lonelyMenu, window.contentItem, { occurrenceID: id })
        const content = window.contentItem
        for (const value of ["gold", "slateblue", ""]) {
            // At the pointer, as the week and day views open it.
            verify(systemInput.move(content, content.width / 3, content.height / 3))
            menu.popup()
            tryCompare(menu, "opened", true)
            waitForRendering(menu.contentItem)
            const index = menu.logic.swatches.findIndex(swatch => swatch.value === value)
            const swatch = findChild(findChild(menu, "eventMenuColor").contentItem,
                                     "swatch" + index)
            // Clicked before its tip shows: the pointer stays on the swatch as the menu goes.
            verify(systemInput.move(swatch, 4, 4))
            verify(systemInput.move(swatch, 11, 11))
            verify(systemInput.click(swatch, 11, 11))
            tryCompare(menu, "visible", false)
            tryCompare(menu.logic, "selectedSwatch", index)
            wait(700)
        }
    }

    // What lies under an open menu, as the views lay it: a surface that takes taps, and a box
    // remade whenever the event's colour changes.
    property int tapsBeneath: 0
    Component {
        id: viewsBeneath
        Item {
            id: beneath
            property alias logic: beneathLogic
            anchors.fill: parent
            EventMenuModel {
                id: beneathLogic
                events: AppModel.events
            }
            TapHandler {
                onTapped: ++testCase.tapsBeneath
            }
            Repeater {
                model: [beneathLogic.selectedSwatch]
                delegate: Rectangle {
                    width: beneath.width
                    height: beneath.height
                    color: "transparent"
                    TapHandler {
                        onTapped: ++testCase.tapsBeneath
                    }
                }
            }
        }
    }

    // A click on a swatch goes to the menu alone: the views beneath neither take it as a tap
    // nor keep holding the press in a box the new colour has remade.
    function test_aSwatchClickStaysInTheMenu() {
        const id = rowTitled("Meeting with Acme").row.id
        const content = window.contentItem
        const beneath = createTemporaryObject(viewsBeneath, content)
        beneath.logic.occurrenceID = id
        const menu = createTemporaryObject(lonelyMenu, content, { occurrenceID: id })
        tapsBeneath = 0
        for (const value of ["tomato", "slateblue", ""]) {
            verify(systemInput.move(content, content.width / 3, content.height / 3))
            menu.popup()
            tryCompare(menu, "opened", true)
            waitForRendering(menu.contentItem)
            const index = menu.logic.swatches.findIndex(swatch => swatch.value === value)
            const swatch = findChild(findChild(menu, "eventMenuColor").contentItem,
                                     "swatch" + index)
            verify(systemInput.move(swatch, 11, 11))
            verify(systemInput.click(swatch, 11, 11))
            tryCompare(menu, "visible", false)
            tryCompare(beneath.logic, "selectedSwatch", index)
            // Away from the swatch, as the user's pointer goes on.
            verify(systemInput.move(content, 5, content.height - 5))
            wait(200)
            compare(tapsBeneath, 0)
        }
    }
}
