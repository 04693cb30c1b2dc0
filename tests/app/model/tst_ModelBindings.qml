import QtQuick
import QtTest
import Daybrook

// What a view draws per day and in its title follows the model through bindings.
TestCase {
    name: "ModelBindings"

    Item {
        id: view
        property string title: AppModel.navigation.title
        property string markOnThe20th: AppModel.dayMarks["2025-06-20"] ?? ""
        property string panel: AppModel.panelKind
        property string firstReading: AppModel.panelCandidates.length > 0
                                      ? AppModel.panelCandidates[0].dayKey : ""
        property string page: AppModel.editorPage.kind
        property int mentions: AppModel.panelVerification.mentions.length
    }

    function cleanup() {
        AppModel.inputText = ""
        AppModel.showDay()
        AppModel.navigation.goToToday()
    }

    function test_titleFollowsSteps() {
        compare(view.title, "June 2025")
        AppModel.navigation.step(1)
        compare(view.title, "July 2025")
        compare(AppModel.navigation.focusKey, "2025-07-18")
    }

    function test_marksFollowTyping() {
        AppModel.inputText = "2025-06-20"
        compare(view.panel, "candidates")
        compare(view.firstReading, "2025-06-20")
        compare(view.markOnThe20th, "candidate")
        AppModel.inputText = "Lunch on 2025-06-20 (Fri)?"
        compare(view.panel, "verification")
        compare(view.mentions, 1)
        compare(view.markOnThe20th, "match")
        AppModel.inputText = ""
        compare(view.panel, "day")
        compare(view.markOnThe20th, "")
    }

    function test_editorPageIsAValue() {
        AppModel.openEditorPage("calendarEditor", "app:home")
        compare(view.page, "calendarEditor")
        compare(AppModel.editorPage.parentKind, "calendars")
        AppModel.closeEditor()
        compare(view.page, "calendars")
    }
}
