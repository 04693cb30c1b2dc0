/*
 * Holds the copy languages and copy formats and turns days, ranges and samples into text. An edit
 * changes the list in place, then runs writeCopyLocales or writeCopyFormats, which signals and
 * stores it. Those signals, together with focusDayChanged and the day context's calendar and today
 * signals, feed copyTextsChanged, on which the properties are read again. Texts are not cached: a
 * reading method makes its own CopyComposer from the current calendar and start of today. The
 * overloads that take Qt strings and lists convert their arguments and hand over to the typed
 * ones.
 */
#include "model/CopyTexts.h"

#include <algorithm>
#include <map>
#include <memory>

#include <QFile>
#include <QTranslator>

#include "Defaults.h"
#include "days/Uuid.h"
#include "days/ZoneMoment.h"
#include "events/EventHub.h"
#include "model/DayLabels.h"
#include "model/ListOffsets.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Serves both as the lookup key and as the English text of last resort. A translator matches
// context and source text exactly, so changing either constant alone loses the shipped
// translations.
const char* const kDayOfYearKey = "Day %lld of the year";
const char* const kDayOfYearContext = "AppModel";
// Added to the focus day's first instant when the clock minute resolves to no instant there: 12
// hours in milliseconds, 43,200,000.
const Instant kPreviewGapOffset = 12 * kMillisecondsPerHour;

// The day-of-the-year translations shipped in the resources, one per language, loaded once.
const std::map<std::string, std::shared_ptr<const QTranslator>>& phraseTranslations() {
    static const auto translations = [] {
        std::map<std::string, std::shared_ptr<const QTranslator>> loaded;
        for (const char* language : {"en", "ja"}) {
            auto translator = std::make_shared<QTranslator>();
            // A file that fails to load gets no entry, so dayOfYearText takes its path for a
            // language without a translation.
            if (translator->load(QStringLiteral(":/i18n/daybrook_%1.qm").arg(language))) {
                loaded.emplace(language, std::move(translator));
            }
        }
        return loaded;
    }();
    return translations;
}

// Takes the phrase by value because replace() edits it in place. Day 45 turns "Day %lld of the
// year" into "Day 45 of the year"; "%lld" is no Qt placeholder, so it is replaced as ordinary
// text.
std::string replacedNumber(QString phrase, int dayNumber) {
    phrase.replace(QStringLiteral("%lld"), QString::number(dayNumber));
    return phrase.toStdString();
}

QByteArray bytes(const std::string& data) {
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

}  // namespace

// The day context, the defaults and the event hub are kept without ownership and used by later
// calls, so they must outlive this object.
CopyTexts::CopyTexts(DayContext* days, Defaults& defaults, EventHub* events, Sources sources,
                     QObject* parent)
    : QObject(parent),
      days_(days),
      defaults_(defaults),
      events_(events),
      sources_(std::move(sources)),
      textFormats_(std::make_unique<DayTextFormats>()) {
    readLists(defaults_);
    // These connect signal to signal, so one emission of copyTextsChanged follows each of them and
    // a view needs to watch only that one.
    for (auto changed : {&CopyTexts::focusDayChanged, &CopyTexts::copyLocalesChanged,
                         &CopyTexts::copyFormatsChanged}) {
        connect(this, changed, this, &CopyTexts::copyTextsChanged);
    }
    for (auto changed : {&DayContext::calendarChanged, &DayContext::todayChanged}) {
        connect(days_, changed, this, &CopyTexts::copyTextsChanged);
    }
}

// Defined here because the header only declares DayTextFormats, and unique_ptr needs the complete
// type to delete it.
CopyTexts::~CopyTexts() = default;

void CopyTexts::readLists(const Defaults& defaults) {
    // A missing language key is decoded as empty data, whereas a missing format key skips decoding
    // and leaves the default-constructed store in place.
    copyLocales_ =
        CopyLocaleList::decoding(defaults.data("copyLocales").value_or(QByteArray()).toStdString());
    if (const std::optional<QByteArray> formats = defaults.data("copyFormats")) {
        copyFormats_ = CopyFormatStore::decoding(formats->toStdString());
    }
}

