/*
 * Checks the page models behind the copy settings, the format editor, the language and zone
 * searches and the place list. Some tests call free functions or a search list over a hand-filled
 * source. The others start a whole application model on a scratch folder with a fixed moment, bind
 * a page to the parts it reads, act through the page and then look at the page, the model or the
 * open editor page. Stored settings have to be in place before the model is built. The default
 * locale and the time zone belong to the process, so they are set again around each test.
 */
#include <QtTest>

#include <algorithm>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/RowMove.h"
#include "editors/CopySettingsModel.h"
#include "editors/FormatEditorModel.h"
#include "editors/LanguageSearchModel.h"
#include "editors/PlaceListModel.h"
#include "editors/SearchListModel.h"
#include "editors/ZoneSearchModel.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::useZone;
using daybrook::testing::utc;

namespace {

// A page's search source with fixed items, so the list's rule is seen alone.
class FixedSource : public SearchSource {
public:
    // The fields are public so that a test can fill them directly. Changing one after the list has
    // its source sends no signal, so the test has to emit changed() itself.
    std::vector<SearchItem> items;
    std::vector<SearchItem> suggestions;
    std::set<QString> have;
    QString note;
    QStringList picked;

    // Hands out a reference to the field itself, so the source has to stay alive as long as a list
    // reads from it. The tests declare the source before the list, which destroys the list first.
    const std::vector<SearchItem>& all() const override { return items; }
    std::vector<SearchItem> suggested() const override { return suggestions; }
    std::set<QString> added() const override { return have; }
    QString limitNote() const override { return note; }
    // Reports itself built from the start, so the items count at once and build() has nothing to
    // do.
    bool isBuilt() const override { return true; }
    void build() override {}
    // Only records the call. The id is not put into have, so a picked row stays pickable and
    // picked shows exactly which picks the list let through.
    void pick(const QString& id) override { picked.push_back(id); }
};

// The id doubles as the title. The key parts are joined with spaces before folding, so a query can
// run over the border of two parts: "Japan Standard Time" and "Asia Tokyo" together contain "time
// asia".
SearchItem item(const QString& id, const QStringList& keyParts) {
    return {id, id, QString(), searchFolded(keyParts.join(' '))};
}

// Reads the ids in row order and keeps duplicates, because an item can have one row among the
// suggestions and another in the full list.
QStringList rowIDs(const SearchListModel& list) {
    QStringList ids;
    for (int row = 0; row < list.count(); ++row) {
        ids.push_back(list.idAt(row));
    }
    return ids;
}

// Joins neighbouring rows of the same section into one name. Rows without a section give a single
// empty string, while a list without rows gives an empty result. A section split by another one
// would appear twice and fail the comparison.
QStringList sections(const SearchListModel& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row) {
        const QString name = list.data(list.index(row), SearchListModel::SectionRole).toString();
        if (names.isEmpty() || names.back() != name) {
            names.push_back(name);
        }
    }
    return names;
}

// The pointer leads into the given vector, so it holds only while that vector is alive and
// unchanged. A missing id gives null, which tests use to show that an item was left out.
const SearchItem* findItem(const std::vector<SearchItem>& items, const QString& id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const SearchItem& candidate) {
        return candidate.id == id;
    });
    return found == items.end() ? nullptr : &*found;
}

QStringList ids(const std::vector<SearchItem>& items) {
    QStringList list;
    for (const SearchItem& entry : items) {
        list.push_back(entry.id);
    }
    return list;
}

// Runs the typed text through searchQuery first, then turns the matching indexes back into ids, so
// that a failure can print readable names.
QStringList matchIDs(const std::vector<SearchItem>& items, const QString& typed) {
    QStringList list;
    for (const std::size_t index : matchingItems(items, searchQuery(typed))) {
        list.push_back(items[index].id);
    }
    return list;
}

