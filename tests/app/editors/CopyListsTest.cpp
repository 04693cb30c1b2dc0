/*
 * Checks how the application model changes its languages, copy formats and places, and what it
 * writes to the stored settings while doing so. Each test starts a model at a fixed moment and
 * keeps hold of the settings and the clock behind it. It then calls the model and compares the
 * list in memory with the one decoded from the settings. The locale and zone are reset around each
 * test, since the zone decides which place counts as the device's own.
 */
#include <QtTest>

#include <ctime>

#include <QRegularExpression>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::useZone;
using daybrook::testing::utc;

namespace {

// Keeps the settings and the clock within reach after the platform has moved into the model. Both
// are plain pointers that this struct does not own, so they are used only while the model is
// alive.
struct Started {
    std::unique_ptr<AppModel> model;
    Defaults* defaults = nullptr;
    SettableClock* clock = nullptr;
};

Started startWithDefaults(const Scratch& scratch, Instant now,
                          const std::function<void(Defaults&)>& prepare = {}) {
    auto test = makePlatform(scratch, now);
    if (prepare) {
        prepare(*test.defaults);
    }
    // The two pointers are copied out before the platform is moved. The model is filled in
    // afterwards, when the prepared settings are already stored.
    Started started{nullptr, test.defaults, test.clock};
    started.model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    return started;
}

// Marks a language that is switched off with " off", so one comparison covers the order and the
// state of the entries.
QStringList languageIDs(const CopyLocaleList& list) {
    QStringList ids;
    for (const CopyLocaleList::Entry& entry : list.entries()) {
        ids.push_back(QString::fromStdString(entry.id) + (entry.isOn ? "" : " off"));
    }
    return ids;
}

// A missing setting is decoded from empty data and can look like an empty list. A test that needs
// to know whether anything was written has to ask contains() as well.
QStringList storedLanguages(const Defaults& defaults) {
    return languageIDs(CopyLocaleList::decoding(
        defaults.data("copyLocales").value_or(QByteArray()).toStdString()));
}

}  // namespace

class CopyListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }
    void cleanup() { init(); }

    // Every call writes the list, also when the list refused the change.
    void languages() {
        Scratch scratch;
        auto [model, defaults, clock] = startWithDefaults(scratch, utc(2025, 6, 18, 9));
        QSignalSpy changed(model->copyTexts(), &CopyTexts::copyLocalesChanged);
        model->copyTexts()->toggleCopyLocale("en_US");
        QCOMPARE(changed.count(), 1);
        // Asked separately because the stored list is expected to be empty, which a setting that
        // was not written could also give.
        QVERIFY(defaults->contains("copyLocales"));
        QCOMPARE(storedLanguages(*defaults), QStringList());
        // An empty list acts as if it held en_US alone: switching it off or adding it leaves the
        // list empty. Only when ja_JP joins are both written out.
        model->copyTexts()->addCopyLocale("en_US");
        QCOMPARE(languageIDs(model->copyTexts()->copyLocales()), QStringList());
        model->copyTexts()->addCopyLocale("ja_JP");
        QCOMPARE(languageIDs(model->copyTexts()->copyLocales()), (QStringList{"en_US", "ja_JP"}));
        QCOMPARE(storedLanguages(*defaults), (QStringList{"en_US", "ja_JP"}));
        // Two languages are listed already, so the sixth id here, zh_CN, fills the eighth place
        // and pt_BR is refused.
        for (const char* id : {"fr_FR", "de_DE", "es_ES", "it_IT", "ko_KR", "zh_CN", "pt_BR"}) {
            model->copyTexts()->addCopyLocale(id);
        }
        QCOMPARE(model->copyTexts()->copyLocales().entries().size(), 8u);
        QVERIFY(!languageIDs(model->copyTexts()->copyLocales()).contains("pt_BR"));
        // pt_BR is not in the list, so removing it changes nothing. The next two calls switch
        // ja_JP off and move it from index 1 to the front, and its state moves with it.
        model->copyTexts()->removeCopyLocale("pt_BR");
        model->copyTexts()->toggleCopyLocale("ja_JP");
        model->copyTexts()->moveCopyLocales(QList<int>{1}, 0);
        QCOMPARE(languageIDs(model->copyTexts()->copyLocales()).mid(0, 2),
                 (QStringList{"ja_JP off", "en_US"}));
        QCOMPARE(storedLanguages(*defaults), languageIDs(model->copyTexts()->copyLocales()));
    }

    void formats() {
        Scratch scratch;
        auto [model, defaults, clock] = startWithDefaults(scratch, utc(2025, 6, 18, 9));
        // An empty id asks for a new format, which gets an id of its own and goes to the front of
        // the date formats.
        QVERIFY(model->copyTexts()->saveCopyFormat(QString(), "yyyy/MM/dd"));
        const CopyFormat added = model->copyTexts()->copyFormats().dateFormats().front();
        QVERIFY(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(QString::fromStdString(added.id()))
                    .hasMatch());
        // Clears the stored value so that the next check can see a write: the refused pattern of
        // spaces must still bring the unchanged list back into the settings.
        defaults->remove("copyFormats");
        QVERIFY(!model->copyTexts()->saveCopyFormat(QString(), "   "));
        QCOMPARE(CopyFormatStore::decoding(defaults->data("copyFormats")->toStdString()),
                 model->copyTexts()->copyFormats());
        // A preset cannot be overwritten, while a format that was added can be saved again under
        // its own id.
        QVERIFY(!model->copyTexts()->saveCopyFormat(QStringLiteral("preset.short"), "yyyy"));
        QVERIFY(
            model->copyTexts()->saveCopyFormat(QString::fromStdString(added.id()), "yyyy.MM.dd"));

        // Removing the chosen zone format clears the choice, even for a preset that stays.
        model->places()->setZoneCopyFormatID(std::string("preset.isoTime"));
        // Removing some other format must leave the chosen one alone.
        model->copyTexts()->removeCopyFormat(QString::fromStdString(added.id()));
        QCOMPARE(model->places()->zoneCopyFormatID(), std::optional<std::string>("preset.isoTime"));
        model->copyTexts()->removeCopyFormat("preset.isoTime");
        QVERIFY(!model->places()->zoneCopyFormatID());
        QVERIFY(model->copyTexts()->copyFormats().format("preset.isoTime"));
    }

    void places() {
        useZone("Europe/Berlin");
        Scratch scratch;
        auto [model, defaults, clock] = startWithDefaults(scratch, utc(2025, 6, 18, 9));
        // The device's own zone is not added to the list, yet the call still writes it: the
        // setting now holds an empty list, which is not the same as having no value.
        model->places()->addZone("Europe/Berlin");
        QVERIFY(model->places()->zoneList().identifiers().empty());
        QCOMPARE(defaults->textList("timeZones"), std::optional(QStringList()));
        model->places()->addZone("Asia/Tokyo");
        model->places()->addZone("America/New_York");
        model->places()->moveZones(QList<int>{1}, 0);
        QCOMPARE(defaults->textList("timeZones"),
                 std::optional(QStringList{"America/New_York", "Asia/Tokyo"}));
        model->places()->setBaseZoneID("Asia/Tokyo");
        // Removing a place that is not the base keeps the base. Removing the base itself clears
        // the choice, so it cannot name a place that is no longer listed.
        model->places()->removeZone("America/New_York");
        QCOMPARE(model->places()->baseZoneID(), std::optional<std::string>("Asia/Tokyo"));
        model->places()->removeZone("Asia/Tokyo");
        QVERIFY(!model->places()->baseZoneID());
    }

    // The clock goes back to now in the base place, rounded to a half hour.
    void resettingTheClock_data() {
        QTest::addColumn<Instant>("now");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("minute");
        QTest::newRow("23:50") << utc(2025, 6, 18, 23, 50) << "" << 1410;
        QTest::newRow("00:14") << utc(2025, 6, 18, 0, 14) << "" << 0;
        QTest::newRow("00:15") << utc(2025, 6, 18, 0, 15) << "" << 30;
        QTest::newRow("nine hours ahead") << utc(2025, 6, 18, 1, 10) << "Asia/Tokyo" << 600;
    }

    void resettingTheClock() {
        QFETCH(Instant, now);
        QFETCH(QString, base);
        QFETCH(int, minute);
        Scratch scratch;
        auto [model, defaults, clock] =
            startWithDefaults(scratch, utc(2025, 6, 18, 12),
                              [](Defaults& d) { d.setTextList("timeZones", {"Asia/Tokyo"}); });
        model->places()->setBaseZoneID(base);
        // Switched on beforehand so that the last check can see the reset switch it off.
        model->places()->setReadsSecondOccurrence(true);
        // The model was started at noon and the clock is moved only now, so the result shows that
        // the reset reads the current time and not the time of the start.
        clock->set(now);
        model->places()->resetZoneClock();
        QCOMPARE(model->places()->focusMinute(), minute);
        QVERIFY(!model->places()->readsSecondOccurrence());
    }
};

DAYBROOK_TEST(CopyListsTest)
#include "CopyListsTest.moc"
