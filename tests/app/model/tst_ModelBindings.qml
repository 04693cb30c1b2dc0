import QtQuick
import QtTest
import Daybrook.Model

// What a view draws per day and in its title follows the model through bindings.
TestCase {
    name: "ModelBindings"

    Item {
        id: view
        property string title: AppModel.navigation.title
        property string markOnThe20th: AppModel.panel.dayMarks["2025-06-20"] ?? ""
        property string panel: AppModel.panel.panelKind
        property string page: AppModel.panel.editorPage.kind
        property int mentions: AppModel.panel.panelVerification.mentions.length
    }

    function cleanup() {
        AppModel.panel.inputText = ""
        AppModel.panel.showDay()
        AppModel.navigation.goToToday()
    }

    function test_titleFollowsSteps() {
        compare(view.title, "June 2025")
        AppModel.navigation.step(1)
        compare(view.title, "July 2025")
        compare(AppModel.navigation.focusKey, "2025-07-18")
    }

    function test_marksFollowTyping() {
        AppModel.panel.inputText = "2025-06-20"
        compare(view.panel, "candidates")
        compare(view.markOnThe20th, "candidate")
        AppModel.panel.inputText = "Lunch on 2025-06-20 (Fri)?"
        compare(view.panel, "verification")
        compare(view.mentions, 1)
        compare(view.markOnThe20th, "match")
        AppModel.panel.inputText = ""
        compare(view.panel, "day")
        compare(view.markOnThe20th, "")
    }

    function test_editorPageIsAValue() {
        AppModel.panel.openEditorPage("calendarEditor", "app:home")
        compare(view.page, "calendarEditor")
        compare(AppModel.panel.editorPage.parentKind, "calendars")
        AppModel.panel.closeEditor()
        compare(view.page, "calendars")
    }
}
