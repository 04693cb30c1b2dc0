import QtQuick
import QtTest

// Not a test of the suite: ViewWarningGuardTest runs it through the view tests' runner and
// reads what the guard made of each function.
TestCase {
    id: probe
    name: "GuardProbe"
    when: windowShown

    Component {
        id: throwingView
        Item {
            property var cell
            width: cell.width
        }
    }

    Component {
        id: soundView
        Item {
            width: 10
        }
    }

    function test_viewThatThrows() {
        verify(createTemporaryObject(throwingView, probe) !== null)
    }

    function test_scriptThatWarns() {
        console.warn("odd")
    }

    function test_warningTheTestExpects() {
        ignoreWarning(/TypeError/)
        verify(createTemporaryObject(throwingView, probe) !== null)
    }

    function test_viewThatHoldsTogether() {
        compare(createTemporaryObject(soundView, probe).width, 10)
    }

    Component.onDestruction: console.warn("going")
}
