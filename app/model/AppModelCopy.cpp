/*
 * Turns dates into the texts offered for copying, in the selected formats and languages, and
 * builds the rows, names and previews that views show for them. Each request makes a new composer
 * from the current calendar and today, so a change of either shows in the next text. The calls
 * taking day keys or identifiers as strings turn them into dates, formats and locales first, then
 * hand over to the typed calls. Input that cannot be read gives a shorter or empty result, not an
 * error.
 */
#include "model/AppModel.h"

#include <map>
#include <memory>

#include <QFile>
#include <QTranslator>

#include "days/ZoneMoment.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Both the lookup key in the translations and the English wording used when a lookup finds
// nothing, so changing it here alone breaks the match with the translation files.
const char* const kDayOfYearKey = "Day %lld of the year";
const char* const kDayOfYearContext = "AppModel";
const Instant kPreviewGapOffset = 12 * kMillisecondsPerHour;

// The day-of-the-year translations shipped in the resources, one per language, loaded once.
const std::map<std::string, std::shared_ptr<const QTranslator>>& phraseTranslations() {
    // Filled on the first call and kept for the rest of the run. A language whose file does not
    // load is left out, so callers have to look it up with find and handle its absence.
    static const auto translations = [] {
        std::map<std::string, std::shared_ptr<const QTranslator>> loaded;
        for (const char* language : {"en", "ja"}) {
            auto translator = std::make_shared<QTranslator>();
            if (translator->load(QStringLiteral(":/i18n/daybrook_%1.qm").arg(language))) {
                loaded.emplace(language, std::move(translator));
            }
        }
        return loaded;
    }();
    return translations;
}

// The placeholder is replaced as plain text, since QString's own arg does not recognise %lld. Day
// 45 in English becomes "Day 45 of the year". The phrase is taken by value because it is edited in
// place.
std::string replacedNumber(QString phrase, int dayNumber) {
    phrase.replace(QStringLiteral("%lld"), QString::number(dayNumber));
    return phrase.toStdString();
}

}  // namespace

// Works on the language alone, so en_US and en_GB share one phrase. A locale without a language
// code, or with a language that has neither a loaded translation nor the English wording, gives
// nothing. It reads no model state, and the composer receives it as a callback.
std::optional<std::string> AppModel::dayOfYearText(int dayNumber, const std::string& locale) {
    const std::optional<std::string> code = languageCode(locale);
    if (!code) {
        return std::nullopt;
    }
    const auto& translations = phraseTranslations();
    if (const auto found = translations.find(*code); found != translations.end()) {
        // An empty result means the file loaded but has no entry for this context and key; the
        // English wording then takes its place, in Japanese too.
        QString phrase = found->second->translate(kDayOfYearContext, kDayOfYearKey);
        if (phrase.isEmpty()) {
            phrase = QString::fromLatin1(kDayOfYearKey);
        }
        return replacedNumber(phrase, dayNumber);
    }
    // Reached when the English file did not load. The key is already English, so this language
    // needs no file.
    if (*code == "en") {
        return replacedNumber(QString::fromLatin1(kDayOfYearKey), dayNumber);
    }
    return std::nullopt;
}

CopyComposer AppModel::makeCopyComposer() const {
    return CopyComposer(calendar(), today(), &AppModel::dayOfYearText);
}

std::string AppModel::copyLocale(const std::string& id) const {
    // Locales are passed on as identifiers, so the model locale and a language named by the
    // same identifier are one and the same.
    return id == texts_->modelLocaleID() ? texts_->modelLocaleID() : id;
}

// Keeps the order in which the list gives the selected locales.
std::vector<std::string> AppModel::selectedCopyLocales() const {
    std::vector<std::string> locales;
    for (const std::string& id : copyLocales_.selected(texts_->modelLocaleID())) {
        locales.push_back(copyLocale(id));
    }
    return locales;
}

std::vector<CopyLocaleList::Entry> AppModel::copyLanguageEntries() const {
    return copyLocales_.listed(texts_->modelLocaleID());
}

// Gives the short language name when the language is unique among the listed locales, and the full
// locale name when it is shared. With en_US, en_GB and ja_JP listed, the two English ones get full
// names and ja_JP only its language. The list normally contains the id itself, so a count of one
// means unique.
QString AppModel::languageName(const std::string& id, const std::vector<std::string>& among) const {
    const std::string display = texts_->modelLocaleID();
    const std::optional<std::string> code = languageCode(id);
    std::size_t sharing = 0;
    for (const std::string& other : among) {
        if (languageCode(other) == code) {
            ++sharing;
        }
    }
    // The identifier itself is the last resort, so a locale unknown to the formats still has a
    // visible name.
    const QString fullName = texts_->formats().localeName(id, display).value_or(utf8(id));
    if (sharing > 1 || !code) {
        return fullName;
    }
    return texts_->formats().languageName(*code, display).value_or(fullName);
}

// Names are made unique against all listed languages, not just the selected ones, so a language
// reads the same here as in copyLanguageItems.
QString AppModel::copyLanguagesSummary() const {
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : copyLanguageEntries()) {
        listed.push_back(entry.id);
    }
    std::vector<QString> names;
    for (const std::string& id : copyLocales_.selected(texts_->modelLocaleID())) {
        names.push_back(languageName(id, listed));
    }
    if (names.size() == 1) {
        return names.front();
    }
    return texts_->formats().conjunction(names, texts_->modelLocaleID());
}