// Builds a model whose clock and demoToday both stand on 18 June 2025, a Wednesday. The prepare
// step runs after demoToday is set and before the platform moves into the model, so its settings
// are there when the model is constructed.
std::unique_ptr<AppModel> startModel(const Scratch& scratch,
                                     const std::function<void(Defaults&)>& prepare = {}) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10));
    test.defaults->setText("demoToday", "2025-06-18");
    if (prepare) {
        prepare(*test.defaults);
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Each page takes the parts of the model it reads, as its view binds them.
void bindTo(CopySettingsModel& page, const AppModel& model) {
    page.setCopyTexts(model.copyTexts());
    page.setPlaces(model.places());
    page.setPanel(model.panel());
}

// The editor receives pointers to parts of the model. Tests declare the model before the page, so
// the page is destroyed first and its pointers do not outlive what they point to.
void bindTo(FormatEditorModel& editor, const AppModel& model) {
    editor.setCopyTexts(model.copyTexts());
    editor.setDays(model.days());
    editor.setPlaces(model.places());
    editor.setPanel(model.panel());
}

void bindTo(LanguageSearchModel& page, const AppModel& model) {
    page.setCopyTexts(model.copyTexts());
    page.setDays(model.days());
    page.setPanel(model.panel());
}

void bindTo(PlaceListModel& page, const AppModel& model) {
    page.setPlaces(model.places());
    page.setDays(model.days());
    page.setNavigation(model.navigation());
    page.setPanel(model.panel());
}

// The quoted number is literal text that keeps the patterns distinct, and yyyy makes each one a
// date pattern. A count of 2 gives yyyy '0' and yyyy '1'.
std::vector<QString> patterns(int count) {
    std::vector<QString> list;
    for (int index = 0; index < count; ++index) {
        list.push_back(QStringLiteral("yyyy '%1'").arg(index));
    }
    return list;
}

// The language and zone items are the same for every test: built once.
const std::vector<SearchItem>& japaneseLanguageItems() {
    // Japanese as the display language keeps the title apart from the English name and, for other
    // languages, from the language's own name, so a search test can tell these ways of matching
    // apart.
    static const std::vector<SearchItem> items = languageItems("ja_JP");
    return items;
}

const std::vector<SearchItem>& englishZoneItems() {
    // The moment is fixed in January, so the offsets in the detail lines do not depend on the day
    // the tests run. The items are built at the first call, which happens inside a test, after
    // init() has set the locale and zone.
    static const std::vector<SearchItem> items =
        zoneItems(placeZoneIDs(), "en_US", utc(2025, 1, 15, 12));
    return items;
}

}  // namespace

