import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Panel

// The candidate list and the verification view over the shared model (today 2025-06-18).
TestCase {
    id: testCase
    name: "QueryResults"
    when: windowShown
    visible: true
    width: 360
    height: 600

    Component {
        id: candidatesComponent
        CandidateList { width: 320 }
    }
    Component {
        id: verificationComponent
        VerificationView { width: 320 }
    }

    function cleanup() {
        AppModel.panel.inputText = ""
    }

    function test_candidateRowsAndClick() {
        const list = createTemporaryObject(candidatesComponent, testCase)
        AppModel.panel.inputText = "next fri"
        verify(list.count >= 1)
        // The rows are placed on the next polish; a click before it lands on the row drawn last.
        waitForItemPolished(list)
        const first = findChild(list, "candidateRow0")
        verify(first !== null)
        const dateText = findChild(first, "dateText").text
        mouseClick(first)
        compare(AppModel.texts.shortDateText(AppModel.navigation.focusKey), dateText)
        verify(AppModel.navigation.focusKey !== "2025-06-18")
    }

    function test_messageIsShownAsWrittenWithItsRows() {
        const view = createTemporaryObject(verificationComponent, testCase)
        const message = "<b>Lunch</b> on 2025-06-20 (Fri) or 2025-06-24 (Mon)?"
        AppModel.panel.checkDates(message)
        const edit = findChild(view, "message")
        compare(edit.getText(0, edit.length), message)
        verify(findChild(view, "mentionRow1") !== null)
        const flag = findChild(view, "flagDates")
        verify(flag.visible)
        verify(flag.enabled)
        flag.clicked()
        verify(!flag.enabled)
        AppModel.selection.unflagDays(["2025-06-20", "2025-06-24"])
        verify(flag.enabled)
    }
}
