/*
 * Checks the texts a date takes when it is copied: the row formats, the copy languages and their
 * names, the preview sample and the clipboard. Except for the day-of-year phrase, which needs no
 * model, each test starts a model on its own Scratch at a fixed instant and compares what
 * copyTexts() gives with literal strings. Another locale or zone is set before the model starts,
 * and stored settings go in through the callback that receives the Defaults.
 */
#include <QtTest>

#include <ctime>

#include <QClipboard>
#include <QGuiApplication>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "model/CopySupport.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::useZone;
using daybrook::testing::utc;

namespace {

// Stores the list in its encoded form under "copyLocales"; each entry pairs a locale with whether
// it is switched on.
void storeLanguages(Defaults& defaults, std::vector<CopyLocaleList::Entry> entries) {
    defaults.setData("copyLocales",
                     QByteArray::fromStdString(CopyLocaleList(std::move(entries)).encoded()));
}

QStringList rowIDs(const std::vector<CopyRowContent>& rows) {
    QStringList ids;
    for (const CopyRowContent& row : rows) {
        ids.push_back(QString::fromStdString(row.id));
    }
    return ids;
}

}  // namespace

class CopyTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }
    // QLocale::setDefault holds for the whole process, so the ja_JP or de_DE that a test sets
    // would otherwise reach whatever runs next.
    void cleanup() { init(); }

    // Qt Test calls this first and then runs dayOfYearPhrase() for each row; the column names and
    // types must match its QFETCH lines.
    void dayOfYearPhrase_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("English") << "en_US"
                                 << "Day 45 of the year";
        QTest::newRow("English, another region") << "en_GB"
                                                 << "Day 45 of the year";
        QTest::newRow("Japanese") << "ja_JP"
                                  << "年の45日目";
        // A null phrase means that no text is expected. The test asks isNull(), so an empty but
        // non-null "" here would demand a text.
        QTest::newRow("German has none") << "de_DE" << QString();
        QTest::newRow("no language") << "" << QString();
        QTest::newRow("undetermined language") << "und_JP" << QString();
    }

    void dayOfYearPhrase() {
        QFETCH(QString, locale);
        QFETCH(QString, phrase);
        const std::optional<std::string> text = CopyTexts::dayOfYearText(45, locale.toStdString());
        QCOMPARE(text.has_value(), !phrase.isNull());
        if (text) {
            QCOMPARE(QString::fromStdString(*text), phrase);
        }
    }

    void rowsAreTheDateFormatsInTheModelLocale() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(model->copyTexts()->selectedCopyLocales(), std::vector<std::string>{"en_US"});
        const std::vector<CopyRowContent> rows = model->copyTexts()->copyRows(DayKey(2025, 6, 18));
        QCOMPARE(rowIDs(rows), (QStringList{"preset.short", "preset.iso", "preset.long",
                                            "preset.numeric", "preset.dayOfYear"}));
        QCOMPARE(rows[0].text, QStringLiteral("Wed, Jun 18"));
        QCOMPARE(rows[1].text, QStringLiteral("2025-06-18"));
        // January to May of 2025 have 151 days, so 18 June is day 151 + 18 = 169.
        QCOMPARE(rows[4].text, QStringLiteral("Day 169 of the year"));
    }

    // A language switched off writes nothing but still makes the names regional.
    void languagesAndTheirNames() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9), [](Defaults& defaults) {
            storeLanguages(defaults, {{"en_US", true}, {"en_GB", false}, {"ja_JP", true}});
        });
        QCOMPARE(model->copyTexts()->selectedCopyLocales(),
                 (std::vector<std::string>{"en_US", "ja_JP"}));
        // languageName() adds the region when the list holds another locale of the same language:
        // both English ones get it, while Japanese stands alone and does not.
        const std::vector<std::string> listed{"en_US", "en_GB", "ja_JP"};
        QCOMPARE(model->copyTexts()->languageName("en_US", listed),
                 QStringLiteral("English (United States)"));
        QCOMPARE(model->copyTexts()->languageName("en_GB", listed),
                 QStringLiteral("English (United Kingdom)"));
        QCOMPARE(model->copyTexts()->languageName("ja_JP", listed), QStringLiteral("Japanese"));
        QCOMPARE(model->copyTexts()->copyLanguagesSummary(),
                 QStringLiteral("English (United States), Japanese"));
        // With en_GB gone from the list, and not merely switched off, one English is left and its
        // region is dropped.
        model->copyTexts()->removeCopyLocale("en_GB");
        QCOMPARE(model->copyTexts()->languageName("en_US", {"en_US", "ja_JP"}),
                 QStringLiteral("English"));
        QCOMPARE(model->copyTexts()->copyLanguagesSummary(), QStringLiteral("English, Japanese"));
        const std::vector<CopyRowContent> rows = model->copyTexts()->copyRows(DayKey(2025, 6, 18));
        QCOMPARE(rows[0].text, QStringLiteral("Wed, Jun 18\n6月18日(水)"));
    }

    void aLanguageNamedInTheModelLocale() {
        QLocale::setDefault(QLocale("ja_JP"));
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(model->copyTexts()->copyLocale("ja_JP"), std::string("ja_JP"));
        // The name is written in the model's language, not in the language it names.
        QCOMPARE(model->copyTexts()->languageName("en_US", {"ja_JP", "en_US"}),
                 QStringLiteral("英語"));
        // Nothing was stored under "copyLocales", so the model locale is the one copy language.
        QCOMPARE(model->copyTexts()->copyLanguagesSummary(), QStringLiteral("日本語"));
    }

    void severalDates() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(model->copyTexts()->copyText(std::vector<DayKey>{}), QString());
        QCOMPARE(model->copyTexts()->copyText({DayKey(2025, 6, 18), DayKey(2025, 6, 20)}),
                 QStringLiteral("Wed, Jun 18\nFri, Jun 20"));
        QVERIFY(!model->copyTexts()->copyText(DayKey(2025, 6, 18), DayKey(2025, 6, 20)).isEmpty());
    }

    // Without a locale the sample tries the model locale, the copy languages, then Japanese
    // and English; with one, only that.
    void previewLines() {
        QLocale::setDefault(QLocale("de_DE"));
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        const CopyFormat dayOfYear(CopyFormat::Preset::dayOfYear);
        // German has no such phrase and is also the only copy language here, so the search reaches
        // Japanese, which comes before English.
        QCOMPARE(model->copyTexts()->previewLine(dayOfYear), QStringLiteral("年の169日目"));
        QCOMPARE(model->copyTexts()->previewLine(dayOfYear, std::string("de_DE")), QString());
        QCOMPARE(model->copyTexts()->previewLine(dayOfYear, std::string("en_US")),
                 QStringLiteral("Day 169 of the year"));
    }

    // In the spring gap the timed sample shows noon; in the repeated hour, the first time.
    void previewInstant_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("minute");
        QTest::addColumn<Instant>("instant");
        // Minute 600 is 10:00 in Berlin, two hours ahead of UTC in June, hence 08:00 UTC.
        QTest::newRow("ordinary") << "2025-06-18" << 600 << utc(2025, 6, 18, 8);
        // Berlin skips 02:00 to 03:00, so minute 150, 02:30, does not exist. The day begins at
        // 23:00 UTC on the 29th; twelve elapsed hours later it is 11:00 UTC, which the clock shows
        // as 13:00 because of the lost hour.
        QTest::newRow("skipped") << "2025-03-30" << 150 << utc(2025, 3, 29, 23) + 12 * 3600e3;
        // 02:30 comes twice, first at UTC+2 and then at UTC+1; the first is 00:30 UTC.
        QTest::newRow("repeated") << "2025-10-26" << 150 << utc(2025, 10, 26, 0, 30);
    }

    void previewInstant() {
        QFETCH(QString, day);
        QFETCH(int, minute);
        QFETCH(Instant, instant);
        useZone("Europe/Berlin");
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9), [&](Defaults& defaults) {
            // The start instant is the same for each row; "demoToday" is what moves the model to
            // the row's day.
            defaults.setText("demoToday", day);
        });
        model->places()->setFocusMinute(minute);
        QCOMPARE(model->copyTexts()->previewInstant(), instant);
    }

    void copyingReplacesTheClipboard() {
        // With other text there first, a copy that did nothing could not pass.
        QGuiApplication::clipboard()->setText("old");
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        model->copyTexts()->copyToPasteboard(QStringLiteral("Wed, Jun 18"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Wed, Jun 18"));
        QCOMPARE(model->copyTexts()->pasteboardText(), QStringLiteral("Wed, Jun 18"));
    }
};

DAYBROOK_TEST(CopyTextsTest)
#include "CopyTextsTest.moc"
