/*
 * Backs the pattern editor with separately bound parts: the copy texts hold the formats and
 * languages, the days give the locale, the places report changed zone texts, and the panel closes
 * the page. Parts may arrive in any order; each reader checks the ones it needs and gives an empty
 * or false answer until they are there. The answers are derived from the draft on every read, with
 * stateChanged as the common signal to read again. A page sets the format ID, calls loadDraft to
 * fetch the pattern, edits through setDraft or insert, and ends with save or remove.
 */
#include "editors/FormatEditorModel.h"

#include <array>

#include <QCoreApplication>

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/ModelBinding.h"
#include "model/Places.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

// Both pointers refer to string literals, so the table can be constexpr and needs no clean-up.
// Labels stay untranslated here and are looked up on each tokens() call.
struct Token {
    const char* symbol;
    const char* label;
};

// The labels are looked up in the page's translations.
constexpr std::array<Token, 9> kTokens{
    {{"yyyy", QT_TRANSLATE_NOOP("FormatEditorModel", "Year")},
     {"M", QT_TRANSLATE_NOOP("FormatEditorModel", "Month")},
     {"d", QT_TRANSLATE_NOOP("FormatEditorModel", "Day")},
     {"EEE", QT_TRANSLATE_NOOP("FormatEditorModel", "Weekday")},
     {"H", QT_TRANSLATE_NOOP("FormatEditorModel", "Hour")},
     {"mm", QT_TRANSLATE_NOOP("FormatEditorModel", "Minute")},
     {"a", QT_TRANSLATE_NOOP("FormatEditorModel", "AM/PM")},
     {"VVV", QT_TRANSLATE_NOOP("FormatEditorModel", "City")},
     {"O", QT_TRANSLATE_NOOP("FormatEditorModel", "UTC offset")}}};

}  // namespace

// Works on any selection direction: with "M/d", a selection of 3 to 2 becomes 2 to 3, and
// inserting "mm" gives "M/mm" with the caret at 4. A range that reaches past the end is not
// clipped; the symbol is appended instead, with the caret at the end. Positions count UTF-16
// units, as QString does.
SymbolInsertion insertSymbol(const QString& text, const QString& symbol,
                             std::optional<std::pair<int, int>> selection) {
    const int length = static_cast<int>(text.size());
    if (selection) {
        const int start = std::min(selection->first, selection->second);
        const int end = std::max(selection->first, selection->second);
        if (start >= 0 && end <= length) {
            QString replaced = text;
            replaced.replace(start, end - start, symbol);
            return {replaced, start + static_cast<int>(symbol.size())};
        }
    }
    return {text + symbol, length + static_cast<int>(symbol.size())};
}

// Answers whether saving would be both allowed and useful: the pattern must be valid, a new format
// needs room in the store, and a stored one must really have changed. Retyping the stored pattern
// therefore turns saving off again.
bool canSavePattern(const Result<std::string, PatternProblem>& check, const CopyFormatStore& store,
                    const std::optional<std::string>& formatID) {
    if (!check) {
        return false;
    }
    if (!formatID) {
        return store.canAddCustom();
    }
    const std::optional<CopyFormat> stored = store.format(*formatID);
    if (stored && stored->pattern()) {
        return *check != *stored->pattern();
    }
    // Reached when the ID has no stored pattern to compare with, so validity alone decides.
    return true;
}

FormatEditorModel::FormatEditorModel(QObject* parent) : QObject(parent) {}

CopyTexts* FormatEditorModel::copyTexts() const {
    return copyTexts_;
}

// Two signals go out: one for the property itself, one for the values derived from it, such as
// samples() and canSave().
void FormatEditorModel::setCopyTexts(CopyTexts* copyTexts) {
    if (rebindPart(this, copyTexts_, copyTexts)) {
        Q_EMIT copyTextsChanged();
        Q_EMIT stateChanged();
    }
}

DayContext* FormatEditorModel::days() const {
    return days_;
}

// The calendar's locale decides which sample rows appear, so a new context refreshes the derived
// values too.
void FormatEditorModel::setDays(DayContext* days) {
    if (rebindPart(this, days_, days)) {
        Q_EMIT daysChanged();
        Q_EMIT stateChanged();
    }
}

Places* FormatEditorModel::places() const {
    return places_;
}

void FormatEditorModel::setPlaces(Places* places) {
    // Besides binding the part, this ties its zone texts to stateChanged; samples() does not read
    // the places itself, but its preview lines can contain zone names.
    if (followPart(this, &FormatEditorModel::stateChanged, places_, places,
                   &Places::zoneTextsChanged)) {
        Q_EMIT placesChanged();
        Q_EMIT stateChanged();
    }
}

SchedulingPanel* FormatEditorModel::panel() const {
    return panel_;
}

// No stateChanged here, since none of the derived values read the panel; save() and remove() test
// for it when they run.
void FormatEditorModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

