#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>

#include "panel/MentionListModel.h"
#include "text/DateQuery.h"

class QTextDocument;

namespace daybrook {

class CopyTexts;
class DayContext;
class DayTexts;
class Navigation;
class SchedulingPanel;
class Selection;

// The colour of a mention's highlight, before its opacity, in the light or the dark look.
QColor highlightColor(const VerifiedMention::Verdict& verdict, bool dark = false);
// Fills the document with the checked text as plain text, each mention over a background by
// verdict at 0.22 opacity and in semibold; a mention overlapping one already coloured stays
// plain. Ranges count UTF-16 units of the text and are clamped to it.
void writeHighlightedText(QTextDocument& document, const Verification& verification,
                          bool dark = false);

// What the verification view shows of the panel's checked message, kept up to date with the
// panel, today, the calendar, the flags and the copy formats.
class VerificationResults : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    // The view's text edit's document, which is filled with the highlighted message.
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)
    // The highlights follow the look, since a background fit for light text reads poorly on
    // dark.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY changed)
    Q_PROPERTY(int mismatchCount READ mismatchCount NOTIFY changed)
    Q_PROPERTY(QString matchTitle READ matchTitle NOTIFY changed)
    Q_PROPERTY(QString mismatchTitle READ mismatchTitle NOTIFY changed)
    Q_PROPERTY(QString yearsNote READ yearsNote NOTIFY changed)
    Q_PROPERTY(bool hasCorrectedDates READ hasCorrectedDates NOTIFY changed)
    Q_PROPERTY(QString correctedLine READ correctedLine NOTIFY changed)
    Q_PROPERTY(QString correctedCountText READ correctedCountText NOTIFY changed)
    Q_PROPERTY(QString correctedCopyText READ correctedCopyText NOTIFY changed)
    Q_PROPERTY(bool hasResolvedDates READ hasResolvedDates NOTIFY changed)
    Q_PROPERTY(QString flagTitle READ flagTitle NOTIFY changed)
    Q_PROPERTY(bool canFlag READ canFlag NOTIFY changed)

public:
    explicit VerificationResults(QObject* parent = nullptr);

    SchedulingPanel* panel() const { return panel_; }
    void setPanel(SchedulingPanel* panel);
    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    CopyTexts* copyTexts() const { return copyTexts_; }
    void setCopyTexts(CopyTexts* copyTexts);
    Selection* selection() const { return selection_; }
    void setSelection(Selection* selection);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    QQuickTextDocument* document() const { return document_; }
    void setDocument(QQuickTextDocument* document);
    QAbstractListModel* rows() { return &rows_; }
    bool dark() const { return dark_; }
    void setDark(bool dark);

    int matchCount() const { return verification_.matchCount(); }
    int mismatchCount() const { return verification_.mismatchCount(); }
    QString matchTitle() const;
    QString mismatchTitle() const;
    QString yearsNote() const { return yearsNote_; }
    bool hasCorrectedDates() const { return !verification_.correctedDates().empty(); }
    QString correctedLine() const;
    QString correctedCountText() const;
    QString correctedCopyText() const;
    bool hasResolvedDates() const { return !verification_.resolvedDates().empty(); }
    QString flagTitle() const;
    // False once every resolved date is flagged.
    bool canFlag() const;

    Q_INVOKABLE void flagResolvedDates();
    // A tap on a row with a date: the range ends and the day is selected with history and
    // revealed; the input text stays.
    Q_INVOKABLE void selectRow(int row);

Q_SIGNALS:
    void partsChanged();
    void documentChanged();
    void darkChanged();
    void changed();

private:
    void refresh();
    void refreshDocument();
    void partChanged();
    // The parts the dates are read and written in.
    bool readsDates() const;

    QPointer<SchedulingPanel> panel_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<CopyTexts> copyTexts_;
    QPointer<Selection> selection_;
    QPointer<Navigation> navigation_;
    QPointer<QQuickTextDocument> document_;
    Verification verification_;
    MentionListModel rows_;
    QString yearsNote_;
    bool dark_ = false;
};

}  // namespace daybrook