// The signal depends on a changed value, the write does not: an equal list is still stored, which
// writeCopyLocales relies on. The signal goes out first, so a directly connected slot runs before
// the new list is stored.
void CopyTexts::setCopyLocales(CopyLocaleList value) {
    if (copyLocales_ != value) {
        copyLocales_ = std::move(value);
        Q_EMIT copyLocalesChanged();
    }
    if (persistsCopyLocales_) {
        // Encodes the member, not the argument, which may have been moved from by now.
        defaults_.setData("copyLocales", bytes(copyLocales_.encoded()));
    }
}

void CopyTexts::setCopyFormats(CopyFormatStore value) {
    if (copyFormats_ != value) {
        copyFormats_ = std::move(value);
        Q_EMIT copyFormatsChanged();
    }
    if (persistsCopyFormats_) {
        defaults_.setData("copyFormats", bytes(copyFormats_.encoded()));
    }
}

// A list changed in place tells its observers once per call, whether or not the list took
// the change, and is written again through its ordinary setter.
void CopyTexts::writeCopyLocales() {
    Q_EMIT copyLocalesChanged();
    // The argument is a copy of the member, so the setter finds no difference, sends no second
    // signal and only stores the list.
    setCopyLocales(copyLocales_);
}

void CopyTexts::writeCopyFormats() {
    Q_EMIT copyFormatsChanged();
    setCopyFormats(copyFormats_);
}

void CopyTexts::toggleCopyLocale(const QString& id) {
    copyLocales_.toggle(id.toStdString(), modelLocaleID());
    writeCopyLocales();
}

void CopyTexts::addCopyLocale(const QString& id) {
    copyLocales_.add(id.toStdString(), modelLocaleID());
    writeCopyLocales();
}

void CopyTexts::removeCopyLocale(const QString& id) {
    copyLocales_.remove(id.toStdString(), modelLocaleID());
    writeCopyLocales();
}

void CopyTexts::moveCopyLocales(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    copyLocales_.move(fromOffsets, toOffset, modelLocaleID());
    writeCopyLocales();
}

void CopyTexts::moveCopyLocales(const QList<int>& fromOffsets, int toOffset) {
    moveCopyLocales(offsetsOf(fromOffsets), offsetOf(toOffset));
}

bool CopyTexts::saveCopyFormat(const std::optional<std::string>& id, const QString& pattern) {
    const std::string text = pattern.toStdString();
    // An id means an update of that format; without one the pattern is added under a fresh UUID,
    // and add() returning a value means the list took it. The result is held until the list has
    // been written, so a refused pattern still signals and stores.
    const bool saved = id ? copyFormats_.update(*id, text)
                          : copyFormats_.add(text, makeUuidUppercase()).has_value();
    writeCopyFormats();
    return saved;
}

bool CopyTexts::saveCopyFormat(const QString& id, const QString& pattern) {
    // An empty id from QML stands for no id and so adds a format.
    return saveCopyFormat(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()), pattern);
}

void CopyTexts::removeCopyFormat(const QString& id) {
    const std::string identifier = id.toStdString();
    copyFormats_.remove(identifier);
    writeCopyFormats();
    // Sent last, so a slot that looks the id up finds the list already without it. It is sent
    // whether or not the list held the id.
    Q_EMIT copyFormatRemoved(identifier);
}

void CopyTexts::moveCopyFormats(bool timed, const std::set<std::size_t>& fromOffsets,
                                std::size_t toOffset) {
    copyFormats_.move(timed, fromOffsets, toOffset);
    writeCopyFormats();
}

void CopyTexts::moveCopyFormats(bool timed, const QList<int>& fromOffsets, int toOffset) {
    moveCopyFormats(timed, offsetsOf(fromOffsets), offsetOf(toOffset));
}

// Static, so that makeCopyComposer can hand it over as a plain function that does not depend on
// this object's lifetime.
std::optional<std::string> CopyTexts::dayOfYearText(int dayNumber, const std::string& locale) {
    const std::optional<std::string> code = languageCode(locale);
    if (!code) {
        return std::nullopt;
    }
    const auto& translations = phraseTranslations();
    if (const auto found = translations.find(*code); found != translations.end()) {
        QString phrase = found->second->translate(kDayOfYearContext, kDayOfYearKey);
        // A loaded translation file without this entry gives an empty string; the English key is
        // then used, for Japanese too.
        if (phrase.isEmpty()) {
            phrase = QString::fromLatin1(kDayOfYearKey);
        }
        return replacedNumber(phrase, dayNumber);
    }
    // Reached when the English file did not load: the key is English already, so English still
    // gets its phrase while other languages get nothing.
    if (*code == "en") {
        return replacedNumber(QString::fromLatin1(kDayOfYearKey), dayNumber);
    }
    return std::nullopt;
}

