/*
 * Checks DaysOff, which keeps the user's days off as entries of a calendar, saves them to a JSON
 * file in the data folder and signals changes. The tests put calendar files into a Scratch folder
 * where they need them, start a model on a fixed day, act through DaysOff, the selection or the
 * navigation, and then look at the calendar in memory, the files on disk and the signals. The
 * calendar comes from a file or is made by the first day added, and an added day off covers the
 * current selection.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "days/AppCalendar.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;
using daybrook::testing::writeCalendar;

namespace {

// The user's calendar "mine" in a.json and another days-off calendar in b.json, both with an
// entry on 2025-06-20.
void writeTwoCalendars(const Scratch& scratch) {
    // Seen from 2025-06-18, "old" ended the day before, "today" ends on the day itself and "trip"
    // lies ahead. QVERIFY returns from this function alone, so after a failure the calling test
    // still goes on.
    AppCalendar mine("mine", "", DayEffect::off());
    QVERIFY(mine.add("Trip", DayKey(2025, 6, 20), DayKey(2025, 6, 22), "trip"));
    QVERIFY(mine.add("Old", DayKey(2025, 6, 1), DayKey(2025, 6, 17), "old"));
    QVERIFY(mine.add("Today", DayKey(2025, 6, 10), DayKey(2025, 6, 18), "today"));
    writeCalendar(scratch, "a.json", mine);
    AppCalendar other("other", "Shop", DayEffect::off());
    QVERIFY(other.add("Shop shut", DayKey(2025, 6, 20), DayKey(2025, 6, 20), "shop"));
    writeCalendar(scratch, "b.json", other);
}

QStringList entryIDs(const std::vector<DayEntry>& entries) {
    QStringList ids;
    for (const DayEntry& entry : entries) {
        ids.push_back(QString::fromStdString(entry.id));
    }
    return ids;
}

// A file that cannot be opened reads as empty, so contains() is false for it; a check that
// something is absent needs an existence check beside it.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DaysOffTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void theFirstDayOffMakesTheCalendar() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        QVERIFY(!daysOff.daysOffCalendar());
        // Adding is possible before any calendar exists. With no range drawn, the new entry covers
        // the selected day, here today.
        QVERIFY(daysOff.canAddDayOff());
        // The title is cleaned on the way in: the spaces around it go and the line break becomes a
        // space, leaving "Rest day".
        QVERIFY(daysOff.addDayOff(QStringLiteral("  Rest\nday ")));
        const AppCalendar& calendar = *daysOff.daysOffCalendar();
        // The id has the form of a version 4 UUID in capitals, and the file is named after it.
        QVERIFY(
            QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$")
                .match(QString::fromStdString(calendar.id))
                .hasMatch());
        QCOMPARE(calendar.name, std::string());
        QCOMPARE(calendar.dayEffect, DayEffect::off());
        QCOMPARE(calendar.entries.size(), 1u);
        QCOMPARE(calendar.entries[0].title, std::string("Rest day"));
        QVERIFY(daysOff.dayOffLookup().isOff(DayKey(2025, 6, 18)));
        QCOMPARE(*daysOff.daysOffFileName(), calendar.id + ".json");
        QVERIFY(QFile::exists(scratch.dataFolder() + "/" + QString::fromStdString(calendar.id) +
                              ".json"));
        QVERIFY(!daysOff.daysOffSaveFailed());
    }

    // Both ends count: 366 days can be added, 367 cannot.
    void theSelectionIsAtMost366Days_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("allowed");
        // 2024 is a leap year and today is 1 January: 366 days end on 2024-12-31, 367 on
        // 2025-01-01.
        QTest::newRow("one day") << 1 << true;
        QTest::newRow("366 days") << 366 << true;
        QTest::newRow("367 days") << 367 << false;
    }

    void theSelectionIsAtMost366Days() {
        QFETCH(int, days);
        QFETCH(bool, allowed);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2024, 1, 1, 9));
        DaysOff& daysOff = *model->daysOff();
        const DayKey last = model->today().adding(days - 1);
        // For a single day no anchor is set; without a range the selection is the selected day
        // alone.
        if (days > 1) {
            model->selection()->setRangeAnchor(last);
        }
        QCOMPARE(daysOff.canAddDayOff(), allowed);
        QCOMPARE(daysOff.addDayOff(QStringLiteral("Long")), allowed);
        // A refused day off must not leave an empty calendar behind.
        QCOMPARE(daysOff.daysOffCalendar().has_value(), allowed);
        if (allowed) {
            const DayRange span = *daysOff.daysOffCalendar()->entries[0].when.span();
            QCOMPARE(span.from, DayKey(2024, 1, 1));
            QCOMPARE(span.through, last);
        }
    }

    void aFullCalendarTakesNoMore() {
        Scratch scratch;
        AppCalendar full("full", "", DayEffect::off());
        // The entries all share one day, so it is their number that fills the calendar, not the
        // days they cover.
        for (std::size_t index = 0; index < AppCalendar::entryLimit; ++index) {
            QVERIFY(
                full.add("x", DayKey(2025, 1, 1), DayKey(2025, 1, 1), "e" + std::to_string(index)));
        }
        writeCalendar(scratch, "full.json", full);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        QVERIFY(!daysOff.canAddDayOff());
        QVERIFY(!daysOff.addDayOff("more"));
        daysOff.removeDayOff("e0");
        QVERIFY(daysOff.canAddDayOff());
        QVERIFY(daysOff.addDayOff("more"));
    }

    // The change shows at once; a failed write only sets the note, and the next good write
    // stores everything and clears it.
    void aFailedWriteKeepsTheChange() {
        Scratch scratch;
        // A plain file takes the path of the data folder, so no calendar file can be created
        // inside it.
        QVERIFY(daybrook::testing::writeFile(scratch.dataFolder(), "not a folder"));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        QSignalSpy failed(&daysOff, &DaysOff::daysOffSaveFailedChanged);
        QVERIFY(daysOff.addDayOff("First"));
        QVERIFY(daysOff.daysOffSaveFailed());
        QVERIFY(daysOff.dayOffLookup().isOff(DayKey(2025, 6, 18)));
        // No file holds the calendar yet, so it has no file name, although the lookup already
        // knows the day.
        QVERIFY(!daysOff.daysOffFileName());

        // With the blocking file gone the next save can make the folder. It writes the whole
        // calendar, which is how "First" reaches the disk as well.
        QVERIFY(QFile::remove(scratch.dataFolder()));
        model->navigation()->selectDay("2025-06-19");
        QVERIFY(daysOff.addDayOff("Second"));
        QVERIFY(!daysOff.daysOffSaveFailed());
        // Two changes: to true with the first day off and back to false with the second.
        QCOMPARE(failed.count(), 2);
        const QByteArray stored = fileBytes(scratch.dataFolder() + "/" +
                                            QString::fromStdString(*daysOff.daysOffFileName()));
        QVERIFY(stored.contains("First"));
        QVERIFY(stored.contains("Second"));
    }

    void renamingAndRemoving() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        const QString path = scratch.dataFolder() + "/a.json";
        // A title that cleans to the present one writes nothing.
        QVERIFY(QFile::remove(path));
        daysOff.renameDayOff("trip", " Trip ");
        QVERIFY(!QFile::exists(path));
        // An unknown id is ignored, again without a save.
        daysOff.renameDayOff("missing", "New");
        daysOff.removeDayOff("missing");
        QVERIFY(!QFile::exists(path));
        // An empty title is stored as empty and shown as "Day Off".
        daysOff.renameDayOff("trip", "");
        QVERIFY(QFile::exists(path));
        QCOMPARE(daysOff.daysOffCalendar()->entry("trip")->title, std::string());
        // 21 June is used because only "trip" covers it; on the 20th the shop's line would be in
        // the text too.
        QCOMPARE(daysOff.dayLabelText(QStringLiteral("2025-06-21")).toString(),
                 QStringLiteral("Day Off"));
        daysOff.removeDayOff("trip");
        QVERIFY(!daysOff.daysOffCalendar()->entry("trip"));
        QVERIFY(!fileBytes(path).contains("\"trip\""));
    }

    void sectionsSplitOnTheLastDay() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        // An entry is past once its last day lies before today: "old" ended on the 17th, while
        // "today" ends on the 18th and is still upcoming. "today" comes before "trip", although it
        // was added later, and the shop's entry is in neither list.
        const auto [upcoming, past] = daysOff.dayOffSections();
        QCOMPARE(entryIDs(upcoming), (QStringList{"today", "trip"}));
        QCOMPARE(entryIDs(past), (QStringList{"old"}));
        const auto range = *daysOff.dateRange(upcoming[1]);
        QCOMPARE(range.first, DayKey(2025, 6, 20));
        QCOMPARE(range.second, DayKey(2025, 6, 22));
        QCOMPARE(daysOff.upcomingDaysOff().size(), 2);
    }

    void onlyTheUsersOwnEntriesAreEditable() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        // Both calendars have an entry on the 20th, but only "trip" is the user's. The menu offers
        // to edit on that day, and to mark on the 25th, which has no entry.
        QCOMPARE(entryIDs(daysOff.editableDaysOff(DayKey(2025, 6, 20))), QStringList{"trip"});
        QCOMPARE(daysOff.dayOffMenuTitle("2025-06-20"), QStringLiteral("Edit Day Off…"));
        QCOMPARE(daysOff.dayOffMenuTitle("2025-06-25"), QStringLiteral("Mark as Day Off…"));
    }

    void openingTheEditorForADay() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        // Gives nothing when the panel shows no editor, and also when it shows an editor page of
        // another kind.
        const auto shownDayOff = [&]() -> std::optional<EditorPage::DayOff> {
            const EditorPage* page = model->panel()->content().asEditor();
            if (const auto* dayOff =
                    page ? std::get_if<EditorPage::DayOff>(&page->value) : nullptr) {
                return *dayOff;
            }
            return std::nullopt;
        };
        daysOff.openDayOffEditor(DayKey(2025, 6, 21));
        QCOMPARE(shownDayOff(), std::optional(EditorPage::DayOff{"trip", false}));

        model->panel()->closeEditor();
        // The anchor and the selected day, still 18 June, are the two ends. The 24th lies inside
        // the range and has no entry, so a new day off is begun and the range kept, even though
        // "trip" lies in it too.
        model->selection()->setRangeAnchor(DayKey(2025, 6, 30));
        daysOff.openDayOffEditor(DayKey(2025, 6, 24));
        QCOMPARE(shownDayOff(), std::optional(EditorPage::DayOff{std::nullopt, false}));
        QCOMPARE(model->selection()->rangeStartKey(), QStringLiteral("2025-06-18"));
        QCOMPARE(model->selection()->rangeEndKey(), QStringLiteral("2025-06-30"));

        model->panel()->closeEditor();
        // 2 July is outside the range: the range is dropped and the focus moves there, so a new
        // day off would cover that one day.
        daysOff.openDayOffEditor(DayKey(2025, 7, 2));
        QVERIFY(!model->selection()->rangeAnchor());
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 7, 2));
        QVERIFY(daysOff.canAddDayOff());
    }

    // A file of a later version is never touched, and nothing can be edited.
    void aNewerFileLocksEditing() {
        Scratch scratch;
        QVERIFY(daybrook::testing::writeFile(
            scratch.dataFolder() + "/a.json",
            R"({"format":"daybrook.calendar","version":99,"id":"x","name":"x","entries":[]})"));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        QCOMPARE(daysOff.daysOffProblem(), std::optional(DaysOffProblem::newer));
        QVERIFY(!daysOff.canAddDayOff());
        QVERIFY(!daysOff.addDayOff("x"));
        // These calls have to do nothing: the panel stays on the day page and no file is added
        // next to a.json.
        daysOff.removeDayOff("x");
        daysOff.openDayOffEditor(DayKey(2025, 6, 18));
        QVERIFY(model->panel()->content() == PanelContent::day());
        QVERIFY(!daysOff.daysOffCalendar());
        QCOMPARE(QDir(scratch.dataFolder()).entryList(QDir::Files), QStringList{"a.json"});
    }

    // What a day off may cover and the dates of the lists come from the rest of the model: the
    // editor page and the list page hear of each change through the days off alone.
    void theDaysOffFollowTheModelAroundThem_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("canAddNotified");
        QTest::addColumn<bool>("listsNotified");
        // The signals mean that a value should be read again, not that it differs: a single
        // selected day can be added before and after this change.
        QTest::newRow("another day selected") << "select" << true << false;
        QTest::newRow("a range drawn") << "extend" << true << false;
        QTest::newRow("a day off added") << "add" << true << true;
        QTest::newRow("a new today") << "today" << false << true;
        QTest::newRow("holidays switched off") << "holidays" << false << true;
    }

    void theDaysOffFollowTheModelAroundThem() {
        QFETCH(QString, change);
        QFETCH(bool, canAddNotified);
        QFETCH(bool, listsNotified);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOff& daysOff = *model->daysOff();
        QSignalSpy canAdd(&daysOff, &DaysOff::canAddDayOffChanged);
        QSignalSpy lists(&daysOff, &DaysOff::sectionsChanged);
        if (change == "select") {
            model->navigation()->selectDay("2025-06-25");
        } else if (change == "extend") {
            // From 2025-06-18 this makes 562 days, past the limit of 366.
            model->selection()->extendRangeToDay("2026-12-31");
            QVERIFY(!daysOff.canAddDayOff());
        } else if (change == "add") {
            QVERIFY(daysOff.addDayOff("Rest"));
        } else if (change == "today") {
            model->days()->setToday(DayKey(2025, 6, 19));
        } else {
            // The last branch takes any other name, so a new kind of change needs its own branch
            // above.
            model->preferences()->setShowsHolidays(false);
        }
        QCOMPARE(!canAdd.isEmpty(), canAddNotified);
        QCOMPARE(!lists.isEmpty(), listsNotified);
    }
};

DAYBROOK_TEST(DaysOffTest)
#include "DaysOffTest.moc"
