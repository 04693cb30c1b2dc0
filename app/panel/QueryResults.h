#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QQuickTextDocument>
#include <QStringList>

#include "text/DateQuery.h"

class QTextDocument;

namespace daybrook {

class AppModel;

// The texts of one row of the candidate list, as the row shows them.
struct CandidateRow {
    QString reading;
    QString dateText;
    QString relativeText;
    QString note;  // empty: the row shows no third text
    QString dayKey;
    bool isFirst = false;  // Return in the field goes to this row; it is tinted
    bool operator==(const CandidateRow&) const = default;
};

std::vector<CandidateRow> candidateRows(const AppModel& model,
                                        const std::vector<DateCandidate>& candidates);

// The readings of the typed text the panel shows, one row per candidate, kept up to date
// with the panel, today, the focus day and the calendar.
class CandidateListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ReadingRole = Qt::UserRole + 1,
        DateTextRole,
        RelativeTextRole,
        NoteRole,
        DayKeyRole,
        IsFirstRole
    };

    explicit CandidateListModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Goes to the reading of the row.
    Q_INVOKABLE void accept(int row);

Q_SIGNALS:
    void modelChanged();
    void countChanged();

private:
    void refresh();

    QPointer<AppModel> model_;
    std::vector<DateCandidate> candidates_;
    std::vector<CandidateRow> rows_;
};

// The texts of one row of the verification view: the mention as written, the name of its
// mark, the lines explaining its verdict and its date written with its true weekday.
struct MentionRow {
    QString text;
    QString mark;
    QStringList lines;
    QString correctedText;  // empty: the row has no copy button
    QString dayKey;         // empty: the row selects nothing
    bool operator==(const MentionRow&) const = default;
};

std::vector<MentionRow> mentionRows(const AppModel& model, const Verification& verification);
// The years assumed for dates written without one, as the locale's and-list ("2026 and
// 2027"); nothing when every date carries its year.
std::optional<QString> inferredYearsText(const AppModel& model, const Verification& verification);
// The colour of a mention's highlight, before its opacity, in the light or the dark look.
QColor highlightColor(const VerifiedMention::Verdict& verdict, bool dark = false);
// Fills the document with the checked text as plain text, each mention over a background by
// verdict at 0.22 opacity and in semibold; a mention overlapping one already coloured stays
// plain. Ranges count UTF-16 units of the text and are clamped to it.
void writeHighlightedText(QTextDocument& document, const Verification& verification,
                          bool dark = false);

// The rows of the verification view, each made when the view first reads it: a message may
// name a thousand dates, of which the panel shows a handful at a time.
class MentionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by VerificationResults")

public:
    enum Role { TextRole = Qt::UserRole + 1, MarkRole, LinesRole, CorrectedTextRole, DayKeyRole };

    using QAbstractListModel::QAbstractListModel;

    // Other mentions reset the rows; the same ones (on another day, in another calendar or
    // format) have their rows made again.
    void setMentions(const AppModel* model, std::vector<VerifiedMention> mentions);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const MentionRow& row(int index) const;

    QPointer<const AppModel> model_;
    std::vector<VerifiedMention> mentions_;
    mutable std::vector<std::optional<MentionRow>> rows_;
    mutable QStringList weekdayNames_;
};

// What the verification view shows of the panel's checked message, kept up to date with the
// panel, today, the calendar, the flags and the copy formats.
class VerificationResults : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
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

    QObject* model() const;
    void setModel(QObject* model);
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
    void modelChanged();
    void documentChanged();
    void darkChanged();
    void changed();

private:
    void refresh();
    void refreshDocument();

    QPointer<AppModel> model_;
    QPointer<QQuickTextDocument> document_;
    Verification verification_;
    MentionListModel rows_;
    QString yearsNote_;
    bool dark_ = false;
};

}  // namespace daybrook