CopyComposer CopyTexts::makeCopyComposer() const {
    return CopyComposer(calendar(), days_->todayStart(), &CopyTexts::dayOfYearText);
}

std::string CopyTexts::copyLocale(const std::string& id) const {
    // Locales are passed on as identifiers, so the model locale and a language named by the
    // same identifier are one and the same.
    return id == modelLocaleID() ? modelLocaleID() : id;
}

std::vector<std::string> CopyTexts::selectedCopyLocales() const {
    std::vector<std::string> locales;
    for (const std::string& id : copyLocales_.selected(modelLocaleID())) {
        locales.push_back(copyLocale(id));
    }
    return locales;
}

std::vector<CopyLocaleList::Entry> CopyTexts::copyLanguageEntries() const {
    return copyLocales_.listed(modelLocaleID());
}

// The short language name is used only while it is unambiguous within `among`, which should
// include the id itself, since the count starts with it. With en_US, en_GB and ja_JP listed, the
// two English ids share a code and get their full locale names, while ja_JP counts 1 and gets the
// language name alone.
QString CopyTexts::languageName(const std::string& id,
                                const std::vector<std::string>& among) const {
    const std::string display = modelLocaleID();
    const std::optional<std::string> code = languageCode(id);
    std::size_t sharing = 0;
    for (const std::string& other : among) {
        if (languageCode(other) == code) {
            ++sharing;
        }
    }
    // The fallbacks run from the language name to the full locale name to the bare id, so the
    // result is never missing for want of a display name.
    const QString fullName = textFormats_->localeName(id, display).value_or(utf8(id));
    if (sharing > 1 || !code) {
        return fullName;
    }
    return textFormats_->languageName(*code, display).value_or(fullName);
}

// Names the selected languages but checks ambiguity against the whole list, so they read as in
// copyLanguageItems: en_US keeps its full name while en_GB is listed, even if that one is off.
QString CopyTexts::copyLanguagesSummary() const {
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : copyLanguageEntries()) {
        listed.push_back(entry.id);
    }
    std::vector<QString> names;
    for (const std::string& id : copyLocales_.selected(modelLocaleID())) {
        names.push_back(languageName(id, listed));
    }
    if (names.size() == 1) {
        return names.front();
    }
    return textFormats_->conjunction(names, modelLocaleID());
}

std::vector<CopyRowContent> CopyTexts::copyRows(const DayKey& day) const {
    const std::optional<Instant> date = day.date(calendar());
    if (!date) {
        return {};
    }
    const CopyComposer composer = makeCopyComposer();
    const std::vector<std::string> locales = selectedCopyLocales();
    std::vector<CopyRowContent> rows;
    for (const CopyFormat& format : copyFormats_.dateFormats()) {
        // A format that writes nothing for this day gets no row, so there can be fewer rows than
        // formats.
        if (const std::optional<std::string> text = composer.text(format, *date, locales)) {
            rows.push_back({format.id(), utf8(*text)});
        }
    }
    return rows;
}

// Days the calendar does not have are dropped first. The date formats are then tried in list order
// and the first non-empty text wins, so reordering the formats can change what is copied.
QString CopyTexts::copyText(const std::vector<DayKey>& days) const {
    std::vector<DayKey> dated;
    std::vector<Instant> dates;
    for (const DayKey& day : days) {
        if (const std::optional<Instant> date = day.date(calendar())) {
            dated.push_back(day);
            dates.push_back(*date);
        }
    }
    const CopyComposer composer = makeCopyComposer();
    const std::vector<std::string> locales = selectedCopyLocales();
    for (const CopyFormat& format : copyFormats_.dateFormats()) {
        const std::string text = composer.text(format, dates, locales);
        if (!text.empty()) {
            return utf8(text);
        }
    }
    // No format wrote anything: fall back to one short date per line, in the order given.
    QStringList lines;
    for (const DayKey& day : dated) {
        lines.push_back(sources_.shortDateText(day));
    }
    return lines.join(QLatin1Char('\n'));
}

