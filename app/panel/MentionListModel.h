#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

#include "text/DateQuery.h"

namespace daybrook {

class DayContext;
class DayTexts;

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

std::vector<MentionRow> mentionRows(const DayContext& days, const DayTexts& texts,
                                    const Verification& verification);
// The years assumed for dates written without one, as the locale's and-list ("2026 and
// 2027"); nothing when every date carries its year.
std::optional<QString> inferredYearsText(const DayContext& days, const DayTexts& texts,
                                         const Verification& verification);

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
    // format) have their rows made again. Without both parts the rows show nothing.
    void setMentions(const DayContext* days, const DayTexts* texts,
                     std::vector<VerifiedMention> mentions);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const MentionRow& row(int index) const;

    QPointer<const DayContext> days_;
    QPointer<const DayTexts> texts_;
    std::vector<VerifiedMention> mentions_;
    mutable std::vector<std::optional<MentionRow>> rows_;
    mutable QStringList weekdayNames_;
};

}  // namespace daybrook