// The draft keeps its old text until loadDraft is called, so in between canSave() compares that
// text with the new ID's pattern.
void FormatEditorModel::setFormatID(const QString& id) {
    if (formatID_ == id) {
        return;
    }
    formatID_ = id;
    Q_EMIT formatIDChanged();
    Q_EMIT stateChanged();
}

void FormatEditorModel::setDraft(const QString& draft) {
    if (draft_ == draft) {
        return;
    }
    draft_ = draft;
    Q_EMIT draftChanged();
    Q_EMIT stateChanged();
}

std::optional<std::string> FormatEditorModel::identifier() const {
    return formatID_.isEmpty() ? std::nullopt : std::optional(formatID_.toStdString());
}

// Validates afresh on each call and keeps no result, so the answers cannot lag behind the draft.
Result<std::string, PatternProblem> FormatEditorModel::check() const {
    return CopyFormat::validate(draft_.toStdString());
}

bool FormatEditorModel::isValid() const {
    return check().ok();
}

QString FormatEditorModel::problemText() const {
    const Result<std::string, PatternProblem> result = check();
    if (result) {
        return {};
    }
    switch (result.error()) {
        // Nothing typed yet is no mistake to report, so the text is empty although isValid() is
        // false.
        case PatternProblem::empty:
            return {};
        case PatternProblem::noDateSymbol:
            return tr("Add a date symbol such as yyyy, M, d, or EEE.");
        case PatternProblem::tooLong:
            return tr("The pattern is too long.");
    }
    return {};
}

QString FormatEditorModel::kindText() const {
    const Result<std::string, PatternProblem> result = check();
    if (!result) {
        return {};
    }
    // Validation comes first so that the format is built only from an accepted pattern; an invalid
    // draft has no kind.
    return CopyFormat("draft", *result).isTimed() ? tr("Format with time") : tr("Date format");
}

QVariantList FormatEditorModel::samples() const {
    const Result<std::string, PatternProblem> result = check();
    if (!copyTexts_ || !days_ || !result) {
        return {};
    }
    const CopyFormat draft("draft", *result);
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : copyTexts_->copyLanguageEntries()) {
        listed.push_back(entry.id);
    }
    QVariantList rows;
    // The calendar's locale goes into the selection of languages, and each selected one gets a row
    // with the draft written out in it.
    for (const std::string& id : copyTexts_->copyLocales().selected(days_->calendar().localeID())) {
        rows.push_back(
            QVariantMap{{"id", QString::fromStdString(id)},
                        {"name", copyTexts_->languageName(id, listed)},
                        {"sample", copyTexts_->previewLine(draft, copyTexts_->copyLocale(id))}});
    }
    return rows;
}

bool FormatEditorModel::canSave() const {
    return copyTexts_ && canSavePattern(check(), copyTexts_->copyFormats(), identifier());
}

QVariantList FormatEditorModel::tokens() const {
    QVariantList tokens;
    for (const Token& token : kTokens) {
        tokens.push_back(
            QVariantMap{{"symbol", QString::fromLatin1(token.symbol)},
                        {"label", QCoreApplication::translate("FormatEditorModel", token.label)}});
    }
    return tokens;
}

// Overwrites whatever is in the draft, with an empty text if the format is new, unknown or has no
// pattern. The result tells only whether the format is new.
bool FormatEditorModel::loadDraft() {
    QString loaded;
    if (copyTexts_ && !formatID_.isEmpty()) {
        const std::optional<CopyFormat> format =
            copyTexts_->copyFormats().format(formatID_.toStdString());
        if (format && format->pattern()) {
            loaded = QString::fromStdString(*format->pattern());
        }
    }
    setDraft(loaded);
    return formatID_.isEmpty();
}

int FormatEditorModel::insert(const QString& symbol, int selectionStart, int selectionEnd) {
    std::optional<std::pair<int, int>> selection;
    // Only the start marks a missing selection; a negative end with a valid start is caught by
    // insertSymbol, which then appends.
    if (selectionStart >= 0) {
        selection = std::pair(selectionStart, selectionEnd);
    }
    const SymbolInsertion inserted = insertSymbol(draft_, symbol, selection);
    setDraft(inserted.text);
    return inserted.caret;
}

bool FormatEditorModel::save() {
    // canSave() covers the copy texts but not the panel, so the panel is tested here before
    // anything is stored; otherwise a format could be saved and the page not closed.
    if (!canSave() || !panel_) {
        return false;
    }
    // The raw draft is handed over, and an empty identifier tells the store to add rather than
    // replace.
    if (!copyTexts_->saveCopyFormat(identifier(), draft_)) {
        return false;
    }
    panel_->closeEditor();
    return true;
}

void FormatEditorModel::remove() {
    // Everything is checked before the removal, so the format is not removed without a panel to
    // close the page.
    if (!copyTexts_ || !panel_ || formatID_.isEmpty()) {
        return;
    }
    copyTexts_->removeCopyFormat(formatID_);
    panel_->closeEditor();
}

}  // namespace daybrook
