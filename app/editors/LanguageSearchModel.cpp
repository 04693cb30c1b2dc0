/*
 * Turns ICU's list of locales into search items and offers them to a search page, along with
 * suggestions and the languages already added. The list is made once, when build() is called with
 * a day context set, and kept from then on; suggestions and added languages are worked out on each
 * call. Identifiers in ICU's underscore form tie the parts together: items carry them, suggestions
 * are matched by them, and a pick passes one to the copy texts before the editor closes.
 */
#include "editors/LanguageSearchModel.h"

#include <array>
#include <memory>

#include <QLocale>

#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Written exactly as ICU names these locales, script included where ICU has one, because
// suggestions are matched to items by identifier. Their order here is the order they are suggested
// in.
constexpr std::array<const char*, 10> kFixedSuggestions{
    "en_US", "en_GB", "ja_JP", "zh_Hans_CN", "zh_Hant_TW",
    "ko_KR", "de_DE", "fr_FR", "es_ES",      "pt_BR"};

// Names only what the locale data knows: no identifier codes in place of a missing name.
std::unique_ptr<icu::LocaleDisplayNames> namesIn(const icu::Locale& locale) {
    UDisplayContext contexts[] = {UDISPCTX_NO_SUBSTITUTE};
    return std::unique_ptr<icu::LocaleDisplayNames>(
        icu::LocaleDisplayNames::createInstance(locale, contexts, 1));
}

// Empty when there is no names object or when ICU marks the name as bogus, its sign for a missing
// name under the no-substitute setting. languageItems() relies on this to leave out what it cannot
// title.
QString nameOf(const icu::LocaleDisplayNames* names, const icu::Locale& locale) {
    if (!names) {
        return {};
    }
    icu::UnicodeString name;
    names->localeDisplayName(locale, name);
    return name.isBogus() ? QString() : fromICU(name);
}

// "en_US" passes. "en" has no region, "es_419" has a three-digit one, "en_US_POSIX" has a variant,
// and a name with "@" carries keywords; these are left out.
bool isOffered(const icu::Locale& locale) {
    const std::string_view name = locale.getName();
    return std::string_view(locale.getCountry()).size() == 2 && *locale.getVariant() == '\0' &&
           name.find('@') == std::string_view::npos;
}

}  // namespace

std::vector<SearchItem> languageItems(const std::string& displayLocale) {
    const std::unique_ptr<icu::LocaleDisplayNames> display =
        namesIn(icu::Locale(displayLocale.c_str()));
    const std::unique_ptr<icu::LocaleDisplayNames> english = namesIn(icu::Locale("en_US"));
    int32_t count = 0;
    // The array belongs to ICU and must not be freed.
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    std::vector<SearchItem> items;
    for (int32_t index = 0; index < count; ++index) {
        const icu::Locale& locale = available[index];
        if (!isOffered(locale)) {
            continue;
        }
        const QString title = nameOf(display.get(), locale);
        if (title.isEmpty()) {
            continue;
        }
        // A locale's own name needs a names object in that very locale, so one is created for each
        // offered locale. This makes the loop costly and is a reason to build the list only once.
        const std::unique_ptr<icu::LocaleDisplayNames> own = namesIn(locale);
        const QString ownName = nameOf(own.get(), locale);
        const QString englishName = nameOf(english.get(), locale);
        const QString id = QString::fromLatin1(locale.getName());
        // The second name is dropped when it would repeat the title: shown in "en_US", the item
        // "en_US" has none, while "de_DE" has its German name. The search text still holds all the
        // names and the identifier, folded by searchFolded.
        items.push_back({id, title, ownName == title ? QString() : ownName,
                         searchFolded(QStringList{title, ownName, englishName, id}.join(' '))});
    }
    orderByTitle(items, displayLocale);
    return items;
}

