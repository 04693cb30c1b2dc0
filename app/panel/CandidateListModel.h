#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "text/DateQuery.h"

namespace daybrook {

class DayContext;
class DayTexts;
class Navigation;
class SchedulingPanel;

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

std::vector<CandidateRow> candidateRows(const DayContext& days, const DayTexts& texts,
                                        const std::vector<DateCandidate>& candidates);

// The readings of the typed text the panel shows, one row per candidate, kept up to date
// with the panel, today, the focus day and the calendar.
class CandidateListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    // Only followed: the readings count from the focused day.
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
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

    SchedulingPanel* panel() const { return panel_; }
    void setPanel(SchedulingPanel* panel);
    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Goes to the reading of the row.
    Q_INVOKABLE void accept(int row);

Q_SIGNALS:
    void partsChanged();
    void countChanged();

private:
    void refresh();
    void partChanged();

    QPointer<SchedulingPanel> panel_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    std::vector<DateCandidate> candidates_;
    std::vector<CandidateRow> rows_;
};

}  // namespace daybrook