// A format that yields no text for this date is left out, so there can be fewer rows than formats.
// Rows are matched by id, not by position.
std::vector<CopyRowContent> AppModel::copyRows(Instant date) const {
    const CopyComposer composer = makeCopyComposer();
    const std::vector<std::string> locales = selectedCopyLocales();
    std::vector<CopyRowContent> rows;
    for (const CopyFormat& format : copyFormats_.dateFormats()) {
        if (const std::optional<std::string> text = composer.text(format, date, locales)) {
            rows.push_back({format.id(), utf8(*text)});
        }
    }
    return rows;
}

// The first format in the list's order that yields text wins. If none does, the short dates are
// used, one per line, so three dates make three lines.
QString AppModel::copyText(const std::vector<Instant>& dates) const {
    const CopyComposer composer = makeCopyComposer();
    const std::vector<std::string> locales = selectedCopyLocales();
    for (const CopyFormat& format : copyFormats_.dateFormats()) {
        const std::string text = composer.text(format, dates, locales);
        if (!text.empty()) {
            return utf8(text);
        }
    }
    QStringList lines;
    for (const Instant date : dates) {
        lines.push_back(texts_->shortDateText(date));
    }
    return lines.join(QLatin1Char('\n'));
}

// Passes the two ends on as given; copyTextOfRange puts them in order beforehand.
QString AppModel::copyText(Instant lower, Instant upper) const {
    return utf8(makeCopyComposer().text(CopyComposer::Range{lower, upper}, selectedCopyLocales()));
}

// The focus day at the chosen minute. A clock change can skip that minute, leaving no instant to
// show; the preview then uses the moment twelve elapsed hours after the focus date.
Instant AppModel::previewInstant() const {
    return ZoneMoment::resolve(DayKey(navigation_->focusDate(), calendar()), focusMinute_,
                               calendar().zone())
        .firstInstant()
        .value_or(navigation_->focusDate() + kPreviewGapOffset);
}

// Tries the candidate locales in turn and returns the first line the composer can make. A locale
// asked for by name is the only candidate, so its preview stays empty rather than appearing in
// another language.
QString AppModel::previewLine(const CopyFormat& format,
                              const std::optional<std::string>& locale) const {
    std::vector<std::string> candidates;
    if (locale) {
        candidates.push_back(*locale);
    } else {
        // The model locale may come up again among the selected ones. The search stops at the
        // first line found, so repeats need no removal.
        candidates.push_back(texts_->modelLocaleID());
        for (const std::string& selected : selectedCopyLocales()) {
            candidates.push_back(selected);
        }
        candidates.push_back("ja_JP");
        candidates.push_back("en_US");
    }
    const CopyComposer composer = makeCopyComposer();
    // Only timed formats need the chosen minute; the others take the focus date as it is.
    const Instant instant = format.isTimed() ? previewInstant() : navigation_->focusDate();
    for (const std::string& candidate : candidates) {
        if (const std::optional<std::string> line =
                composer.line(format, instant, calendar().zone(), candidate)) {
            return utf8(*line);
        }
    }
    return {};
}

QVariantList AppModel::focusCopyRows() const {
    QVariantList items;
    for (const CopyRowContent& row : copyRows(navigation_->focusDate())) {
        items.push_back(QVariantMap{{"id", utf8(row.id)}, {"text", row.text}});
    }
    return items;
}

QVariantList AppModel::copyLanguageItems() const {
    const std::vector<CopyLocaleList::Entry> entries = copyLanguageEntries();
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : entries) {
        listed.push_back(entry.id);
    }
    // The ids are collected in full before this point because languageName has to see every entry
    // to tell which languages are shared.
    QVariantList items;
    for (const CopyLocaleList::Entry& entry : entries) {
        items.push_back(QVariantMap{{"id", utf8(entry.id)},
                                    {"isOn", entry.isOn},
                                    {"name", languageName(entry.id, listed)}});
    }
    return items;
}

// Keys that cannot be read are skipped and the rest keep their order.
QString AppModel::copyTextOfDays(const QStringList& days) const {
    std::vector<Instant> dates;
    for (const QString& day : days) {
        if (const std::optional<Instant> date = dateOfKey(day)) {
            dates.push_back(*date);
        }
    }
    return copyText(dates);
}

// The ends may come in either order. A single unreadable end gives an empty text, as half a range
// has no meaning.
QString AppModel::copyTextOfRange(const QString& from, const QString& through) const {
    const std::optional<Instant> lower = dateOfKey(from);
    const std::optional<Instant> upper = dateOfKey(through);
    if (!lower || !upper) {
        return {};
    }
    return copyText(std::min(*lower, *upper), std::max(*lower, *upper));
}

// An empty locale stands for none given and starts the search through the candidates; an unknown
// format id gives an empty line.
QString AppModel::previewLine(const QString& formatID, const QString& locale) const {
    const std::optional<CopyFormat> format = copyFormats_.format(formatID.toStdString());
    if (!format) {
        return {};
    }
    return previewLine(*format,
                       locale.isEmpty() ? std::nullopt : std::optional(locale.toStdString()));
}

void AppModel::copyToPasteboard(const QString& text) const {
    Pasteboard::writeText(text);
}

QString AppModel::pasteboardText() const {
    return Pasteboard::readText();
}

}  // namespace daybrook
