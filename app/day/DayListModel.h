#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "day/DayRowsModel.h"
#include "days/DayKey.h"

namespace daybrook {

// The list mode: a window of 181 days from 30 days before a centre day, moved only when a
// reveal asks for it or the focus leaves its 8th to 175th day, so that clicking a row does
// not move the list under the pointer. It notes which month start last passed the top edge
// while the user scrolls and counts a feedback tick at each change.
// The base is named in full: Qt 6.4's type registration finds a base class only by its full
// name, and the views would not see the count and parts of the rows.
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
    void connectNavigation(Navigation& navigation) override;
    std::vector<DayKey> makeDays() const override;

private:
    DayKey focusKey() const;
    void recenter(const DayKey& day);
    void focusMoved();
    void reveal();
    void setPassedMonth(std::optional<DayKey> month);

    std::optional<DayKey> center_;
    std::map<DayKey, double> monthOffsets_;
    std::optional<DayKey> passedMonth_;
    bool isUserScrolling_ = false;
    int feedbackCount_ = 0;
};

}  // namespace daybrook
