/*
 * Backs the page that writes a date pattern for copying, either a new one or the one named by the
 * format ID. The draft text is the centre: validity, problem text, kind, samples and the right to
 * save are worked out from it on each read, and stateChanged tells the page to read them again.
 * Setting the ID does not fetch its pattern, so loadDraft has to follow. Stores, locales and the
 * panel are all reached through one bound model, and saving or removing closes the editor.
 */
#include "editors/FormatEditor.h"

#include <array>

#include <QCoreApplication>

#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

// The symbol goes into the pattern as it stands; the label is a key that is translated when
// tokens() runs, so its context must match the one marked in the table.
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

// Replaces the selected range, or appends when there is none or it lies outside the text, and
// returns the caret just after the symbol. In "yyyy-M", selecting 5 to 6 and inserting "EEE" gives
// "yyyy-EEE" with the caret at 8; 6 to 5 gives the same. An empty range, such as 4 to 4, inserts
// at that place.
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

// An invalid pattern is refused first. A new format then depends on whether the store takes
// another custom one, and an existing one must differ from its stored pattern. An ID that the
// store does not know, or one without a pattern, passes with any valid pattern.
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
        // Compares the string that validation returned, which is not necessarily the raw draft.
        return *check != *stored->pattern();
    }
    return true;
}

FormatEditorModel::FormatEditorModel(QObject* parent) : QObject(parent) {}

QObject* FormatEditorModel::model() const {
    return model_;
}

void FormatEditorModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // Samples may show zone texts such as a city, so a change in those has to refresh the page
        // although the draft stays the same.
        connect(model_->places(), &Places::zoneTextsChanged, this,
                &FormatEditorModel::stateChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT stateChanged();
}

void FormatEditorModel::setFormatID(const QString& id) {
    if (formatID_ == id) {
        return;
    }
    formatID_ = id;
    Q_EMIT modelChanged();
    Q_EMIT stateChanged();
}

// An equal draft emits nothing, so a field that writes its own text back does not start another
// round of signals.
void FormatEditorModel::setDraft(const QString& draft) {
    if (draft_ == draft) {
        return;
    }
    draft_ = draft;
    Q_EMIT draftChanged();
    Q_EMIT stateChanged();
}

// An empty ID stands for a format that is not stored yet.
std::optional<std::string> FormatEditorModel::identifier() const {
    return formatID_.isEmpty() ? std::nullopt : std::optional(formatID_.toStdString());
}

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
        // An empty field is invalid but gets no message; saving is still refused through
        // canSave().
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
    // The ID here only fills the constructor; the object is dropped after the question.
    return CopyFormat("draft", *result).isTimed() ? tr("Format with time") : tr("Date format");
}

QVariantList FormatEditorModel::samples() const {
    const Result<std::string, PatternProblem> result = check();
    if (!model_ || !result) {
        return {};
    }
    const CopyFormat draft("draft", *result);
    // The names are looked up against the full list of copy languages, while rows are made only
    // for the selected locales.
    std::vector<std::string> listed;
    for (const CopyLocaleList::Entry& entry : model_->copyTexts()->copyLanguageEntries()) {
        listed.push_back(entry.id);
    }
    QVariantList rows;
    for (const std::string& id :
         model_->copyTexts()->copyLocales().selected(model_->texts()->modelLocaleID())) {
        rows.push_back(QVariantMap{{"id", QString::fromStdString(id)},
                                   {"name", model_->copyTexts()->languageName(id, listed)},
                                   {"sample", model_->copyTexts()->previewLine(
                                                  draft, model_->copyTexts()->copyLocale(id))}});
    }
    return rows;
}

bool FormatEditorModel::canSave() const {
    return model_ && canSavePattern(check(), model_->copyTexts()->copyFormats(), identifier());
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

// Returns true for a new format, judged by the ID alone: an ID without a stored pattern gives an
// empty draft and false.
bool FormatEditorModel::loadDraft() {
    QString loaded;
    if (model_ && !formatID_.isEmpty()) {
        const std::optional<CopyFormat> format =
            model_->copyTexts()->copyFormats().format(formatID_.toStdString());
        if (format && format->pattern()) {
            loaded = QString::fromStdString(*format->pattern());
        }
    }
    setDraft(loaded);
    return formatID_.isEmpty();
}

// A negative start means no selection. The caret is returned because the draft changes here first,
// and the caller places the caret in the new text.
int FormatEditorModel::insert(const QString& symbol, int selectionStart, int selectionEnd) {
    std::optional<std::pair<int, int>> selection;
    if (selectionStart >= 0) {
        selection = std::pair(selectionStart, selectionEnd);
    }
    const SymbolInsertion inserted = insertSymbol(draft_, symbol, selection);
    setDraft(inserted.text);
    return inserted.caret;
}

bool FormatEditorModel::save() {
    // Also proves that the model is set, which the lines below rely on.
    if (!canSave()) {
        return false;
    }
    // When the store refuses, the editor stays open with the draft intact.
    if (!model_->copyTexts()->saveCopyFormat(identifier(), draft_)) {
        return false;
    }
    model_->panel()->closeEditor();
    return true;
}

// A new format has nothing stored to remove, so the editor is left open.
void FormatEditorModel::remove() {
    if (!model_ || formatID_.isEmpty()) {
        return;
    }
    model_->copyTexts()->removeCopyFormat(formatID_);
    model_->panel()->closeEditor();
}

}  // namespace daybrook