// Puts the identifier together from language, script and region only, so "de-DE-u-co-phonebk"
// gives "de_DE". A script is used only when the tag states it: "zh-CN" gives "zh_CN". "en" gives
// an empty text because it has no region.
QString localeIDOfLanguageTag(const QString& tag) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status)) {
        return {};
    }
    const QString language = QString::fromLatin1(locale.getLanguage());
    const QString region = QString::fromLatin1(locale.getCountry());
    if (language.isEmpty() || region.isEmpty()) {
        return {};
    }
    const QString script = QString::fromLatin1(locale.getScript());
    return script.isEmpty() ? language + '_' + region : language + '_' + script + '_' + region;
}

std::vector<SearchItem> languageSuggestions(const std::vector<SearchItem>& items,
                                            const QStringList& preferredLanguages) {
    // Preferred languages go in first so that they lead the suggestions. The same identifier can
    // be here twice, as "en_US" is when the user prefers "en-US"; itemsWithIDs turns the list into
    // items.
    std::vector<QString> ids;
    for (const QString& tag : preferredLanguages) {
        if (const QString id = localeIDOfLanguageTag(tag); !id.isEmpty()) {
            ids.push_back(id);
        }
    }
    for (const char* id : kFixedSuggestions) {
        ids.push_back(QString::fromLatin1(id));
    }
    return itemsWithIDs(items, ids);
}

// The system's languages are read once, here; a later change reaches the model only through
// setPreferredLanguages().
LanguageSearchModel::LanguageSearchModel(QObject* parent)
    : SearchSource(parent), preferredLanguages_(QLocale::system().uiLanguages()) {}

CopyTexts* LanguageSearchModel::copyTexts() const {
    return copyTexts_;
}

void LanguageSearchModel::setCopyTexts(CopyTexts* copyTexts) {
    if (followPart(this, copyTexts_, copyTexts, &CopyTexts::copyLocalesChanged)) {
        Q_EMIT copyTextsChanged();
        Q_EMIT changed();
    }
}

DayContext* LanguageSearchModel::days() const {
    return days_;
}

void LanguageSearchModel::setDays(DayContext* days) {
    if (followPart(this, days_, days, &DayContext::calendarChanged)) {
        Q_EMIT daysChanged();
        Q_EMIT changed();
    }
}

SchedulingPanel* LanguageSearchModel::panel() const {
    return panel_;
}

void LanguageSearchModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void LanguageSearchModel::setPreferredLanguages(const QStringList& tags) {
    if (preferredLanguages_ == tags) {
        return;
    }
    preferredLanguages_ = tags;
    Q_EMIT changed();
}

// Picks from the built items, so there is nothing to suggest before build() has run.
std::vector<SearchItem> LanguageSearchModel::suggested() const {
    return languageSuggestions(items_, preferredLanguages_);
}

std::set<QString> LanguageSearchModel::added() const {
    std::set<QString> ids;
    if (copyTexts_) {
        for (const CopyLocaleList::Entry& entry : copyTexts_->copyLanguageEntries()) {
            ids.insert(QString::fromStdString(entry.id));
        }
    }
    return ids;
}

// The note appears as soon as the limit is reached, not only beyond it. Without copy texts the set
// is empty and no note is shown.
QString LanguageSearchModel::limitNote() const {
    if (added().size() < CopyLocaleList::limit) {
        return {};
    }
    return tr("You can add up to %1 languages.").arg(CopyLocaleList::limit);
}

// Without a day context there is no locale to name the languages in, so built_ stays false and a
// later call can still build. built_ is set before the signal, so that whoever reacts to it finds
// the list marked as ready.
void LanguageSearchModel::build() {
    if (built_ || !days_) {
        return;
    }
    items_ = languageItems(days_->calendar().localeID());
    built_ = true;
    Q_EMIT changed();
}

// Needs both parts: without a panel nothing is added either, so a language is never added while
// the page stays open.
void LanguageSearchModel::pick(const QString& id) {
    if (!copyTexts_ || !panel_) {
        return;
    }
    copyTexts_->addCopyLocale(id);
    panel_->closeEditor();
}

}  // namespace daybrook
