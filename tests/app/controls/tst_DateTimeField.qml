import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Controls

// The date field's month grid, opened by a click on its date: at the window's edge, and with a
// day that stops being offered while it has the keyboard.
TestCase {
    id: testCase
    name: "DateTimeField"
    when: windowShown
    visible: true
    width: 640
    height: 480

    Component {
        id: fieldComponent
        DateTimeField {
            x: 4
            y: 4
            width: 360
            label: "Ends"
            day: "2025-06-18"
            minute: 600
            onPicked: (pickedDay, pickedMinute) => {
                day = pickedDay
                minute = pickedMinute
            }
        }
    }

    function dayCells(item, cells) {
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (child.allowed !== undefined && child.isDay)
                cells.push(child)
            dayCells(child, cells)
        }
        return cells
    }

    // Opens the grid with a click on the date and returns its day cells.
    function openGrid(field) {
        const dateButton = findChild(field, "dateButton")
        mouseClick(dateButton)
        let cells = []
        tryVerify(() => (cells = dayCells(testCase.Window.window.contentItem, [])).length === 30)
        waitForRendering(cells[0])
        return cells
    }

    // Right-aligned to a date near the window's left edge, the grid is pushed into the window;
    // it is laid out once, not again and again.
    function test_aGridAtTheWindowsEdgeSettles() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const cells = openGrid(field)
        const first = cells[0].mapToItem(testCase, 0, 0)
        verify(first.x >= 0, "the grid lies in the window")
        mouseClick(cells[20])
        tryCompare(field, "day", "2025-06-21")
    }

    // The owner raises the earliest day past the chosen one while its cell has the keyboard
    // (a start moved after the end): the cell keeps the keyboard, and once the keyboard moves
    // on it is no longer in the tab chain.
    function test_aDayNoLongerOfferedLeavesTheTabChain() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const cells = openGrid(field)
        const chosen = cells[17]
        tryVerify(() => chosen.activeFocus)
        field.earliestDay = "2025-06-20"
        verify(chosen.activeFocus)
        keyClick(Qt.Key_Tab)
        tryVerify(() => !chosen.activeFocus)
        verify(!chosen.activeFocusOnTab)
        verify(cells[19].activeFocusOnTab)
    }
}
