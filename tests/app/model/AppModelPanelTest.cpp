/*
 * Checks what the scheduling panel shows and where it goes when a page is closed. Tests open
 * pages, show contents or change duplicate dates on a fresh AppModel, then compare the panel's
 * content, marks and signal counts. Closing a page depends on state gathered while opening: the
 * page's own parent, and whether the page was reached from the search, the settings page or the
 * event editor. Calling showDay forgets such a way back, so tests use it between two scenarios on
 * one model. Day marks come from the shown candidates or verification, with the duplicate targets
 * laid over them.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

// QtTest stores the values of data columns by meta-type, so types used with addColumn and QFETCH
// are declared here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(daybrook::EditorPage)
Q_DECLARE_METATYPE(std::optional<daybrook::EditorPage>)
Q_DECLARE_METATYPE(std::vector<daybrook::VerifiedMention::Verdict>)

namespace {

using Plain = EditorPage::Plain;

// Each model starts on 18 June 2025, 09:00 UTC. The platform is moved into the model, and the
// Scratch passed in has to outlive it because the model works in its data folder.
std::unique_ptr<AppModel> startPanelModel(const Scratch& scratch) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// The reading is a fixed filler, whatever the day, since the tests here look only at the
// candidate's date.
DateCandidate candidateOn(Instant day) {
    DateCandidate candidate;
    candidate.date = day;
    candidate.reading = DateCandidate::Today{};
    return candidate;
}

// The date is optional because a mention can name a day that does not exist, and then there is
// nothing to mark.
VerifiedMention mention(std::optional<Instant> date, VerifiedMention::Verdict verdict) {
    VerifiedMention made;
    made.date = date;
    made.verdict = std::move(verdict);
    return made;
}

// The text is the same for each verification, so two of them differ only in their mentions.
Verification verificationOf(std::vector<VerifiedMention> mentions) {
    Verification verification;
    verification.text = "message";
    verification.mentions = std::move(mentions);
    return verification;
}

PanelContent editor(EditorPage page) {
    return PanelContent::editor(std::move(page));
}

}  // namespace

class AppModelPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void everyPageReturnsToItsParent_data() {
        QTest::addColumn<EditorPage>("page");
        QTest::addColumn<std::optional<EditorPage>>("parent");
        // The name the views know the page by.
        QTest::addColumn<QString>("kind");
        // QtTest checks each streamed value against the type of its column, so a missing parent
        // has to be a typed empty optional and not a bare nullopt. It stands for pages that close
        // to the day.
        const auto none = std::optional<EditorPage>();
        QTest::newRow("format") << EditorPage::format("f")
                                << std::optional(EditorPage::plain(Plain::copySettings))
                                << QStringLiteral("format");
        QTest::newRow("new format")
            << EditorPage::format(std::nullopt)
            << std::optional(EditorPage::plain(Plain::copySettings)) << QStringLiteral("format");
        // The flag tells where the page was opened. With true it returns to the list of days off;
        // with false, as in the next row, it has no parent and closes to the day.
        QTest::newRow("day off from the list")
            << EditorPage::dayOff("d", true) << std::optional(EditorPage::plain(Plain::daysOff))
            << QStringLiteral("dayOff");
        QTest::newRow("day off from a day")
            << EditorPage::dayOff(std::nullopt, false) << none << QStringLiteral("dayOff");
        QTest::newRow("event") << EditorPage::event("o") << none << QStringLiteral("event");
        // The event pages form a chain: the editor of a duplicate closes to the duplicate dates,
        // these close to the event, and the event closes to the day. The identifier "o" is carried
        // along at each step.
        QTest::newRow("duplicate dates")
            << EditorPage::duplicateDates("o") << std::optional(EditorPage::event("o"))
            << QStringLiteral("duplicateDates");
        // A new event has no details page to go back to, so it has no parent, while an edit
        // returns to the event it edits.
        QTest::newRow("new event")
            << EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 18))) << none
            << QStringLiteral("eventEditor");
        QTest::newRow("edited event")
            << EditorPage::eventEditor(EventEditorTarget::edit("o"))
            << std::optional(EditorPage::event("o")) << QStringLiteral("eventEditor");
        QTest::newRow("duplicated event")
            << EditorPage::eventEditor(EventEditorTarget::duplicate("o"))
            << std::optional(EditorPage::duplicateDates("o")) << QStringLiteral("eventEditor");
        QTest::newRow("calendar editor") << EditorPage::calendarEditor(std::nullopt)
                                         << std::optional(EditorPage::plain(Plain::calendars))
                                         << QStringLiteral("calendarEditor");
        QTest::newRow("calendar set editor")
            << EditorPage::calendarSetEditor("s")
            << std::optional(EditorPage::plain(Plain::calendarSets))
            << QStringLiteral("calendarSetEditor");
        QTest::newRow("copy settings")
            << EditorPage::plain(Plain::copySettings) << none << QStringLiteral("copySettings");
        QTest::newRow("language search") << EditorPage::plain(Plain::languageSearch)
                                         << std::optional(EditorPage::plain(Plain::copySettings))
                                         << QStringLiteral("languageSearch");
        QTest::newRow("zones") << EditorPage::plain(Plain::zones) << none
                               << QStringLiteral("zones");
        QTest::newRow("zone search")
            << EditorPage::plain(Plain::zoneSearch)
            << std::optional(EditorPage::plain(Plain::zones)) << QStringLiteral("zoneSearch");
        QTest::newRow("days off") << EditorPage::plain(Plain::daysOff) << none
                                  << QStringLiteral("daysOff");
        QTest::newRow("calendars")
            << EditorPage::plain(Plain::calendars) << none << QStringLiteral("calendars");
        QTest::newRow("import") << EditorPage::plain(Plain::importCalendar)
                                << std::optional(EditorPage::plain(Plain::calendars))
                                << QStringLiteral("importCalendar");
        QTest::newRow("settings") << EditorPage::plain(Plain::settings) << none
                                  << QStringLiteral("settings");
        QTest::newRow("calendar sets")
            << EditorPage::plain(Plain::calendarSets) << none << QStringLiteral("calendarSets");
    }

    // Closing a page shows its parent; a page without one leaves the editor for the day.
    void everyPageReturnsToItsParent() {
        QFETCH(EditorPage, page);
        QFETCH(std::optional<EditorPage>, parent);
        QFETCH(QString, kind);
        // The parent is checked on the page itself first and then through the panel, so a failure
        // shows whether the page or the closing is wrong.
        QVERIFY(page.parent() == parent);
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // The page is opened straight from the day. No search, settings page or event editor lies
        // beneath it, so its own parent alone decides where closing leads.
        model->panel()->openEditor(page);
        QVERIFY(model->panel()->content() == editor(page));
        QCOMPARE(model->panel()->editorPage().kind, kind);
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == (parent ? editor(*parent) : PanelContent::day()));
    }

    // A chain opened from the search returns there once.
    void chainFromTheSearchReturnsThereOnce() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->beginSearch();
        model->panel()->openEditor(EditorPage::event("o"));
        QVERIFY(model->panel()->returnsToSearch());
        // Going deeper keeps the way back to the search. The first close leads to the edit's
        // parent, the event; the event has no parent, so the second close leads to the search
        // instead of the day.
        model->panel()->openEditor(EditorPage::eventEditor(EventEditorTarget::edit("o")));
        QVERIFY(model->panel()->returnsToSearch());
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == editor(EditorPage::event("o")));
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == PanelContent::search());
        // Arriving at the search uses up the way back. It is set again only when another page is
        // opened from there, as the next lines do.
        QVERIFY(!model->panel()->returnsToSearch());

        model->panel()->openEditor(
            EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 20))));
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == PanelContent::search());
        // Leaving for the day in between breaks the chain: the same new event page now closes to
        // the day.
        model->panel()->showDay();
        model->panel()->openEditor(
            EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 20))));
        QVERIFY(!model->panel()->returnsToSearch());
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content().isDay());
    }

    // Days off, calendars and calendar sets opened from the settings page return there;
    // opened elsewhere they close to the day.
    void pagesOpenedFromSettingsReturnThere_data() {
        // The column holds plain integers, and the test casts them back to the page enumeration.
        QTest::addColumn<int>("page");
        QTest::newRow("days off") << int(Plain::daysOff);
        QTest::newRow("calendars") << int(Plain::calendars);
        QTest::newRow("calendar sets") << int(Plain::calendarSets);
    }

    void pagesOpenedFromSettingsReturnThere() {
        QFETCH(int, page);
        const EditorPage list = EditorPage::plain(Plain(page));
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // The settings page has to be opened first, because the way back is noted when the list
        // opens over it. Without this step the list would close to the day, as the second half
        // shows.
        model->panel()->openEditor(EditorPage::plain(Plain::settings));
        model->panel()->openEditor(list);
        QVERIFY(model->panel()->returnsToSettings());
        // Calendars have an editor page below them. Opening and closing it must return to the
        // calendars without using up the way back to the settings.
        if (list.is(Plain::calendars)) {
            model->panel()->openEditor(EditorPage::calendarEditor("app:x"));
            model->panel()->closeEditor();
            QVERIFY(model->panel()->content() == editor(list));
        }
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == editor(EditorPage::plain(Plain::settings)));

        // The same list opened from the day has no way back to the settings, even though the model
        // went through them before.
        model->panel()->showDay();
        model->panel()->openEditor(list);
        QVERIFY(!model->panel()->returnsToSettings());
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content().isDay());
    }

    // A page opened over the event editor returns to it, also from a page below it; the
    // event's own pages keep their parents.
    void pagesOpenedOverTheEventEditorReturnToIt_data() {
        QTest::addColumn<EditorPage>("editorPage");
        QTest::addColumn<EditorPage>("page");
        QTest::addColumn<bool>("returnsToEditor");
        const EditorPage made =
            EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 18)));
        const EditorPage edited = EditorPage::eventEditor(EventEditorTarget::edit("o"));
        QTest::newRow("calendars over a new event")
            << made << EditorPage::plain(Plain::calendars) << true;
        QTest::newRow("days off over an edit")
            << edited << EditorPage::plain(Plain::daysOff) << true;
        // This day off page has no parent of its own, so only the waiting editor can bring the
        // panel back to the new event.
        QTest::newRow("a day off over a new event")
            << made << EditorPage::dayOff(std::nullopt, false) << true;
        // Duplicate dates belong to the same event as the editor, so they do not treat it as a
        // page to return to. They close to their own parent, the event "o".
        QTest::newRow("the duplicate dates keep their parent")
            << EditorPage::eventEditor(EventEditorTarget::duplicate("o"))
            << EditorPage::duplicateDates("o") << false;
        // The event page has no parent, so closing it shows the day even though an edit was open
        // before.
        QTest::newRow("the event's details keep none") << edited << EditorPage::event("o") << false;
    }

    void pagesOpenedOverTheEventEditorReturnToIt() {
        QFETCH(EditorPage, editorPage);
        QFETCH(EditorPage, page);
        QFETCH(bool, returnsToEditor);
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->openEditor(editorPage);
        model->panel()->openEditor(page);
        // The pointer is null when no event editor waits under the page, which makes it the test
        // for whether closing returns there.
        QCOMPARE(model->panel()->editorUnderPage() != nullptr, returnsToEditor);
        // A page one level further down must not lose the waiting editor: closing the calendar
        // editor shows the calendars, and the next close still reaches the event editor.
        if (page.is(Plain::calendars)) {
            model->panel()->openEditor(EditorPage::calendarEditor("app:x"));
            model->panel()->closeEditor();
            QVERIFY(model->panel()->content() == editor(page));
        }
        model->panel()->closeEditor();
        const std::optional<EditorPage> parent = page.parent();
        // The waiting editor comes before the page's parent, and the parent before the day.
        // Calendars over a new event give the event editor; duplicate dates over a duplicate give
        // the event; the event's details give the day.
        const PanelContent expected = returnsToEditor ? editor(editorPage)
                                      : parent        ? editor(*parent)
                                                      : PanelContent::day();
        QVERIFY(model->panel()->content() == expected);
        // Once the page is closed no editor may wait any longer, whichever way the close went.
        QVERIFY(model->panel()->editorUnderPage() == nullptr);
    }

    // Duplicate dates chosen for a copy wait with its editor under a page opened over it.
    void duplicateDatesWaitWithTheirEditor() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        const EditorPage copies = EditorPage::eventEditor(EventEditorTarget::duplicate("o"));
        // The editor is opened before the dates are set, because the targets belong to the
        // duplicate pages and do not outlive them.
        model->panel()->openEditor(copies);
        model->panel()->setDuplicateTargets({DayKey(2025, 6, 20)});
        // The calendars are not a duplicate page, yet the target for 20 June must come back with
        // the editor. Going to the day afterwards gives up the editor and the target with it.
        model->panel()->openEditor(EditorPage::plain(Plain::calendars));
        model->panel()->closeEditor();
        QVERIFY(model->panel()->content() == editor(copies));
        QCOMPARE(model->panel()->duplicateTargets().size(), 1u);
        model->panel()->showDay();
        QVERIFY(model->panel()->duplicateTargets().empty());
    }

    void openingAPageClearsTheInputAndShowsTheInspector() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // The inspector is hidden first so that opening a page has something to change. The new
        // value must also reach the stored defaults and not only the running preferences.
        model->preferences()->setShowsInspector(false);
        model->panel()->setInputText("tomorrow");
        model->panel()->openEditor(EditorPage::plain(Plain::zones));
        QCOMPARE(model->panel()->inputText(), QString());
        QVERIFY(model->panel()->content() == editor(EditorPage::plain(Plain::zones)));
        QVERIFY(model->preferences()->showsInspector());
        QCOMPARE(model->defaults().boolValue("showsInspector"), true);
    }

    // The duplicate targets survive only the two duplicate pages.
    void duplicateTargetsLiveOnTheDuplicatePages() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->openEditor(EditorPage::duplicateDates("o"));
        QVERIFY(model->panel()->isPickingDuplicateDates());
        // Both targets are kept on the way from the dates page to the duplicate editor and back
        // again through its parent. Opening the event page, which is neither of the two, empties
        // the set.
        model->panel()->addDuplicateTargets({DayKey(2025, 6, 20), DayKey(2025, 6, 21)});
        model->panel()->openEditor(EditorPage::eventEditor(EventEditorTarget::duplicate("o")));
        // Picking dates is tied to the dates page alone. The editor keeps the targets but is not a
        // picking state.
        QVERIFY(!model->panel()->isPickingDuplicateDates());
        QCOMPARE(model->panel()->duplicateTargets().size(), 2u);
        model->panel()->closeEditor();
        QCOMPARE(model->panel()->duplicateTargets().size(), 2u);
        model->panel()->openEditor(EditorPage::event("o"));
        QVERIFY(model->panel()->duplicateTargets().empty());
    }

    // In-place changes tell the observers every time, also when nothing changed.
    void duplicateTargetChangesAlwaysNotify() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        QSignalSpy targets(model->panel(), &SchedulingPanel::duplicateTargetsChanged);
        QSignalSpy marks(model->panel(), &SchedulingPanel::dayMarksChanged);
        // Five calls follow: one adds 20 June, one removes it, two remove a day that is no longer
        // there, and one adds an empty set. Each emits both signals once, so observers cannot take
        // a signal as proof of a change.
        model->panel()->toggleDuplicateTarget(DayKey(2025, 6, 20));
        QCOMPARE(model->panel()->duplicateTargets(), std::set<DayKey>{DayKey(2025, 6, 20)});
        model->panel()->toggleDuplicateTarget(DayKey(2025, 6, 20));
        QVERIFY(model->panel()->duplicateTargets().empty());
        model->panel()->removeDuplicateTargets({DayKey(2025, 6, 20)});
        model->panel()->removeDuplicateTarget(DayKey(2025, 6, 20));
        model->panel()->addDuplicateTargets({});
        QCOMPARE(targets.size(), 5);
        QCOMPARE(marks.size(), 5);
    }

    // Duplicate targets lie over the panel's own marks as candidates.
    void dayMarksLayDuplicateTargetsOverTheMarks() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // 20 June has a match mark and becomes a duplicate target as well, so it shows as
        // candidate. 21 June keeps the info mark of its verification, and 22 June has neither and
        // gives no mark.
        model->panel()->show(PanelContent::verification(
            verificationOf({mention(utc(2025, 6, 20), VerifiedMention::Match{}),
                            mention(utc(2025, 6, 21), VerifiedMention::NoWeekday{})})));
        model->panel()->addDuplicateTargets({DayKey(2025, 6, 20)});
        QCOMPARE(model->panel()->dayMark(DayKey(2025, 6, 20)), DayMark::candidate);
        QCOMPARE(model->panel()->dayMark(DayKey(2025, 6, 21)), DayMark::info);
        QCOMPARE(model->panel()->dayMark(DayKey(2025, 6, 22)), std::nullopt);
        // The map for the views is keyed by day in ISO form and holds the names of the marks. It
        // lists only marked days.
        const QVariantMap expected{{"2025-06-20", "candidate"}, {"2025-06-21", "info"}};
        QCOMPARE(model->panel()->dayMarks(), expected);
        QCOMPARE(model->panel()->dayMarkOf("2025-06-21"), "info");
        // Text that is not a day key gives an empty name instead of an error.
        QCOMPARE(model->panel()->dayMarkOf("nonsense"), QString());
    }

    void verdictsMarkTheirDays_data() {
        QTest::addColumn<std::vector<VerifiedMention::Verdict>>("verdicts");
        QTest::addColumn<QString>("mark");
        using M = VerifiedMention;
        QTest::newRow("mismatch") << std::vector<M::Verdict>{M::Mismatch{2, 0}} << "mismatch";
        QTest::newRow("matches if past")
            << std::vector<M::Verdict>{M::MatchesIfPast{2, 0}} << "info";
        QTest::newRow("relative") << std::vector<M::Verdict>{M::Relative{}} << "relative";
        QTest::newRow("match") << std::vector<M::Verdict>{M::Match{}} << "match";
        QTest::newRow("no weekday") << std::vector<M::Verdict>{M::NoWeekday{}} << "info";
        QTest::newRow("nonexistent") << std::vector<M::Verdict>{M::Nonexistent{}} << "mismatch";
        // A match outranks info in either order, as this row and the next show.
        QTest::newRow("match, no weekday")
            << std::vector<M::Verdict>{M::Match{}, M::NoWeekday{}} << "match";
        QTest::newRow("info, match")
            << std::vector<M::Verdict>{M::NoWeekday{}, M::Match{}} << "match";
        // Neither relative nor info outranks the other: the later mention sets the mark, so
        // swapping the two in the next row swaps the result.
        QTest::newRow("relative, info")
            << std::vector<M::Verdict>{M::Relative{}, M::NoWeekday{}} << "info";
        QTest::newRow("info, relative")
            << std::vector<M::Verdict>{M::NoWeekday{}, M::Relative{}} << "relative";
        // A mismatch replaces a match that came before it, and the last row shows that nothing
        // after a mismatch replaces it. A nonexistent date counts as a mismatch here.
        QTest::newRow("match, nonexistent")
            << std::vector<M::Verdict>{M::Match{}, M::Nonexistent{}} << "mismatch";
        QTest::newRow("mismatch for good")
            << std::vector<M::Verdict>{M::Mismatch{2, 0}, M::Match{}, M::Relative{}} << "mismatch";
    }

    void verdictsMarkTheirDays() {
        QFETCH(std::vector<VerifiedMention::Verdict>, verdicts);
        QFETCH(QString, mark);
        std::vector<VerifiedMention> mentions;
        for (const VerifiedMention::Verdict& verdict : verdicts) {
            // The mentions all fall on 20 June, so their verdicts compete for one mark in the
            // order given.
            mentions.push_back(mention(utc(2025, 6, 20), verdict));
        }
        // A mention without a date has no day to mark. Its verdict would otherwise give a
        // mismatch, so it must neither add an entry nor change the mark of 20 June.
        mentions.push_back(mention(std::nullopt, VerifiedMention::Nonexistent{}));
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->show(PanelContent::verification(verificationOf(mentions)));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(model->panel()->dayMarks(), (QVariantMap{{"2025-06-20", mark}}));
    }

    void candidatesOnOneDayGiveOneMark() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // Two of the three candidates fall on 20 June, so there are two marks, while the content
        // keeps all three candidates.
        model->panel()->show(
            PanelContent::candidates({candidateOn(utc(2025, 6, 20)), candidateOn(utc(2025, 6, 20)),
                                      candidateOn(utc(2025, 7, 1))}));
        QCOMPARE(model->panel()->marks().size(), 2u);
        QCOMPARE(model->panel()->dayMark(DayKey(2025, 7, 1)), DayMark::candidate);
        QCOMPARE(model->panel()->content().asCandidates()->size(), 3u);
    }

    // Showing what is shown changes nothing: not the marks, the targets, and no expanding.
    void showingWhatIsShownChangesNothing() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        const PanelContent shown = PanelContent::verification(
            verificationOf({mention(utc(2025, 6, 20), VerifiedMention::Match{})}));
        // The first show is a real change and comes before the spies. The second passes an equal
        // content and must stay silent on all three signals, so their sum has to be zero.
        model->panel()->show(shown);
        QSignalSpy panel(model->panel(), &SchedulingPanel::panelChanged);
        QSignalSpy marks(model->panel(), &SchedulingPanel::marksChanged);
        QSignalSpy expand(model->panel(), &SchedulingPanel::expandRequested);
        model->panel()->show(shown);
        QCOMPARE(panel.size() + marks.size() + expand.size(), 0);
    }

    // The panel asks to be brought into view when it leaves the day, not between other
    // contents.
    void leavingTheDayAsksToExpand() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        QSignalSpy expand(model->panel(), &SchedulingPanel::expandRequested);
        // The count goes up from day to candidates, stays at one from candidates to a
        // verification, and goes up again from day to search. A total of two also shows that the
        // return to the day asked for nothing.
        model->panel()->show(PanelContent::candidates({candidateOn(utc(2025, 6, 20))}));
        QCOMPARE(expand.size(), 1);
        model->panel()->show(PanelContent::verification(verificationOf({})));
        QCOMPARE(expand.size(), 1);
        model->panel()->show(PanelContent::day());
        model->panel()->show(PanelContent::search());
        QCOMPARE(expand.size(), 2);
    }

    void weekdayPanelToggles() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->setInputText("tomorrow");
        QSignalSpy input(model->panel(), &SchedulingPanel::inputTextChanged);
        // Opening the weekday panel clears the typed text, which gives the single input signal
        // counted below. The second call with the same weekday closes the panel to the day, and
        // the text is already empty by then.
        model->panel()->toggleWeekdayPanel(3);
        QCOMPARE(model->panel()->panelWeekday(), 3);
        QCOMPARE(model->panel()->inputText(), QString());
        model->panel()->toggleWeekdayPanel(3);
        QVERIFY(model->panel()->content().isDay());
        QCOMPARE(input.size(), 1);
        model->panel()->toggleWeekdayPanel(2);
        // Another weekday replaces the one shown instead of closing the panel.
        model->panel()->toggleWeekdayPanel(5);
        QCOMPARE(model->panel()->panelWeekday(), 5);
    }

    // Pages opened from QML by name; unknown names and missing identifiers are ignored.
    void pagesOpenByName_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("shown");
        QTest::newRow("settings") << "settings" << QString() << false << "settings";
        // A format without an identifier means a new one, so it opens. An event page needs an
        // existing event, so the row without an identifier is ignored.
        QTest::newRow("new format") << "format" << QString() << false << "format";
        QTest::newRow("day off") << "dayOff"
                                 << "e1" << true << "dayOff";
        QTest::newRow("event") << "event"
                               << "app:a|x|2025-06-20" << false << "event";
        QTest::newRow("event without id") << "event" << QString() << false << QString();
        // Names are matched by case: "settings" opens the page and "Settings" does not.
        QTest::newRow("unknown") << "Settings" << QString() << false << QString();
    }

    void pagesOpenByName() {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(bool, fromList);
        QFETCH(QString, shown);
        Scratch scratch;
        auto model = startPanelModel(scratch);
        model->panel()->openEditorPage(kind, id, fromList);
        QCOMPARE(model->panel()->editorPage().kind, shown);
        // The model starts on the day, so an ignored request has to leave it there, with an empty
        // page kind.
        QCOMPARE(model->panel()->panelKind(), shown.isEmpty() ? "day" : "editor");
        if (!shown.isEmpty()) {
            // The identifier and the list flag must come through unchanged, including the
            // separators inside the event's identifier.
            QCOMPARE(model->panel()->editorPage().id, id);
            QCOMPARE(model->panel()->editorPage().fromList, fromList);
        }
    }

    void eventEditorOpensByTarget() {
        Scratch scratch;
        auto model = startPanelModel(scratch);
        // For a new event the second argument is a day key; for the other targets it is the
        // event's identifier. The page seen by the views gives both back as target and id.
        model->panel()->openEventEditor("new", "2025-06-20");
        QVERIFY(model->panel()->content() ==
                editor(EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 20)))));
        QCOMPARE(model->panel()->editorPage().target, "new");
        QCOMPARE(model->panel()->editorPage().id, "2025-06-20");
        model->panel()->openEventEditor("duplicate", "o");
        QCOMPARE(model->panel()->editorPage().parentKind, "duplicateDates");
        // "move" is not a known target, so the call is ignored and the duplicate editor opened
        // before it stays.
        model->panel()->openEventEditor("move", "o");
        QCOMPARE(model->panel()->editorPage().target, "duplicate");
    }

    // An edit and a duplicate of the same event hold the same text, so both the hash and the
    // comparison have to take in the kind of target. With the text alone, the two pages would
    // count as one.
    void eventEditorTargetsHashByCaseAndValue() {
        const std::hash<EventEditorTarget> hash;
        QCOMPARE(hash(EventEditorTarget::edit("a")), hash(EventEditorTarget::edit("a")));
        QVERIFY(hash(EventEditorTarget::edit("a")) != hash(EventEditorTarget::duplicate("a")));
        QVERIFY(EventEditorTarget::edit("a") != EventEditorTarget::duplicate("a"));
    }
};

DAYBROOK_TEST(AppModelPanelTest)
#include "AppModelPanelTest.moc"
