#pragma once

#include <optional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/Result.h"
#include "text/CopyFormat.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class Places;
class SchedulingPanel;

// A symbol put into the pattern: the new text and where the caret stands after it.
struct SymbolInsertion {
    QString text;
    int caret = 0;

    bool operator==(const SymbolInsertion&) const = default;
};

// A selected range (start, end) that ends within the text is replaced by the symbol and the
// caret follows it; without a selection, or with one past the text's end, the symbol is
// appended and the caret ends the text.
SymbolInsertion insertSymbol(const QString& text, const QString& symbol,
                             std::optional<std::pair<int, int>> selection);

// Whether the pattern editor may save this check of the draft: never an invalid pattern; an
// existing pattern only when the cleaned text differs from the stored one; a new one only
// while the user's patterns are below their limit.
bool canSavePattern(const Result<std::string, PatternProblem>& check, const CopyFormatStore& store,
                    const std::optional<std::string>& formatID);

// The format editor page: the draft pattern, what is wrong with it, its samples in the copy
// languages that are on, and saving or deleting it.
class FormatEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    // For the model locale, the copy language in effect while none is listed.
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    // Only for its signal: the zone texts follow everything the samples read.
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY placesChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // Empty for a new pattern.
    Q_PROPERTY(QString formatID READ formatID WRITE setFormatID NOTIFY formatIDChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY stateChanged)
    // Shown for a pattern too long or without a date symbol; never for an empty field.
    Q_PROPERTY(QString problemText READ problemText NOTIFY stateChanged)
    Q_PROPERTY(QString kindText READ kindText NOTIFY stateChanged)
    // Maps with "id", "name" and "sample", one per copy language that is on.
    Q_PROPERTY(QVariantList samples READ samples NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(bool isExisting READ isExisting NOTIFY formatIDChanged)
    // Maps with "symbol" and "label", in the order of the symbol buttons.
    Q_PROPERTY(QVariantList tokens READ tokens CONSTANT)

public:
    explicit FormatEditorModel(QObject* parent = nullptr);

    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    DayContext* days() const;
    void setDays(DayContext* days);
    Places* places() const;
    void setPlaces(Places* places);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString formatID() const { return formatID_; }
    void setFormatID(const QString& id);
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool isValid() const;
    QString problemText() const;
    QString kindText() const;
    QVariantList samples() const;
    bool canSave() const;
    bool isExisting() const { return !formatID_.isEmpty(); }
    QVariantList tokens() const;

    // The stored pattern of one of the user's formats, else an empty field; true when the
    // field should take the keyboard focus (a new pattern).
    Q_INVOKABLE bool loadDraft();
    // Inserts the symbol at the selection (start, end), or appends it when start is negative;
    // gives the caret's new position.
    Q_INVOKABLE int insert(const QString& symbol, int selectionStart, int selectionEnd);
    // Stores the pattern and closes the page; false (the page stays) when it may not be saved
    // or the store refused it.
    Q_INVOKABLE bool save();
    // Deletes the pattern and closes the page.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void copyTextsChanged();
    void daysChanged();
    void placesChanged();
    void panelChanged();
    void formatIDChanged();
    void draftChanged();
    void stateChanged();

private:
    Result<std::string, PatternProblem> check() const;
    std::optional<std::string> identifier() const;

    QPointer<CopyTexts> copyTexts_;
    QPointer<DayContext> days_;
    QPointer<Places> places_;
    QPointer<SchedulingPanel> panel_;
    QString formatID_;
    QString draft_;
};

}  // namespace daybrook
