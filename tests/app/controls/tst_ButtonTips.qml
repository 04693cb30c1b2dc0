import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Controls

// A button's tip follows the pointer brought to it, and waits while a button appears under a
// resting pointer: the one that takes the place of the button just clicked. Run on X11, whose
// server tells a window of the item that comes under its resting pointer.
TestCase {
    id: testCase
    name: "ButtonTips"
    when: windowShown
    visible: true
    width: 200
    height: 120

    Component {
        id: circle
        CircleButton { x: 60; y: 40; text: "Forward"; help: "Forward to the day you came back from" }
    }
    Component {
        id: glass
        GlassButton { x: 60; y: 40; symbol: "checkmark"; text: "Done"; help: "Done" }
    }

    function test_tips_data() {
        return [ { tag: "circle", component: circle }, { tag: "glass", component: glass } ]
    }

    function test_tips(data) {
        mouseMove(testCase, 75, 55)
        const button = createTemporaryObject(data.component, testCase)
        tryVerify(() => button.hovered)
        wait(button.ToolTip.delay + 300)
        verify(!button.ToolTip.toolTip.visible, "a tip under a resting pointer")

        // A pointer brought over the button moves on it in several steps.
        mouseMove(testCase, 77, 56)
        mouseMove(testCase, 79, 57)
        tryVerify(() => button.ToolTip.toolTip.visible, 10000)
        mouseMove(testCase, 10, 10)
        tryVerify(() => !button.ToolTip.toolTip.visible)
    }
}
