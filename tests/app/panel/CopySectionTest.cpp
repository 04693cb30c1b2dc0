/*
 * Checks which rows the copy section offers for a day, in what order, and what text they carry. A
 * test that needs a section starts an app model on a scratch folder with the clock fixed at 18
 * June 2025, then hands the section the model's copy texts and focused day before reading its
 * rows. The rows come back as variant maps, so the checks go by id, text or lines. Formats and
 * languages are staged in the settings before the model starts; a language switched off later has
 * to reach the section as a change signal.
 */
#include <QtTest>

#include <memory>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "panel/CopySectionModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// prepare writes its settings after the demo day is set and before the model is built, so the
// model starts with them. An empty function is skipped, because calling one would throw
// std::bad_function_call.
std::unique_ptr<AppModel> startModel(const Scratch& scratch,
                                     const std::function<void(Defaults&)>& prepare = {}) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10));
    test.defaults->setText("demoToday", "2025-06-18");
    if (prepare) {
        prepare(*test.defaults);
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

QStringList idsOf(const QVariantList& rows) {
    QStringList ids;
    for (const QVariant& row : rows) {
        ids.push_back(row.toMap().value("id").toString());
    }
    return ids;
}

}  // namespace

class CopySectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void linesDropEmptyPieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one") << "6/18/25" << QStringList{"6/18/25"};
        QTest::newRow("two") << "6/18/25\n2025/06/18" << QStringList{"6/18/25", "2025/06/18"};
        QTest::newRow("empty lines") << "\na\n\nb\n" << QStringList{"a", "b"};
    }
    void linesDropEmptyPieces() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(copyRowLines(text), lines);
    }

    // The default date formats in English: two shown, the others under "More formats"; the
    // Japanese era is written only in Japanese.
    void theFirstTwoRowsAreShown() {
        Scratch scratch;
        auto model = startModel(scratch);
        CopySectionModel section;
        section.setCopyTexts(model->copyTexts());
        section.setDate(model->navigation()->focusDateStart());
        QCOMPARE(idsOf(section.shownRows()), (QStringList{"preset.short", "preset.iso"}));
        QCOMPARE(idsOf(section.moreRows()),
                 (QStringList{"preset.long", "preset.numeric", "preset.dayOfYear"}));
    }

    // Neither the Japanese era nor the day of the year is written in French: those formats
    // give no row. A staged pattern
    // goes first, and its quoted text is copied as it stands.
    void formatsWithoutTextGiveNoRow() {
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "fr_FR");
            defaults.setText("demoFormats", "'<b>'yyyy");
        });
        CopySectionModel section;
        section.setCopyTexts(model->copyTexts());
        section.setDate(model->navigation()->focusDateStart());
        // In the pattern '<b>'yyyy the quoted part is literal and yyyy becomes the year, so 18
        // June 2025 gives <b>2025 with the tag unescaped.
        QCOMPARE(section.shownRows().at(0).toMap().value("text").toString(),
                 QStringLiteral("<b>2025"));
        // Joining the two lists checks the whole sequence without fixing where the split between
        // them falls.
        const QStringList ids = idsOf(section.shownRows() + section.moreRows());
        QCOMPARE(ids, (QStringList{"demo0", "preset.short", "preset.iso", "preset.long",
                                   "preset.numeric"}));
    }

    void twoLanguagesGiveTwoLinesPerRow() {
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "en_US,ja_JP");
        });
        CopySectionModel section;
        section.setCopyTexts(model->copyTexts());
        section.setDate(model->navigation()->focusDateStart());
        const QVariantMap first = section.shownRows().at(0).toMap();
        const QStringList lines = first.value("lines").toStringList();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(first.value("text").toString(), lines.join('\n'));
        // The spy starts after the setters, so the single signal it counts comes from the toggle,
        // which leaves one line in the first row.
        QSignalSpy changed(&section, &CopySectionModel::rowsChanged);
        model->copyTexts()->toggleCopyLocale("ja_JP");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(section.shownRows().at(0).toMap().value("lines").toStringList().size(), 1);
    }
};

DAYBROOK_TEST(CopySectionTest)
#include "CopySectionTest.moc"
