#pragma once

#include <array>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

class DayContext;

// One weekday as the weekday header names it, in the language of the model calendar.
struct WeekdayName {
    int weekday = 1;  // 1 = Sunday … 7 = Saturday
    QString shortName;
    QString fullName;
    bool operator==(const WeekdayName&) const = default;
};

// The weekdays in the order of the week: the standalone short and full names of the
// locale, starting with the calendar's first weekday.
std::vector<WeekdayName> weekdayNames(const std::string& localeID,
                                      const std::array<int, 7>& orderedWeekdays);

// The weekday names of the calendar for a view, kept up to date when the calendar
// changes (a new week start or a new locale).
class WeekdayNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(QVariantList names READ names NOTIFY namesChanged)

public:
    explicit WeekdayNames(QObject* parent = nullptr);

    DayContext* days() const;
    void setDays(DayContext* days);
    QVariantList names() const { return names_; }

Q_SIGNALS:
    void daysChanged();
    void namesChanged();

private:
    void refresh();

    QPointer<DayContext> days_;
    QVariantList names_;
};

}  // namespace daybrook
