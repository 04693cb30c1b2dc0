/*
 * Drives the scheduling panel of an AppModel through its input, search, editor and jump calls, and
 * checks the panel kind, the texts and the focused day that result. Tests start a model on a clock
 * set to 18 June 2025, may bring the panel to a starting kind, act on it and compare. Signal spies
 * and recording slots are attached after that setup, so they count only what the tested calls
 * cause. The tests with several cases take their rows from the function of the same name ending in
 * _data.
 */
#include <QtTest>

#include <QTextBoundaryFinder>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::clockOf;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// 20 June 2025 is a Friday, as the text says, but 24 June is a Tuesday, so the message holds one
// date that agrees with its weekday and one that does not. Naming dates with their weekdays makes
// the panel show a verification rather than candidates.
const QString kMessage = QStringLiteral("Lunch on 2025-06-20 (Fri) or 2025-06-24 (Mon)?");

// The optional prepare function changes the defaults before the model is constructed, for settings
// that must be in place from the start, such as the fixed day in aNewDayReadsTheInputAgain. The
// platform is moved into the model, so tests reach the clock afterwards through clockOf.
std::unique_ptr<AppModel> startInputModel(const Scratch& scratch,
                                          const std::function<void(Defaults&)>& prepare = {}) {
    // 18 June 2025 is a Wednesday, and the relative inputs below count from it: "tomorrow" is the
    // 19th and "next thursday" the 26th.
    auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
    if (prepare) {
        prepare(*test.defaults);
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Returns an empty string when the panel shows no candidates, so a comparison with a day fails
// instead of reading a missing entry. The candidate's date is turned into a day in the model's own
// calendar.
QString firstCandidateDay(const AppModel& model) {
    const std::vector<DateCandidate>* candidates = model.panel()->content().asCandidates();
    if (!candidates || candidates->empty()) {
        return QString();
    }
    return QString::fromStdString(DayKey(candidates->front().date, model.calendar()).description());
}

// The kinds are the names panelKind reports. "day" has no branch, because a freshly started model
// already shows the day; a misspelt kind would also leave the day showing, which
// panelFollowsTheInput catches by checking the kind before it acts.
void bringPanelTo(AppModel& model, const QString& kind) {
    if (kind == "candidates") {
        model.panel()->setInputText("tomorrow");
    } else if (kind == "verification") {
        model.panel()->setInputText(kMessage);
    } else if (kind == "nothing") {
        model.panel()->setInputText("hello");
    } else if (kind == "weekday") {
        model.panel()->toggleWeekdayPanel(2);
    } else if (kind == "editor") {
        model.panel()->openEditor(EditorPage::plain(EditorPage::Plain::zones));
    } else if (kind == "search") {
        model.panel()->beginSearch();
    }
}

// The finder starts at position 0 and each further boundary closes one character, so "e" followed
// by a combining accent counts as one although it is two UTF-16 units. The loop ends when the
// finder returns -1 past the end.
int graphemes(const QString& text) {
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (boundaries.toNextBoundary() >= 0) {
        ++count;
    }
    return count;
}

}  // namespace

class AppModelInputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale belongs to the whole process, and aLocaleChangeReadsTheInputAgain leaves
    // it German. It is set both before and after each test so that English weekday and month names
    // are read whatever ran earlier.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void cleanup() { QLocale::setDefault(QLocale("en_US")); }

    // The input and the panel move together.
    void panelFollowsTheInput_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after");
        // From these four kinds the new text alone decides the result, whatever showed before: a
        // date gives candidates, a message with dates a verification, an unreadable text nothing,
        // and blanks the day.
        for (const char* start : {"day", "candidates", "verification", "nothing"}) {
            const QString from = QString::fromLatin1(start);
            QTest::addRow("%s, a date", start) << from << "next friday"
                                               << "candidates";
            QTest::addRow("%s, a message", start) << from << kMessage << "verification";
            QTest::addRow("%s, no reading", start) << from << "lorem"
                                                   << "nothing";
            QTest::addRow("%s, blanks", start) << from << "   "
                                               << "day";
        }
        QTest::newRow("candidates, emptied") << "candidates" << QString() << "day";
        // These panels were opened by calls of their own with the input still empty. Blank text
        // must not close them, so an editor stays open after " \n ", while a text that holds a
        // date replaces them.
        for (const char* start : {"weekday", "editor", "search"}) {
            const QString from = QString::fromLatin1(start);
            QTest::addRow("%s, blanks", start) << from << " \n " << from;
            QTest::addRow("%s, a date", start) << from << "next friday"
                                               << "candidates";
            QTest::addRow("%s, a message", start) << from << kMessage << "verification";
        }
    }

    void panelFollowsTheInput() {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, after);
        Scratch scratch;
        auto model = startInputModel(scratch);
        bringPanelTo(*model, before);
        // Confirms the starting kind first: a row such as blanks on the day would otherwise pass
        // even if the panel had never been brought to its start.
        QCOMPARE(model->panel()->panelKind(), before);
        model->panel()->setInputText(action);
        QCOMPARE(model->panel()->panelKind(), after);
        // Typing shows readings but does not move the focus, even when "next friday" has a
        // candidate. The move comes with accepting one, as acceptingACandidate checks.
        QCOMPARE(model->navigation()->focusKey(), "2025-06-18");
    }

    void commandsMoveThePanel_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("kinds");
        // Emptying the input first returns the candidates to the day.
        QTest::newRow("begin search from candidates")
            << "candidates"
            << "beginSearch" << QStringList{"day", "search"};
        QTest::newRow("begin search from an editor") << "editor"
                                                     << "beginSearch" << QStringList{"search"};
        QTest::newRow("focus input from the search") << "search"
                                                     << "focusInput" << QStringList{"day"};
        QTest::newRow("focus input from an editor") << "editor"
                                                    << "focusInput" << QStringList{"day"};
        // An empty list means panelChanged must not be emitted at all: the candidates stay and
        // only the focus is requested.
        QTest::newRow("focus input keeps candidates") << "candidates"
                                                      << "focusInput" << QStringList{};
        // The weekday dates are closed to the day before the message is read, so two changes are
        // expected, in this order.
        QTest::newRow("checking from the weekday dates")
            << "weekday"
            << "checkDates" << QStringList{"day", "verification"};
    }

    void commandsMoveThePanel() {
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QStringList, kinds);
        Scratch scratch;
        auto model = startInputModel(scratch);
        bringPanelTo(*model, before);
        // Hidden so that the command itself has to show the inspector again. This must follow
        // bringPanelTo, because beginning a search there would already have shown it.
        model->preferences()->setShowsInspector(false);
        QStringList shown;
        // Notes the kind at the moment of each signal, so the comparison covers the steps in
        // between and their order, not just the final panel.
        connect(model->panel(), &SchedulingPanel::panelChanged, this,
                [&] { shown << model->panel()->panelKind(); });
        // The panel that takes the focus is made once the column shows: the request comes after.
        QList<bool> focusRequests;
        connect(model->panel(), &SchedulingPanel::inputFocusRequested, this,
                [&] { focusRequests << model->preferences()->showsInspector(); });
        if (command == "beginSearch") {
            model->panel()->beginSearch();
        } else if (command == "focusInput") {
            model->panel()->focusInput();
        } else {
            model->panel()->checkDates(kMessage);
        }
        QCOMPARE(shown, kinds);
        QVERIFY(model->preferences()->showsInspector());
        // The single true stands for one request, made when the inspector was already showing.
        // Checking a message asks for no focus.
        QCOMPARE(focusRequests, command == "checkDates" ? QList<bool>{} : QList<bool>{true});
    }

    // Texts compare by canonical equivalence: "é" typed decomposed is the same text and is
    // not read again, even when the panel meanwhile shows something else.
    void theSameTextIsNotReadAgain() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->setInputText(QString::fromUtf8("caf\u00e9 next friday"));
        // Moves the panel away without touching the input. Were the text read again, candidates
        // would replace the day and the last check would fail.
        model->panel()->show(PanelContent::day());
        QSignalSpy input(model->panel(), &SchedulingPanel::inputTextChanged);
        QSignalSpy panel(model->panel(), &SchedulingPanel::panelChanged);
        model->panel()->setInputText(QString::fromUtf8("cafe\u0301 next friday"));
        // Going back to the composed form as well makes the test hold whichever of the two
        // spellings the panel has kept.
        model->panel()->setInputText(QString::fromUtf8("caf\u00e9 next friday"));
        QCOMPARE(input.size(), 0);
        QCOMPARE(panel.size(), 0);
        QVERIFY(model->panel()->content().isDay());
    }

    // The focus follows an accepted reading; an offset stays in the field and steps again.
    void acceptingACandidate() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);
        // An anchor is set beforehand so that accepting a candidate can be seen to clear it.
        model->selection()->setRangeAnchor(DayKey(2025, 6, 1));
        model->panel()->setInputText("next thursday");
        model->panel()->acceptFirstCandidate();
        QCOMPARE(model->navigation()->focusKey(), "2025-06-26");
        QCOMPARE(model->panel()->inputText(), QString());
        QVERIFY(model->panel()->content().isDay());
        QVERIFY(!model->selection()->rangeAnchor());
        QCOMPARE(reveals.size(), 1);

        // The offset counts from the focus, not from today: 26 June becomes 3 July. Because the
        // text stays, it is read again from the new focus and offers 10 July, which the second
        // acceptance takes.
        model->panel()->setInputText("+1w");
        model->panel()->acceptFirstCandidate();
        QCOMPARE(model->navigation()->focusKey(), "2025-07-03");
        QCOMPARE(model->panel()->inputText(), "+1w");
        QCOMPARE(firstCandidateDay(*model), "2025-07-10");
        model->panel()->acceptFirstCandidate();
        QCOMPARE(model->navigation()->focusKey(), "2025-07-10");
    }

    void returnWithoutCandidatesDoesNothing_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("verification") << "verification";
        QTest::newRow("day") << "day";
    }

    void returnWithoutCandidatesDoesNothing() {
        QFETCH(QString, before);
        Scratch scratch;
        auto model = startInputModel(scratch);
        bringPanelTo(*model, before);
        const QString input = model->panel()->inputText();
        model->panel()->acceptFirstCandidate();
        // An index with no candidate behind it has to be ignored in the same way, leaving both
        // focus and input alone.
        model->panel()->acceptCandidate(7);
        QCOMPARE(model->navigation()->focusKey(), "2025-06-18");
        QCOMPARE(model->panel()->inputText(), input);
    }

    // A pasted message keeps its first 4,000 user-perceived characters: no emoji or letter
    // is cut from its combining marks.
    void pastedMessageIsCutByCharacters() {
        QString message;
        // Each piece is one user-perceived character, though they take 5, 1, 2, 4 and 1 UTF-16
        // units. A limit counted in units would therefore cut far too early, and could cut inside
        // a piece.
        const QString pieces[] = {QString::fromUtf8("\U0001F469\u200D\U0001F4BB"),
                                  QStringLiteral(" "), QString::fromUtf8("e\u0301"),
                                  QString::fromUtf8("\U0001F1EF\U0001F1F5"), QStringLiteral("7")};
        // Five pieces repeat, and 4,000 is a multiple of five, so the cut falls just after a "7".
        // An emoji follows it, so no word or number is split and the full 4,000 characters stay.
        for (int index = 0; index < 5000; ++index) {
            message += pieces[index % 5];
        }
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->checkDates(message);
        QCOMPARE(graphemes(model->panel()->inputText()), 4000);
        QVERIFY(message.startsWith(model->panel()->inputText()));
        QVERIFY(model->panel()->inputText().endsWith(QStringLiteral("7")));
    }

    // The cut at 4,000 characters falls before a word, a number or a date it would split, so
    // that no date is read from a piece: "1/1" of "1/15", "Dec 15" of "Dec 15, 2025".
    void cutFallsBeforeAPartialWordOrDate_data() {
        // "kept" is how many characters of "end" lie inside the limit, and "keptEnd" what may
        // remain of them. For "Friday 1/15 works" the first 10 are "Friday 1/1"; since that splits
        // the date, the cut goes back before "Friday" and nothing remains.
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("keptEnd");
        QTest::newRow("inside a number") << "Friday 1/15 works" << 10 << "";
        QTest::newRow("inside a year") << "Dec 15, 2025 works" << 10 << "";
        QTest::newRow("inside a weekday") << "12/15 (Tue) works" << 9 << "";
        // The first six characters, "12月15日", already read as a date, but the weekday that belongs
        // to it would be lost, so the whole date goes.
        QTest::newRow("before a Japanese weekday") << "12月15日(火)です" << 6 << "";
        QTest::newRow("inside an era date") << "令和10年1月5日です" << 8 << "";
        // The limit falls after "12/25(", inside the second date. Only that date is dropped: the
        // first one and the dash stay.
        QTest::newRow("inside the end of a range") << "12/21(月)-12/25(金)" << 15 << "12/21(月)-";
        QTest::newRow("inside a word") << "next friday" << 8 << "next ";
        QTest::newRow("inside a word after a date") << "6/20 (Sat) tomorrow" << 14 << "6/20 (Sat) ";
        // Here the limit coincides with the end of the date, so nothing is split and the date is
        // kept whole.
        QTest::newRow("at the end of a date") << "6/20 (Sat) and" << 10 << "6/20 (Sat)";
    }

    void cutFallsBeforeAPartialWordOrDate() {
        QFETCH(QString, end);
        QFETCH(int, kept);
        QFETCH(QString, keptEnd);
        // Makes the filler 4,000 minus "kept" characters long: for 10 that is 3,988 letters, a
        // full stop and a space. The stop and space end the run of letters, so moving the cut back
        // stops at the start of "end" and leaves the filler whole.
        const QString filler = QString(3998 - kept, QChar('x')) + QStringLiteral(". ");
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->checkDates(filler + end);
        QCOMPARE(model->panel()->inputText(), filler + keptEnd);
        QVERIFY(model->panel()->inputIsCut());
        // A null pointer means that no date was found. A slash in "keptEnd" marks the rows where
        // one whole date survives, and exactly one mention is expected there; the others expect
        // none.
        const Verification* checked = model->panel()->content().asVerification();
        QCOMPARE(checked ? static_cast<int>(checked->mentions.size()) : 0,
                 keptEnd.contains(QLatin1Char('/')) ? 1 : 0);
        // Typed rather than pasted, the same part is read.
        model->panel()->setInputText(filler + end);
        // The pointer is only tested for null here, since the new input may have replaced the
        // content it pointed into.
        QCOMPARE(model->panel()->panelKind(), checked ? "verification" : "nothing");
    }

    // Only the first 4,000 characters of the input are read, however it came in, and the
    // model says when there were more (or when the field was filled); a date past them is
    // not found.
    void onlyTheFirstCharactersAreRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("kind");
        // The 4,000 letters use up the limit by themselves, so a date put after them is out of
        // reach, while one put before them is read.
        const QString filler = QString(4000, QChar('x')) + QStringLiteral(" and ");
        // 2,000 accented letters of two units each and 2,000 plain ones make 4,000 characters in
        // 6,000 units: within the limit, so not reported as cut. The 4,000 emoji further down are
        // as many characters but take 8,000 units, and those are reported.
        const QString accents =
            QString::fromUtf8("e\u0301").repeated(2000) + QString(2000, QChar('a'));
        QTest::newRow("typed, date past the limit")
            << filler + "6/20 (Fri)" << false << true << "nothing";
        QTest::newRow("checked, date past the limit")
            << filler + "6/20 (Fri)" << true << true << "nothing";
        QTest::newRow("typed, date before the limit")
            << "6/20 (Fri) " + filler << false << true << "verification";
        QTest::newRow("typed, 4,000 characters of 6,000 units")
            << accents << false << false << "nothing";
        // A paste the field cut may have been cut there.
        QTest::newRow("typed, 4,000 characters filling the field")
            << QString::fromUtf8("\U0001F600").repeated(4000) << false << true << "nothing";
        QTest::newRow("typed, short") << "6/20 (Fri)" << false << false << "verification";
    }

    void onlyTheFirstCharactersAreRead() {
        QFETCH(QString, text);
        QFETCH(bool, checked);
        QFETCH(bool, cut);
        QFETCH(QString, kind);
        Scratch scratch;
        auto model = startInputModel(scratch);
        if (checked) {
            model->panel()->checkDates(text);
        } else {
            model->panel()->setInputText(text);
        }
        QCOMPARE(model->panel()->panelKind(), kind);
        QCOMPARE(model->panel()->inputIsCut(), cut);
        // Emptying the input also clears the report of a cut, so it does not linger for the next
        // text.
        model->panel()->setInputText(QString());
        QVERIFY(!model->panel()->inputIsCut());
    }

    void blankMessageChangesNothing() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->toggleWeekdayPanel(4);
        model->preferences()->setShowsInspector(false);
        // A message with dates would show the inspector and replace the panel. With only spaces,
        // tabs and line breaks, the hidden inspector and the chosen weekday both have to stay.
        model->panel()->checkDates(" \r\n\t \n");
        QCOMPARE(model->panel()->panelWeekday(), 4);
        QVERIFY(!model->preferences()->showsInspector());
    }

    void checkingTheSameMessageTwiceReadsOnce() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->checkDates(kMessage);
        QCOMPARE(model->panel()->panelKind(), "verification");
        QSignalSpy panel(model->panel(), &SchedulingPanel::panelChanged);
        QSignalSpy marks(model->panel(), &SchedulingPanel::dayMarksChanged);
        // Blanks around the message do not make it a different one, so the panel is not rebuilt
        // and the day marks are not announced again.
        model->panel()->checkDates(QStringLiteral("  ") + kMessage + QStringLiteral("\n"));
        QCOMPARE(panel.size(), 0);
        QCOMPARE(marks.size(), 0);
    }

    // Line breaks of any kind become LF before the message is read, so the positions of the
    // dates found index the text the panel shows.
    void messageLineBreaksBecomeLineFeeds_data() {
        QTest::addColumn<QString>("breakText");
        QTest::newRow("CR LF") << "\r\n";
        QTest::newRow("CR") << "\r";
        QTest::newRow("LF") << "\n";
    }

    void messageLineBreaksBecomeLineFeeds() {
        QFETCH(QString, breakText);
        const QString message =
            QStringList{"Dear team,", "lunch on 2025-06-20 (Fri)", "or 2025-06-23 (Mon)?"}.join(
                breakText);
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->checkDates(message);
        QVERIFY(!model->panel()->inputText().contains('\r'));
        const PanelVerificationItem verification = model->panel()->panelVerification();
        QCOMPARE(verification.text, model->panel()->inputText());
        QCOMPARE(verification.mentions.size(), 2);
        for (const QVariant& value : verification.mentions) {
            // Cuts each mention out of the shown text by its position. Had positions been taken
            // from the text with CR LF, the first date would be off by one and the second by two,
            // one for each break before it.
            const PanelMentionItem mention = value.value<PanelMentionItem>();
            QCOMPARE(model->panel()->inputText().mid(mention.start, mention.length), mention.text);
        }
        QCOMPARE(model->panel()->dayMarks().value("2025-06-20"), "match");
        QCOMPARE(model->panel()->dayMarks().value("2025-06-23"), "match");
    }

    // A new day reads relative input again; a fixed demonstration day never moves.
    void aNewDayReadsTheInputAgain() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->setInputText("tomorrow");
        QCOMPARE(firstCandidateDay(*model), "2025-06-19");
        // One minute past midnight is enough to make it a new day. "tomorrow" then means the 20th,
        // while the focus stays on the 18th, where the user left it.
        clockOf(*model).set(utc(2025, 6, 19, 0, 1));
        model->refreshToday();
        QCOMPARE(firstCandidateDay(*model), "2025-06-20");
        QCOMPARE(model->navigation()->focusKey(), "2025-06-18");

        Scratch fixed;
        // The fixed day goes into the defaults before the model starts. The clock then passes
        // midnight as above, but today does not change and the panel must not be rebuilt.
        auto demo = startInputModel(
            fixed, [](Defaults& defaults) { defaults.setText("demoToday", "2025-06-18"); });
        demo->panel()->setInputText("tomorrow");
        QSignalSpy panel(demo->panel(), &SchedulingPanel::panelChanged);
        clockOf(*demo).set(utc(2025, 6, 19, 0, 1));
        demo->refreshToday();
        QCOMPARE(panel.size(), 0);
    }

    void aLocaleChangeReadsTheInputAgain() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->setInputText("tomorrow");
        // Shows the day while "tomorrow" stays in the input, so the return of the candidates can
        // only come from reading the input again.
        model->panel()->show(PanelContent::day());
        QLocale::setDefault(QLocale("de_DE"));
        QEvent change(QEvent::LocaleChange);
        // Setting the default locale sends no event by itself, so the one the system would deliver
        // is sent by hand. It is handled before sendEvent returns, and the check can follow at
        // once.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(model->panel()->panelKind(), "candidates");
    }

    // With the search open and nothing typed, a new day or calendar leaves the search.
    void refreshKeepsAnEmptySearch() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->panel()->beginSearch();
        clockOf(*model).set(utc(2025, 6, 19, 0, 1));
        model->refreshToday();
        // The input is empty during both refreshes. Reading it again must not be taken as emptying
        // it, which from the candidates leads back to the day.
        model->applyWeekStart();
        QCOMPARE(model->panel()->panelKind(), "search");
    }

    void searchKeepsItsText() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        QSignalSpy search(model->panel(), &SchedulingPanel::searchTextChanged);
        model->panel()->setSearchText("dentist");
        model->panel()->setSearchText("dentist");
        // Setting the same search text twice announces it once. Leaving the search for the day and
        // coming back does not clear it.
        QCOMPARE(search.size(), 1);
        model->panel()->beginSearch();
        model->panel()->showDay();
        model->panel()->beginSearch();
        QCOMPARE(model->panel()->searchText(), "dentist");
    }

    // A found event opens on today when it spans today, else on its first day; its page
    // closes back to the search.
    void searchResultsOpenOnTheirDay_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("focus");
        QTest::newRow("spans today") << "2025-06-16"
                                     << "2025-06-20"
                                     << "2025-06-18";
        QTest::newRow("before today") << "2025-05-01"
                                      << "2025-05-02"
                                      << "2025-05-01";
        QTest::newRow("after today") << "2025-07-01"
                                     << "2025-07-01"
                                     << "2025-07-01";
    }

    void searchResultsOpenOnTheirDay() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, focus);
        Scratch scratch;
        auto model = startInputModel(scratch);
        // Puts the focus on 2 June, a day that no row expects, so the check fails if opening the
        // result does not move it.
        model->navigation()->select(DayKey(2025, 6, 2), true);
        model->panel()->beginSearch();
        Occurrence occurrence;
        occurrence.id = "app:a|x|1";
        // The first and last day of the occurrence. From 16 to 20 June it spans today, the 18th,
        // and opens there; from 1 to 2 May it opens on 1 May.
        occurrence.days = {*DayKey::parse(first.toStdString()), *DayKey::parse(last.toStdString())};
        model->panel()->openSearchResult(occurrence);
        QCOMPARE(model->navigation()->focusKey(), focus);
        QCOMPARE(model->panel()->editorPage().kind, "event");
        QCOMPARE(model->panel()->editorPage().id, "app:a|x|1");
        model->panel()->closeEditor();
        QCOMPARE(model->panel()->panelKind(), "search");
    }

    // No text, however long or odd, throws or blocks.
    void oddTextIsReadSafely() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        QString odd;
        for (int index = 0; index < 3000; ++index) {
            // Each is the first half of a surrogate pair and is followed by the digit "1", so it
            // never forms a character. The accent after "12/" combines with the slash, and the
            // 15,000 units in all also bring the cut into play.
            odd += QChar(0xD800 + index % 64);  // lone surrogates
            odd += QStringLiteral("12/");
            odd += QChar(0x0300);
        }
        model->panel()->setInputText(odd);
        model->panel()->checkDates(odd);
        // A single number five times as long as the limit offers no gap between words for the cut
        // to fall back to.
        model->panel()->setInputText(QString(20000, QChar('9')));
        QVERIFY(!model->panel()->panelKind().isEmpty());
    }

    void jumpsMoveByOffsets() {
        Scratch scratch;
        auto model = startInputModel(scratch);
        model->navigation()->select(DayKey(2025, 1, 31), true);
        // February 2025 has no 31st, so a month on from 31 January lands on the last day, the
        // 28th. The next jump counts from there and not from the 31st, and a unit that is not
        // known leaves the focus where it is.
        model->panel()->jumpBy(1, "m");
        QCOMPARE(model->navigation()->focusKey(), "2025-02-28");
        model->panel()->jumpBy(-1, "d");
        QCOMPARE(model->navigation()->focusKey(), "2025-02-27");
        model->panel()->jumpBy(1, "x");
        QCOMPARE(model->navigation()->focusKey(), "2025-02-27");
    }
};

DAYBROOK_TEST(AppModelInputTest)
#include "AppModelInputTest.moc"
