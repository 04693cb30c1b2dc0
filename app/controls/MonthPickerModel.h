#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace daybrook {

class DayContext;
class DayTextFormats;
class DayTexts;

// The month grid of a date field: one month of the model's calendar laid out from its first
// weekday, with the month's title and the weekday headings, paged by whole months.
class MonthPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")

    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY changed)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY changed)
    // Any day of the month shown.
    Q_PROPERTY(QString month READ month WRITE setMonth NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList weekdayHeaders READ weekdayHeaders NOTIFY changed)
    // {key, text}; blanks before the first day have an empty key.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)

public:
    explicit MonthPickerModel(QObject* parent = nullptr);
    ~MonthPickerModel() override;

    DayContext* days() const;
    void setDays(DayContext* days);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    QString month() const { return month_; }
    void setMonth(const QString& dayKey);
    QString title() const;
    QStringList weekdayHeaders() const;
    QVariantList cells() const;

    Q_INVOKABLE void step(int months);
    // The short text of a day, for the field's label.
    Q_INVOKABLE QString dateText(const QString& dayKey) const;
    // The time of day in the calendar's locale and hour cycle ("9:05 AM", "21:05").
    Q_INVOKABLE QString timeText(int minute) const;
    // Whether the locale writes hours 1–12 with a day period.
    Q_INVOKABLE bool usesDayPeriod() const;
    // The hour alone in the locale's hour cycle ("9 AM", "09").
    Q_INVOKABLE QString hourText(int hour) const;
    // The hour (0–23) a user typed into the hour field: a number in the locale's hour cycle,
    // with or without the day period where the locale has one; a number of 1–12 without it
    // keeps the period of `currentHour`. -1 for what is not an hour.
    Q_INVOKABLE int hourFromText(const QString& text, int currentHour) const;
    // The minute (0–59) typed into the minute field, or -1.
    Q_INVOKABLE static int minuteFromText(const QString& text);

    // The reading behind hourFromText, given the locale's texts of the hours 1 and 13 ("1 AM"
    // and "1 PM", or "01" and "13" where the locale has no day period).
    static int typedHour(const QString& text, int currentHour, const QString& amText,
                         const QString& pmText);

Q_SIGNALS:
    void changed();

private:
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QString month_;
    std::unique_ptr<DayTextFormats> formats_;
};

}  // namespace daybrook
