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
        QVERIFY(!model->daysOffCalendar());
        QVERIFY(model->canAddDayOff());
        QVERIFY(model->addDayOff(QStringLiteral("  Rest\nday ")));
        const AppCalendar& calendar = *model->daysOffCalendar();
        QVERIFY(
            QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$")
                .match(QString::fromStdString(calendar.id))
                .hasMatch());
        QCOMPARE(calendar.name, std::string());
        QCOMPARE(calendar.dayEffect, DayEffect::off());
        QCOMPARE(calendar.entries.size(), 1u);
        QCOMPARE(calendar.entries[0].title, std::string("Rest day"));
        QVERIFY(model->dayOffLookup().isOff(DayKey(2025, 6, 18)));
        QCOMPARE(*model->daysOffFileName(), calendar.id + ".json");
        QVERIFY(QFile::exists(scratch.dataFolder() + "/" + QString::fromStdString(calendar.id) +
                              ".json"));
        QVERIFY(!model->daysOffSaveFailed());
    }

    // Both ends count: 366 days can be added, 367 cannot.
    void theSelectionIsAtMost366Days_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("one day") << 1 << true;
        QTest::newRow("366 days") << 366 << true;
        QTest::newRow("367 days") << 367 << false;
    }

    void theSelectionIsAtMost366Days() {
        QFETCH(int, days);
        QFETCH(bool, allowed);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2024, 1, 1, 9));
        const Instant last =
            *model->calendar().adding(Calendar::Unit::day, days - 1, model->today());
        if (days > 1) {
            model->selection()->setRangeAnchor(last);
        }
        QCOMPARE(model->canAddDayOff(), allowed);
        QCOMPARE(model->addDayOff(QStringLiteral("Long")), allowed);
        QCOMPARE(model->daysOffCalendar().has_value(), allowed);
        if (allowed) {
            const DayRange span = *model->daysOffCalendar()->entries[0].when.span();
            QCOMPARE(span.from, DayKey(2024, 1, 1));
            QCOMPARE(span.through, DayKey(last, model->calendar()));
        }
    }

    void aFullCalendarTakesNoMore() {
        Scratch scratch;
        AppCalendar full("full", "", DayEffect::off());
        for (std::size_t index = 0; index < AppCalendar::entryLimit; ++index) {
            QVERIFY(
                full.add("x", DayKey(2025, 1, 1), DayKey(2025, 1, 1), "e" + std::to_string(index)));
        }
        writeCalendar(scratch, "full.json", full);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QVERIFY(!model->canAddDayOff());
        QVERIFY(!model->addDayOff("more"));
        model->removeDayOff("e0");
        QVERIFY(model->canAddDayOff());
        QVERIFY(model->addDayOff("more"));
    }

    // The change shows at once; a failed write only sets the note, and the next good write
    // stores everything and clears it.
    void aFailedWriteKeepsTheChange() {
        Scratch scratch;
        QVERIFY(daybrook::testing::writeFile(scratch.dataFolder(), "not a folder"));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QSignalSpy failed(model.get(), &AppModel::daysOffSaveFailedChanged);
        QVERIFY(model->addDayOff("First"));
        QVERIFY(model->daysOffSaveFailed());
        QVERIFY(model->dayOffLookup().isOff(DayKey(2025, 6, 18)));
        QVERIFY(!model->daysOffFileName());

        QVERIFY(QFile::remove(scratch.dataFolder()));
        model->navigation()->selectDay("2025-06-19");
        QVERIFY(model->addDayOff("Second"));
        QVERIFY(!model->daysOffSaveFailed());
        QCOMPARE(failed.count(), 2);
        const QByteArray stored = fileBytes(scratch.dataFolder() + "/" +
                                            QString::fromStdString(*model->daysOffFileName()));
        QVERIFY(stored.contains("First"));
        QVERIFY(stored.contains("Second"));
    }

    void renamingAndRemoving() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        const QString path = scratch.dataFolder() + "/a.json";
        // A title that cleans to the present one writes nothing.
        QVERIFY(QFile::remove(path));
        model->renameDayOff("trip", " Trip ");
        QVERIFY(!QFile::exists(path));
        model->renameDayOff("missing", "New");
        model->removeDayOff("missing");
        QVERIFY(!QFile::exists(path));
        // An empty title is stored as empty and shown as "Day Off".
        model->renameDayOff("trip", "");
        QVERIFY(QFile::exists(path));
        QCOMPARE(model->daysOffCalendar()->entry("trip")->title, std::string());
        QCOMPARE(model->dayLabelText(QStringLiteral("2025-06-21")).toString(),
                 QStringLiteral("Day Off"));
        model->removeDayOff("trip");
        QVERIFY(!model->daysOffCalendar()->entry("trip"));
        QVERIFY(!fileBytes(path).contains("\"trip\""));
    }

    void sectionsSplitOnTheLastDay() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        const auto [upcoming, past] = model->dayOffSections();
        QCOMPARE(entryIDs(upcoming), (QStringList{"today", "trip"}));
        QCOMPARE(entryIDs(past), (QStringList{"old"}));
        const auto range = *model->dateRange(upcoming[1]);
        QCOMPARE(range.first, utc(2025, 6, 20));
        QCOMPARE(range.second, utc(2025, 6, 22));
        QCOMPARE(model->upcomingDaysOff().size(), 2);
    }

    void onlyTheUsersOwnEntriesAreEditable() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(entryIDs(model->editableDaysOff(utc(2025, 6, 20))), QStringList{"trip"});
        QCOMPARE(model->dayOffMenuTitle("2025-06-20"), QStringLiteral("Edit Day Off…"));
        QCOMPARE(model->dayOffMenuTitle("2025-06-25"), QStringLiteral("Mark as Day Off…"));
    }

    void openingTheEditorForADay() {
        Scratch scratch;
        writeTwoCalendars(scratch);
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        const auto shownDayOff = [&]() -> std::optional<EditorPage::DayOff> {
            const EditorPage* page = model->panel().asEditor();
            if (const auto* dayOff =
                    page ? std::get_if<EditorPage::DayOff>(&page->value) : nullptr) {
                return *dayOff;
            }
            return std::nullopt;
        };
        model->openDayOffEditor(utc(2025, 6, 21));
        QCOMPARE(shownDayOff(), std::optional(EditorPage::DayOff{"trip", false}));

        model->closeEditor();
        model->selection()->setRangeAnchor(utc(2025, 6, 30));
        model->openDayOffEditor(utc(2025, 6, 24));
        QCOMPARE(shownDayOff(), std::optional(EditorPage::DayOff{std::nullopt, false}));
        QCOMPARE(model->selection()->rangeStartKey(), QStringLiteral("2025-06-18"));
        QCOMPARE(model->selection()->rangeEndKey(), QStringLiteral("2025-06-30"));

        model->closeEditor();
        model->openDayOffEditor(utc(2025, 7, 2));
        QVERIFY(!model->selection()->rangeAnchor());
        QCOMPARE(model->navigation()->focusDate(), utc(2025, 7, 2));
        QVERIFY(model->canAddDayOff());
    }

    // A file of a later version is never touched, and nothing can be edited.
    void aNewerFileLocksEditing() {
        Scratch scratch;
        QVERIFY(daybrook::testing::writeFile(
            scratch.dataFolder() + "/a.json",
            R"({"format":"daybrook.calendar","version":99,"id":"x","name":"x","entries":[]})"));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(model->daysOffProblem(), std::optional(DaysOffProblem::newer));
        QVERIFY(!model->canAddDayOff());
        QVERIFY(!model->addDayOff("x"));
        model->removeDayOff("x");
        model->openDayOffEditor(model->today());
        QVERIFY(model->panel() == PanelContent::day());
        QVERIFY(!model->daysOffCalendar());
        QCOMPARE(QDir(scratch.dataFolder()).entryList(QDir::Files), QStringList{"a.json"});
    }
};

DAYBROOK_TEST(DaysOffTest)
#include "DaysOffTest.moc"