// Both ends must exist in the calendar, or the text is empty. The formats are not consulted here;
// the composer gets only the range and the languages. copyTextOfRange puts the ends in order
// before calling.
QString CopyTexts::copyText(const DayKey& lower, const DayKey& upper) const {
    const std::optional<Instant> first = lower.date(calendar());
    const std::optional<Instant> last = upper.date(calendar());
    if (!first || !last) {
        return {};
    }
    return utf8(makeCopyComposer().text(CopyComposer::Range{*first, *last}, selectedCopyLocales()));
}

Instant CopyTexts::focusStart() const {
    return focusDate().date(calendar()).value_or(days_->todayStart());
}

Instant CopyTexts::previewInstant() const {
    return ZoneMoment::resolve(focusDate(), sources_.focusMinute(), calendar().zone())
        .firstInstant()
        .value_or(focusStart() + kPreviewGapOffset);
}

QString CopyTexts::previewLine(const CopyFormat& format,
                               const std::optional<std::string>& locale) const {
    std::vector<std::string> candidates;
    if (locale) {
        // A given locale is the sole candidate, so the line stays empty if the format cannot write
        // in it. Without one, the order decides which language the sample shows; a locale listed
        // twice is merely tried again.
        candidates.push_back(*locale);
    } else {
        candidates.push_back(modelLocaleID());
        for (const std::string& selected : selectedCopyLocales()) {
            candidates.push_back(selected);
        }
        candidates.push_back("ja_JP");
        candidates.push_back("en_US");
    }
    const CopyComposer composer = makeCopyComposer();
    // Only timed formats need the clock minute; the others are sampled at the start of the focus
    // day.
    const Instant instant = format.isTimed() ? previewInstant() : focusStart();
    for (const std::string& candidate : candidates) {
        if (const std::optional<std::string> line =
                composer.line(format, instant, calendar().zone(), candidate)) {
            return utf8(*line);
        }
    }
    return {};
}

QVariantList CopyTexts::focusCopyRows() const {
    QVariantList items;
    for (const CopyRowContent& row : copyRows(focusDate())) {
        items.push_back(QVariantMap{{"id", utf8(row.id)}, {"text", row.text}});
    }
    return items;
}

QVariantList CopyTexts::copyLanguageItems() const {
    const std::vector<CopyLocaleList::Entry> entries = copyLanguageEntries();
    // The ids are collected before any name is made, because languageName has to see the whole
    // list to tell shared languages apart.
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : entries) {
        listed.push_back(entry.id);
    }
    QVariantList items;
    for (const CopyLocaleList::Entry& entry : entries) {
        items.push_back(QVariantMap{{"id", utf8(entry.id)},
                                    {"isOn", entry.isOn},
                                    {"name", languageName(entry.id, listed)}});
    }
    return items;
}

QString CopyTexts::copyTextOfDays(const QStringList& days) const {
    std::vector<DayKey> keys;
    for (const QString& day : days) {
        // Texts that are not day keys are skipped; the rest keep their order, and repeats stay in.
        if (const std::optional<DayKey> key = dayOfKeyText(day)) {
            keys.push_back(*key);
        }
    }
    return copyText(keys);
}

QString CopyTexts::copyTextOfRange(const QString& from, const QString& through) const {
    const std::optional<DayKey> lower = dayOfKeyText(from);
    const std::optional<DayKey> upper = dayOfKeyText(through);
    if (!lower || !upper) {
        return {};
    }
    // The ends may come in either order: the 10th through the 3rd is copied as the 3rd through the
    // 10th.
    return copyText(std::min(*lower, *upper), std::max(*lower, *upper));
}

QString CopyTexts::previewLine(const QString& formatID, const QString& locale) const {
    const std::optional<CopyFormat> format = copyFormats_.format(formatID.toStdString());
    if (!format) {
        return {};
    }
    // An empty locale becomes no locale, which starts the search through the candidates.
    return previewLine(*format,
                       locale.isEmpty() ? std::nullopt : std::optional(locale.toStdString()));
}

void CopyTexts::copyOccurrence(const QString& occurrenceID) const {
    if (const std::optional<Occurrence> occurrence =
            events_->occurrence(occurrenceID.toStdString())) {
        copyToPasteboard(sources_.occurrenceText(*occurrence));
    }
}

void CopyTexts::copyToPasteboard(const QString& text) const {
    Pasteboard::writeText(text);
}

QString CopyTexts::pasteboardText() const {
    return Pasteboard::readText();
}

}  // namespace daybrook