// Qt Test calls a slot once for each row that the slot of the same name ending in _data adds, with
// init() before and cleanup() after each call. No state is kept in members, so the tests do not
// depend on their order.
class CopyAndPlacePagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names and sorting can follow the default locale, and a new model takes its calendar from the
    // current zone, so both are fixed before each test.
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }
    // Runs even when a failed check leaves the test early, so a zone set by a test, such as
    // Asia/Tokyo for the place rows, does not reach the code that runs next.
    void cleanup() { init(); }

    void theQueryRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<bool>("noMatches");
        // With nothing typed the suggestion shows twice: among the suggestions and in "All".
        QTest::newRow("empty") << "" << QStringList{"b", "a", "b", "c"}
                               << QStringList{"Suggestions", "All"} << false;
        QTest::newRow("spaces only") << " \t " << QStringList{"b", "a", "b", "c"}
                                     << QStringList{"Suggestions", "All"} << false;
        // Spaces at the ends and capitals do not matter. Matches come without section names, which
        // sections() reports as one empty string.
        QTest::newRow("capitals") << "  TOKYO " << QStringList{"a"} << QStringList{""} << false;
        QTest::newRow("across key parts")
            << "time asia" << QStringList{"a"} << QStringList{""} << false;
        // The typed words are searched as one run of text, not word by word: the key of "a" has
        // "time asia" but nowhere "asia time".
        QTest::newRow("words out of order")
            << "asia time" << QStringList{} << QStringList{} << true;
        QTest::newRow("accents count") << "zurich" << QStringList{} << QStringList{} << true;
        QTest::newRow("in several items")
            << "time" << QStringList{"a", "b", "c"} << QStringList{""} << false;
    }
    void theQueryRule() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, sections);
        QFETCH(bool, noMatches);
        FixedSource source;
        source.items = {item("a", {"Tokyo", "Japan Standard Time", "Asia Tokyo"}),
                        item("b", {"Los Angeles", "Pacific Time"}),
                        item("c", {"Zürich", "Central European Time"})};
        // The suggestion is a copy of "b", so an empty query lists b first and then a, b, c.
        source.suggestions = {source.items[1]};
        SearchListModel list;
        list.setSource(&source);
        list.setQuery(typed);
        QCOMPARE(rowIDs(list), rows);
        // The fetched column named sections hides the helper function, so the call needs the
        // leading colons.
        QCOMPARE(::sections(list), sections);
        QCOMPARE(list.noMatches(), noMatches);
    }

    void addedRowsAndTheLimitCannotBePicked() {
        FixedSource source;
        source.items = {item("a", {"alpha"}), item("b", {"beta"})};
        source.have = {"a"};
        SearchListModel list;
        list.setSource(&source);
        QCOMPARE(list.data(list.index(0), SearchListModel::AddedRole).toBool(), true);
        QCOMPARE(list.data(list.index(0), SearchListModel::CanPickRole).toBool(), false);
        QCOMPARE(list.data(list.index(1), SearchListModel::CanPickRole).toBool(), true);
        // Row 0 is already added, so the list must stop this pick before it reaches the source.
        // Row 1 shows that picks do get through otherwise.
        list.pickRow(0);
        list.pickRow(1);
        QCOMPARE(source.picked, QStringList{"b"});

        // A non-empty note means the limit is reached and blocks rows that were free before. The
        // signal is needed because the test writes the field directly.
        source.note = QStringLiteral("Full.");
        Q_EMIT source.changed();
        QCOMPARE(list.limitNote(), QStringLiteral("Full."));
        QCOMPARE(list.data(list.index(1), SearchListModel::CanPickRole).toBool(), false);
        list.pickRow(1);
        // Still a single "b": the second pick of row 1 was not passed on.
        QCOMPARE(source.picked, QStringList{"b"});
    }

    void aPickKeepsTheQuery() {
        FixedSource source;
        source.items = {item("a", {"alpha"})};
        SearchListModel list;
        list.setSource(&source);
        list.setQuery(QStringLiteral("alp"));
        list.pickRow(0);
        QCOMPARE(source.picked, QStringList{"a"});
        QCOMPARE(list.query(), QStringLiteral("alp"));
    }

    // The input has "éclair" before "Eclair" and "item 10" before both forms of "item 9", so the
    // sort has to swap them. Items 2 and 5 differ only in case and must stay in input order.
    void titlesSortByTheDisplayLocaleStably() {
        std::vector<SearchItem> items{{"1", "item 10", {}, {}}, {"2", "Item 9", {}, {}},
                                      {"3", "éclair", {}, {}},  {"4", "Eclair", {}, {}},
                                      {"5", "item 9", {}, {}},  {"6", "zebra", {}, {}}};
        orderByTitle(items, "en_US");
        // Digits by value, case ignored (equal titles keep their order), accents after.
        QCOMPARE(ids(items), (QStringList{"4", "3", "2", "5", "1", "6"}));
    }

    void languageItemsKeepLocalesWithATwoLetterRegion() {
        const std::vector<SearchItem>& items = japaneseLanguageItems();
        // A lower bound instead of an exact count leaves room for the locale data to grow.
        QVERIFY(items.size() > 400);
        // The three refused ids differ in kind: es_419 has a region of digits, es has no region,
        // and en_US_POSIX carries a variant after its region.
        QVERIFY(!findItem(items, "es_419"));
        QVERIFY(!findItem(items, "es"));
        QVERIFY(!findItem(items, "en_US_POSIX"));
        const SearchItem* german = findItem(items, "de_DE");
        QVERIFY(german);
        QCOMPARE(german->title, QStringLiteral("ドイツ語 (ドイツ)"));
        QCOMPARE(german->subtitle, QStringLiteral("Deutsch (Deutschland)"));
        // A locale named the same in the display language and its own has no second line.
        const SearchItem* japanese = findItem(items, "ja_JP");
        QVERIFY(japanese);
        QCOMPARE(japanese->subtitle, QString());
    }

    // Each row reaches its locale by another route: the identifier, the English name, the
    // language's own name or the Japanese title. Capitals are ignored in all of them.
    void languageItemsAreFoundInEveryLanguage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("identifier") << "de_de"
                                    << "de_DE";
        QTest::newRow("English name") << "German (Switzerland)"
                                      << "de_CH";
        QTest::newRow("own name") << "deutsch (österreich)"
                                  << "de_AT";
        QTest::newRow("display name") << "フランス語 (カナダ)"
                                      << "fr_CA";
    }
    void languageItemsAreFoundInEveryLanguage() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        // Checks that the wanted id is among the matches, since a text may fit several locales.
        // The message lists what was found instead.
        QVERIFY2(matchIDs(japaneseLanguageItems(), typed).contains(found),
                 qPrintable(matchIDs(japaneseLanguageItems(), typed).join(',')));
    }

    void languageSuggestionsStartWithThePreferredLanguages() {
        const std::vector<SearchItem> suggested =
            languageSuggestions(japaneseLanguageItems(), {"en-US", "ja-JP", "ja-Jpan-JP", "fr"});
        // en-US and ja-JP come first in the preferred order, and ja-Jpan-JP adds no second
        // Japanese row. The tag fr has no region and gives an empty id, so French is not moved
        // forward and fr_FR stands after de_DE.
        QCOMPARE(ids(suggested), (QStringList{"en_US", "ja_JP", "en_GB", "zh_Hans_CN", "zh_Hant_TW",
                                              "ko_KR", "de_DE", "fr_FR", "es_ES", "pt_BR"}));
        QCOMPARE(localeIDOfLanguageTag("zh-Hans-CN"), QStringLiteral("zh_Hans_CN"));
        QCOMPARE(localeIDOfLanguageTag("fr"), QString());
    }

    // Starts with seven languages, one below the limit of eight, so that a single pick shows both
    // the adding and the note that appears at the limit.
    void theLanguagePageAddsAndCountsTheListedLanguages() {
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "en_US,ja_JP,de_DE,fr_FR,es_ES,it_IT,ko_KR");
        });
        // The search page has to be open before the pick, or the return to the copy settings could
        // not be seen as a change of page.
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::languageSearch));
        LanguageSearchModel page;
        bindTo(page, *model);
        // The page holds no items until build() is called, even when it is already bound to the
        // model.
        QVERIFY(page.all().empty());
        page.build();
        QVERIFY(!page.all().empty());
        QVERIFY(page.added().contains("ja_JP"));
        QCOMPARE(page.limitNote(), QString());
        page.pick("pt_BR");
        // A picked language goes to the end of the list.
        QCOMPARE(model->copyTexts()->copyLanguageEntries().back().id, std::string("pt_BR"));
        // A pick returns to the copy settings, which the page belongs to.
        QCOMPARE(model->panel()->editorPage().kind, QStringLiteral("copySettings"));
        QCOMPARE(page.limitNote(), QStringLiteral("You can add up to 8 languages."));
    }

    // The typed text need not be in the zone's identifier: "utc" leads to GMT, since UTC has no
    // item of its own, and "india standard" leads to Asia/Kolkata through its generic name.
    void zoneItemsAreFoundByTheirOtherNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("utc finds GMT") << "utc"
                                       << "GMT";
        QTest::newRow("underscore as space") << "new york"
                                             << "America/New_York";
        QTest::newRow("generic name") << "india standard"
                                      << "Asia/Kolkata";
        QTest::newRow("city") << "Kolkata"
                              << "Asia/Kolkata";
    }
    void zoneItemsAreFoundByTheirOtherNames() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QVERIFY2(matchIDs(englishZoneItems(), typed).contains(found),
                 qPrintable(matchIDs(englishZoneItems(), typed).join(',')));
    }

    void zoneItemsLeaveOutTheAliases() {
        const std::vector<SearchItem>& items = englishZoneItems();
        QVERIFY(items.size() > 350);
        // GMT is the one kept of the two names, while UTC and the fixed offset zone Etc/GMT+5 are
        // left out.
        QVERIFY(findItem(items, "GMT"));
        QVERIFY(!findItem(items, "UTC"));
        QVERIFY(!findItem(items, "Etc/GMT+5"));
        const SearchItem* tokyo = findItem(items, "Asia/Tokyo");
        QVERIFY(tokyo);
        QCOMPARE(tokyo->title, QStringLiteral("Tokyo"));
        // The city is the title, and the detail line joins the generic name and the offset at the
        // moment given when the items were built.
        QCOMPARE(tokyo->subtitle, QStringLiteral("Japan Standard Time \u00B7 GMT+9"));
        QCOMPARE(ids(placeSuggestions(items)).size(), 15);
    }

    // New York keeps the name Eastern Time in both seasons and only the offset moves, from GMT-5
    // in January to GMT-4 in July. For GMT the name, the city and the offset would all read the
    // same, so the line shows it once.
    void theDetailLineShowsTheOffsetAtTheMoment_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<Instant>("at");
        QTest::addColumn<QString>("detail");
        QTest::newRow("winter") << "America/New_York" << utc(2025, 1, 15, 12)
                                << "Eastern Time \u00B7 GMT-5";
        QTest::newRow("summer") << "America/New_York" << utc(2025, 7, 15, 12)
                                << "Eastern Time \u00B7 GMT-4";
        QTest::newRow("generic name is the city") << "GMT" << utc(2025, 7, 15, 12) << "GMT";
    }
    void theDetailLineShowsTheOffsetAtTheMoment() {
        QFETCH(QString, zone);
        QFETCH(Instant, at);
        QFETCH(QString, detail);
        QCOMPARE(zoneDetailText(*Zone::named(zone.toStdString()), at, "en_US"), detail);
    }

    // The target offset counts gaps in the list before the row is taken out. Moving row 0 down to
    // row 2 must pass that row, which gives offset 3, while moving up to row 0 gives 0. With four
    // rows, a move to row 3 gives 4, the end of the list.
    void rowMovesNameTheOffsetAfterTheTarget_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("toOffset");
        QTest::newRow("down") << 0 << 2 << 3;
        QTest::newRow("up") << 2 << 0 << 0;
        QTest::newRow("to the end") << 1 << 3 << 4;
    }
    void rowMovesNameTheOffsetAfterTheTarget() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, toOffset);
        const std::optional<RowMove> move = rowMove(from, to, 4);
        QVERIFY(move);
        QCOMPARE(move->fromOffsets, (std::set<std::size_t>{static_cast<std::size_t>(from)}));
        QCOMPARE(move->toOffset, static_cast<std::size_t>(toOffset));
        // There is no move when the row stays where it is, or when the target is not a row: four
        // rows end at index 3.
        QVERIFY(!rowMove(1, 1, 4));
        QVERIFY(!rowMove(0, 4, 4));
    }

    // This device's zone may be stored among the places without a row of its own.
    void placeRowsMoveInStoredPositions_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first to last")
            << 0 << 2
            << QStringList{"Asia/Tokyo", "Europe/London", "Asia/Dubai", "America/New_York"};
        QTest::newRow("last to first")
            << 2 << 0
            << QStringList{"Asia/Dubai", "America/New_York", "Asia/Tokyo", "Europe/London"};
        QTest::newRow("middle up")
            << 1 << 0
            << QStringList{"Europe/London", "America/New_York", "Asia/Tokyo", "Asia/Dubai"};
    }
    void placeRowsMoveInStoredPositions() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        // Has to come before the model is started, because the model's calendar takes its zone
        // from the device. The check after the start confirms that it did.
        useZone("Asia/Tokyo");
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setTextList("timeZones",
                                 {"America/New_York", "Asia/Tokyo", "Europe/London", "Asia/Dubai"});
        });
        QCOMPARE(model->calendar().zone().identifier(), std::string("Asia/Tokyo"));
        PlaceListModel page;
        bindTo(page, *model);
        // Four zones are stored but only three get rows. The fourth is the home place, which the
        // page gives separately.
        QCOMPARE(page.userPlaces().size(), 3);
        QCOMPARE(page.home().value("city").toString(), QStringLiteral("Tokyo"));
        page.moveRow(from, to);
        QStringList stored;
        for (const std::string& id : model->places()->zoneList().identifiers()) {
            stored.push_back(QString::fromStdString(id));
        }
        QCOMPARE(stored, order);
    }

    // A start of -1 stands for no selection. The inserted symbol has three letters, so the caret
    // lands three places behind the insertion point: 5 + 3 = 8 for a caret at 5.
    void symbolInsertion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("caret");
        QTest::newRow("no selection appends") << "yyyy/" << -1 << -1 << "yyyy/EEE" << 8;
        QTest::newRow("caret inside") << "yyyy//d" << 5 << 5 << "yyyy/EEE/d" << 8;
        QTest::newRow("range replaced") << "yyyy/MM/dd" << 5 << 7 << "yyyy/EEE/dd" << 8;
        // A selection made from right to left gives the same result as one made from left to
        // right.
        QTest::newRow("backwards range") << "yyyy/MM/dd" << 7 << 5 << "yyyy/EEE/dd" << 8;
        // A range that reaches past the text is not cut to fit, which would give "yyEEE". It
        // counts as no selection, so the symbol is appended and the caret stands at 4 + 3 = 7.
        QTest::newRow("range past the end") << "yyyy" << 2 << 9 << "yyyyEEE" << 7;
    }
    void symbolInsertion() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, inserted);
        QFETCH(int, caret);
        std::optional<std::pair<int, int>> selection;
        if (start >= 0) {
            selection = std::pair(start, end);
        }
        QCOMPARE(insertSymbol(text, "EEE", selection), (SymbolInsertion{inserted, caret}));
    }

    // The limit of 20 patterns counts only when a new one is added, so an existing one can still
    // be changed at 20. A draft that equals the stored pattern after trimming and straightening
    // its quotes has nothing to save.
    void savingAPattern_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("new at 19") << 19 << false << "d/M" << true;
        QTest::newRow("new at 20") << 20 << false << "d/M" << false;
        QTest::newRow("new, invalid") << 0 << false << "HH:mm" << false;
        QTest::newRow("unchanged") << 1 << true << "yyyy '0'" << false;
        QTest::newRow("spaces at the ends") << 1 << true << "  yyyy '0'\t" << false;
        QTest::newRow("curly quotes as straight") << 1 << true << "yyyy \u20180\u2019" << false;
        QTest::newRow("changed") << 1 << true << "yyyy '0' EEE" << true;
        QTest::newRow("existing at 20") << 20 << true << "d" << true;
    }
    void savingAPattern() {
        QFETCH(int, stored);
        QFETCH(bool, existing);
        QFETCH(QString, draft);
        QFETCH(bool, canSave);
        Scratch scratch;
        auto model = startModel(scratch);
        std::optional<std::string> first;
        for (const QString& pattern : patterns(stored)) {
            QVERIFY(model->copyTexts()->saveCopyFormat(std::nullopt, pattern));
        }
        // The pattern is looked up by its text, so the test does not depend on the order in which
        // formats are kept. The text is optional, and a format without one simply does not compare
        // equal.
        for (const CopyFormat& format : model->copyTexts()->copyFormats().formats()) {
            if (format.pattern() == std::optional<std::string>("yyyy '0'")) {
                first = format.id();
            }
        }
        // Opens the settings and then the editor, the order in which a user gets there, so that a
        // successful save can return to the settings.
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::copySettings));
        model->panel()->openEditor(EditorPage::format(existing ? first : std::nullopt));
        FormatEditorModel editor;
        bindTo(editor, *model);
        editor.setFormatID(existing ? QString::fromStdString(*first) : QString());
        // The result tells whether the draft is for a new pattern, not whether loading worked: it
        // is false for an existing one. Loading comes before setDraft(), because it fills the
        // draft from the stored pattern.
        QCOMPARE(editor.loadDraft(), !existing);
        editor.setDraft(draft);
        QCOMPARE(editor.canSave(), canSave);
        const std::size_t before = model->copyTexts()->copyFormats().customCount();
        // Saving reports the same answer as canSave(), and only a successful save leaves the
        // editor page.
        QCOMPARE(editor.save(), canSave);
        QCOMPARE(model->panel()->editorPage().kind,
                 canSave ? QStringLiteral("copySettings") : QStringLiteral("format"));
        // The count grows only when a new pattern is saved. Changing an existing one replaces it.
        QCOMPARE(model->copyTexts()->copyFormats().customCount(),
                 before + (canSave && !existing ? 1 : 0));
    }

    // An empty draft shows neither a problem nor a kind, so an untouched field raises no
    // complaint. The limit is 80 characters, 4 for yyyy and 76 dashes, counted after the spaces at
    // the ends are removed.
    void patternProblemsAndKinds_data() {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("spaces only") << "   "
                                     << ""
                                     << "";
        QTest::newRow("time only") << "HH:mm"
                                   << "Add a date symbol such as yyyy, M, d, or EEE."
                                   << "";
        QTest::newRow("80 characters") << "yyyy" + QString(76, '-') << ""
                                       << "Date format";
        QTest::newRow("81 characters") << "yyyy" + QString(77, '-') << "The pattern is too long."
                                       << "";
        QTest::newRow("80 after trimming") << "  yyyy" + QString(76, '-') + "  "
                                           << ""
                                           << "Date format";
        QTest::newRow("with time") << "yyyy HH:mm"
                                   << ""
                                   << "Format with time";
        // H and m inside quotes are literal text, so the pattern stays a plain date format.
        QTest::newRow("quoted time letters") << "d 'Hm'"
                                             << ""
                                             << "Date format";
    }
    void patternProblemsAndKinds() {
        QFETCH(QString, draft);
        QFETCH(QString, problem);
        QFETCH(QString, kind);
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "en_US,ja_JP");
        });
        FormatEditorModel editor;
        bindTo(editor, *model);
        editor.setDraft(draft);
        QCOMPARE(editor.problemText(), problem);
        QCOMPARE(editor.kindText(), kind);
        // Samples appear only for a draft that has a kind, one for each of the two languages.
        QCOMPARE(editor.samples().size(), kind.isEmpty() ? 0 : 2);
    }

    void theSampleRowsWriteEachLanguage() {
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "en_US,ja_JP");
        });
        FormatEditorModel editor;
        bindTo(editor, *model);
        editor.setDraft("yyyy EEE");
        const QVariantList samples = editor.samples();
        QCOMPARE(samples.size(), 2);
        // The samples are written for the model's today, 18 June 2025, and follow the order of the
        // stored languages. The sample is in its own language, while the name beside it is in the
        // display language.
        QCOMPARE(samples[0].toMap().value("sample").toString(), QStringLiteral("2025 Wed"));
        QCOMPARE(samples[1].toMap().value("sample").toString(), QStringLiteral("2025 水"));
        QCOMPARE(samples[1].toMap().value("name").toString(), QStringLiteral("Japanese"));
    }

    void deletingAPatternClearsTheZoneChoice() {
        Scratch scratch;
        auto model = startModel(scratch);
        QVERIFY(model->copyTexts()->saveCopyFormat(std::nullopt, "yyyy HH:mm"));
        // A newly saved pattern stands before the presets, so the first format with time is the
        // one just added.
        const std::string id = model->copyTexts()->copyFormats().timedFormats().front().id();
        model->places()->setZoneCopyFormatID(id);
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::copySettings));
        model->panel()->openEditor(EditorPage::format(id));
        FormatEditorModel editor;
        bindTo(editor, *model);
        editor.setFormatID(QString::fromStdString(id));
        // False because the pattern exists already. The stored text is loaded into the draft all
        // the same, as the next check shows.
        QVERIFY(!editor.loadDraft());
        QCOMPARE(editor.draft(), QStringLiteral("yyyy HH:mm"));
        // One call has three effects that the checks below follow: the format is gone, the zone
        // choice that named it is cleared, and the settings page is open again.
        editor.remove();
        QVERIFY(!model->copyTexts()->copyFormats().format(id));
        QVERIFY(!model->places()->zoneCopyFormatID());
        QCOMPARE(model->panel()->editorPage().kind, QStringLiteral("copySettings"));
    }

    // Each flag turns at its own border: removing needs more than one language, adding a language
    // ends at 8, and adding a format ends at 20. The rows with 19 and 20 patterns, and with 7 and
    // 8 languages, stand on both sides.
    void copySettingsOfferWhatTheLimitsAllow_data() {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("patterns");
        QTest::addColumn<bool>("canRemove");
        QTest::addColumn<bool>("canAddLanguage");
        QTest::addColumn<bool>("canAddFormat");
        QTest::newRow("none stored") << "" << 0 << false << true << true;
        QTest::newRow("two") << "en_US,ja_JP" << 19 << true << true << true;
        QTest::newRow("seven") << "en_US,ja_JP,de_DE,fr_FR,es_ES,it_IT,ko_KR" << 20 << true << true
                               << false;
        QTest::newRow("eight") << "en_US,ja_JP,de_DE,fr_FR,es_ES,it_IT,ko_KR,pt_BR" << 0 << true
                               << false << true;
    }
    void copySettingsOfferWhatTheLimitsAllow() {
        QFETCH(QString, languages);
        QFETCH(int, patterns);
        QFETCH(bool, canRemove);
        QFETCH(bool, canAddLanguage);
        QFETCH(bool, canAddFormat);
        Scratch scratch;
        auto model = startModel(scratch, [&](Defaults& defaults) {
            // For the first row the key is left unset instead of being stored as empty text, so
            // the model starts as it would with no choice made.
            if (!languages.isEmpty()) {
                defaults.setText("demoCopyLocales", languages);
            }
        });
        // The fetched number named patterns hides the helper, hence the leading colons.
        for (const QString& pattern : ::patterns(patterns)) {
            QVERIFY(model->copyTexts()->saveCopyFormat(std::nullopt, pattern));
        }
        CopySettingsModel page;
        bindTo(page, *model);
        QCOMPARE(page.canRemoveLanguage(), canRemove);
        QCOMPARE(page.canAddLanguage(), canAddLanguage);
        QCOMPARE(page.canAddFormat(), canAddFormat);
    }

    void copySettingsListAndMoveTheFormats() {
        Scratch scratch;
        auto model = startModel(scratch, [](Defaults& defaults) {
            defaults.setText("demoCopyLocales", "en_US,en_GB,ja_JP");
        });
        CopySettingsModel page;
        bindTo(page, *model);
        QStringList names;
        for (const QVariant& language : page.languages()) {
            names.push_back(language.toMap().value("name").toString());
        }
        // The region is named only where it is needed: English is listed twice and needs it, while
        // Japanese does not.
        QCOMPARE(names,
                 (QStringList{"English (United States)", "English (United Kingdom)", "Japanese"}));
        QCOMPARE(page.dateFormats().size(), 6);
        QCOMPARE(page.timedFormats().size(), 2);
        const QVariantMap first = page.dateFormats().front().toMap();
        QVERIFY(first.value("isPreset").toBool());
        QVERIFY(!first.value("sample").toString().isEmpty());

        // The first argument picks the list: false stands for the formats without time. The row
        // that was first is then found at index 2, and the formats with time keep their order.
        page.moveFormat(false, 0, 2);
        QCOMPARE(page.dateFormats().at(2).toMap().value("id"), first.value("id"));
        QCOMPARE(page.timedFormats().front().toMap().value("id").toString(),
                 QStringLiteral("preset.shortTime"));
        page.moveLanguage(2, 0);
        QCOMPARE(model->copyTexts()->copyLanguageEntries().front().id, std::string("ja_JP"));

        // A pattern with time lands among the formats with time and opens its editor.
        QVERIFY(model->copyTexts()->saveCopyFormat(std::nullopt, "d HH:mm"));
        // The page was bound before this pattern was saved and still shows it, so its lists follow
        // the model without a new binding.
        const QVariantMap timed = page.timedFormats().front().toMap();
        QCOMPARE(timed.value("pattern").toString(), QStringLiteral("d HH:mm"));
        page.openFormat(timed.value("id").toString());
        QCOMPARE(model->panel()->editorPage().kind, QStringLiteral("format"));
        // Goes back to the settings first, so that the last check can tell whether the preset
        // opened an editor. Presets cannot be edited, so the page stays where it is.
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::copySettings));
        page.openFormat(first.value("id").toString());
        QCOMPARE(model->panel()->editorPage().kind, QStringLiteral("copySettings"));
    }
};

DAYBROOK_GUILESS_TEST(CopyAndPlacePagesTest)
#include "CopyAndPlacePagesTest.moc"
