#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "days/DayKey.h"

namespace daybrook {

class AppModel;
Q_MOC_INCLUDE("model/AppModel.h")
class DayTextFormats;

// What one day's row of the scrolling lists shows: the date column with its marks, the
// holiday and day-off names, and the day's events. Of the scheduling panel's marks only a
// candidate shows here.
struct ListDayRowContent {
    // {key, number, weekday, isToday, isFocused, isOff, isCandidate, isFlagged, label
    // (empty without one), accessibleName, events: [{id, title, timeText, location, color,
    // accessibleName}]}.
    static QVariantMap make(const AppModel& model, DayTextFormats& formats, const DayKey& day);
    // The month header of a day: its month's wide name and year.
    static QString monthTitle(const AppModel& model, DayTextFormats& formats, const DayKey& day);
};

// The rows of a list of days with a month header over each run of one month; row contents
// are made when first asked for and kept until something they show changes.
class DayRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { keyRole = Qt::UserRole + 1, monthTitleRole, isMonthStartRole, rowRole };

    explicit DayRowsModel(QObject* parent = nullptr);
    ~DayRowsModel() override;

    QObject* model() const;
    void setModel(QObject* model);
    AppModel* appModel() const;
    int count() const { return static_cast<int>(days_.size()); }
    const std::vector<DayKey>& days() const { return days_; }
    Q_INVOKABLE int indexOf(const QString& dayKey) const;
    int indexOf(const DayKey& day) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void countChanged();

protected:
    // Replaces the days (and the month titles) with a reset.
    void setDays(std::vector<DayKey> days);
    // The rows' contents are stale: they are made again as they are read.
    void refreshRows();
    virtual void connectModel() {}
    virtual std::vector<DayKey> makeDays() const = 0;

private:
    QString monthTitle(const DayKey& day) const;

    QPointer<AppModel> model_;
    std::unique_ptr<DayTextFormats> formats_;
    std::vector<DayKey> days_;
    // Month titles by year * 12 + month, made as their rows are first read: a list of many
    // years' flags shows only a screen of them.
    mutable std::map<int64_t, QString> monthTitles_;
    mutable std::vector<std::optional<QVariantMap>> rows_;
};

// The list mode: a window of 181 days from 30 days before a centre day, moved only when a
// reveal asks for it or the focus leaves its 8th to 175th day, so that clicking a row does
// not move the list under the pointer. It notes which month start last passed the top edge
// while the user scrolls and counts a feedback tick at each change.
// The base is named in full: Qt 6.4's type registration finds a base class only by its full
// name, and the views would not see the count and model of the rows.
class DayListModel : public daybrook::DayRowsModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString center READ centerKey NOTIFY centerChanged)
    Q_PROPERTY(QString passedMonth READ passedMonthKey NOTIFY passedMonthChanged)
    Q_PROPERTY(bool isUserScrolling READ isUserScrolling WRITE setUserScrolling NOTIFY
                   isUserScrollingChanged)
    // Feedback ticks asked for; no desktop gives haptics, so the count stands in.
    Q_PROPERTY(int feedbackCount READ feedbackCount NOTIFY feedbackCountChanged)

public:
    static constexpr int kDaysBefore = 30;
    static constexpr int kWindowDays = 181;
    static constexpr int kEdgeDays = 7;
    static constexpr double kPassTolerance = 1;

    explicit DayListModel(QObject* parent = nullptr);

    static DayKey firstDay(const DayKey& center) { return center.adding(-kDaysBefore); }
    // True when the day lies from the 8th to the 175th day of the window: the list stays.
    static bool keepsWindow(const DayKey& first, const DayKey& day);
    // Among the month starts at or above the top edge (within the tolerance), the lowest.
    static std::optional<DayKey> passedMonth(const std::map<DayKey, double>& monthOffsets,
                                             double scrollY);

    QString centerKey() const;
    const std::optional<DayKey>& center() const { return center_; }
    QString passedMonthKey() const;
    bool isUserScrolling() const { return isUserScrolling_; }
    void setUserScrolling(bool scrolling);
    int feedbackCount() const { return feedbackCount_; }
    const std::map<DayKey, double>& monthOffsets() const { return monthOffsets_; }

    // The list came on screen: centred on the focus and scrolled to it.
    Q_INVOKABLE void appear();
    // The top of a month's first row in the list's content; a negative index forgets it.
    Q_INVOKABLE void reportMonthStart(const QString& dayKey, double top);
    Q_INVOKABLE void forgetMonthStart(const QString& dayKey);
    // The list's content offset, each time it changes.
    Q_INVOKABLE void setScrollY(double y);

Q_SIGNALS:
    void centerChanged();
    void passedMonthChanged();
    void isUserScrollingChanged();
    void feedbackCountChanged();
    // Put the row at the top of the list, after the current update.
    void scrollRequested(int index);

protected:
    void connectModel() override;
    std::vector<DayKey> makeDays() const override;

private:
    DayKey focusKey() const;
    void recenter(const DayKey& day);
    void focusMoved();
    void setPassedMonth(std::optional<DayKey> month);

    std::optional<DayKey> center_;
    std::map<DayKey, double> monthOffsets_;
    std::optional<DayKey> passedMonth_;
    bool isUserScrolling_ = false;
    int feedbackCount_ = 0;
};

// Only the flagged days, in order, under their month headers; it opens at the first flagged
// day that is not past.
class FlagListModel : public daybrook::DayRowsModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int firstUpcomingIndex READ firstUpcomingIndex NOTIFY countChanged)

public:
    explicit FlagListModel(QObject* parent = nullptr);

    // Sorted days cut into runs of one month.
    static std::vector<std::vector<DayKey>> monthGroups(const std::vector<DayKey>& sortedDays);
    // The first day on or after today; -1 when every day is past.
    int firstUpcomingIndex() const;

protected:
    void connectModel() override;
    std::vector<DayKey> makeDays() const override;
};

}  // namespace daybrook
