/*
 * Lays out one month of a calendar for a date field, writes its texts, and reads typed hours and
 * minutes back into numbers. The day context supplies the calendar for the grid, the title and the
 * times, while the separate texts object serves only the short day label. Typed text is split into
 * its digits and its remaining letters, and the letters are compared with those the locale itself
 * writes for the hours 1 and 13. Rejected input comes back as -1.
 */
#include "controls/MonthPickerModel.h"

#include <QVariantMap>

#include "controls/RepeatSymbols.h"
#include "days/WeekGrid.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

constexpr Instant kMillisecondsPerMinuteOfDay = 60'000;

// The number a text starts with, in any script's decimal digits, and what follows it.
struct LeadingNumber {
    int value = -1;
    QString rest;
};

// The text without digits, spaces and dots, folded: what is left of "1 p.m." is "pm".
QString periodWord(const QString& text) {
    QString word;
    for (const QChar c : text) {
        // Other punctuation stays in the word, so a colon counts as a letter would and makes the
        // minute field refuse "9:05".
        if (!c.isDigit() && !c.isSpace() && c != u'.') {
            word.append(c);
        }
    }
    return word.toCaseFolded();
}

// The digits of the text, read as one number; -1 when there are none, more than two, or
// when they are not all side by side.
int digitsValue(const QString& text) {
    int value = 0;
    int digits = 0;
    bool ended = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            // A third digit, or a digit after a gap, rejects the whole text: "123" and "1 2" both
            // give -1 instead of a number nobody typed.
            if (ended || ++digits > 2) {
                return -1;
            }
            value = value * 10 + c.digitValue();
        } else if (digits > 0) {
            ended = true;
        }
    }
    return digits > 0 ? value : -1;
}

}  // namespace

MonthPickerModel::MonthPickerModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

MonthPickerModel::~MonthPickerModel() = default;

DayContext* MonthPickerModel::days() const {
    return days_;
}

void MonthPickerModel::setDays(DayContext* days) {
    if (followPart(this, days_, days, &DayContext::calendarChanged)) {
        Q_EMIT changed();
    }
}

DayTexts* MonthPickerModel::texts() const {
    return texts_;
}

void MonthPickerModel::setTexts(DayTexts* texts) {
    if (!rebindPart(this, texts_, texts)) {
        return;
    }
    Q_EMIT changed();
}

void MonthPickerModel::setMonth(const QString& dayKey) {
    // Only a key that parses replaces the month, so a bad one leaves the grid as it was.
    if (dayKey == month_ || !DayKey::parse(dayKey.toStdString())) {
        return;
    }
    month_ = dayKey;
    Q_EMIT changed();
}

QString MonthPickerModel::title() const {
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!days_ || !day) {
        return {};
    }
    return formats_->date(*day, days_->calendar(), "yMMMM");
}

QStringList MonthPickerModel::weekdayHeaders() const {
    QStringList headers;
    if (!days_) {
        return headers;
    }
    const Calendar& calendar = days_->calendar();
    const RepeatSymbols symbols(calendar, calendar.localeID());
    // The headings follow the calendar's first weekday, as the grid does: a first weekday of 2
    // gives Monday through Sunday.
    for (int weekday : weekdayOrder(calendar.firstWeekday())) {
        headers.append(symbols.shortWeekday(weekday));
    }
    return headers;
}

QVariantList MonthPickerModel::cells() const {
    QVariantList cells;
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!days_ || !day) {
        return cells;
    }
    const std::optional<Instant> date = day->date(days_->calendar());
    if (!date) {
        return cells;
    }
    const MonthLayout layout(*date, days_->calendar());
    for (int64_t i = 0; i < layout.leadingBlanks; ++i) {
        cells.append(
            QVariantMap{{QStringLiteral("key"), QString()}, {QStringLiteral("text"), QString()}});
    }
    for (Instant start : layout.days) {
        const DayKey key(start, days_->calendar());
        cells.append(QVariantMap{{QStringLiteral("key"), dayKeyText(key)},
                                 {QStringLiteral("text"), QString::number(key.day())}});
    }
    return cells;
}

void MonthPickerModel::step(int months) {
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!days_ || !day) {
        return;
    }
    // Day 1 exists in every month, so a step cannot run into a missing 31st; month_ then holds the
    // first day of the new month.
    const std::optional<Instant> first =
        DayKey(day->year(), day->month(), 1).date(days_->calendar());
    if (!first) {
        return;
    }
    if (const auto moved = days_->calendar().adding(Calendar::Unit::month, months, *first)) {
        setMonth(dayKeyText(DayKey(*moved, days_->calendar())));
    }
}

QString MonthPickerModel::dateText(const QString& dayKey) const {
    return texts_ ? texts_->shortDateText(dayKey) : QString();
}

QString MonthPickerModel::timeText(int minute) const {
    if (!days_) {
        return {};
    }
    // A time of day, free of any zone's clock changes.
    Calendar wallClock = days_->calendar();
    // Only this copy moves to GMT, where minute 545 reads as 9:05 whatever the calendar's own
    // zone.
    wallClock.setZone(Zone::gmt());
    return formats_->date(minute * kMillisecondsPerMinuteOfDay, wallClock, "jmm");
}

bool MonthPickerModel::usesDayPeriod() const {
    return !timeText(13 * 60).contains(QLatin1String("13"));
}

QString MonthPickerModel::hourText(int hour) const {
    if (!days_) {
        return {};
    }
    Calendar wallClock = days_->calendar();
    wallClock.setZone(Zone::gmt());
    return formats_->date(hour * 60 * kMillisecondsPerMinuteOfDay, wallClock, "j");
}

int MonthPickerModel::hourFromText(const QString& text, int currentHour) const {
    // Hours 1 and 13 show how the locale marks each half of the day. Without a day context both
    // texts are empty and the input is read on the 24-hour clock.
    return typedHour(text, currentHour, hourText(1), hourText(13));
}

int MonthPickerModel::typedHour(const QString& text, int currentHour, const QString& amText,
                                const QString& pmText) {
    const int number = digitsValue(text);
    if (number < 0) {
        return -1;
    }
    const QString period = periodWord(text);
    const QString am = periodWord(amText);
    const QString pm = periodWord(pmText);
    if (am == pm) {
        // No day period: the hour's own letters ("9時") may stay.
        return (period.isEmpty() || period == am) && number <= 23 ? number : -1;
    }
    // A bare number is settled in steps: 13 to 23 can only be a 24-hour hour, 0 is midnight, and 1
    // to 12 stays in the half of the day of currentHour. With currentHour 15, "3" gives 15 and
    // "12" gives 12; with currentHour 9, "12" gives 0.
    if (period.isEmpty()) {
        if (number >= 13 && number <= 23) {
            return number;
        }
        if (number == 0) {
            return 0;
        }
        if (number > 12) {
            return -1;
        }
        return number % 12 + (currentHour >= 12 ? 12 : 0);
    }
    // A typed period may be shortened ("3p"), as long as it names one period only.
    const bool isAM = am.startsWith(period);
    const bool isPM = pm.startsWith(period);
    // Equal flags mean the typed letters begin neither period or both. Against "am" and "pm", "x"
    // fits neither; against "午前" and "午後", "午" fits both.
    if (isAM == isPM || number < 1 || number > 12) {
        return -1;
    }
    // The remainder turns 12 into 0 before the half day is added: "12 am" gives 0, "12 pm" gives
    // 12 and "3p" gives 15.
    return number % 12 + (isPM ? 12 : 0);
}

int MonthPickerModel::minuteFromText(const QString& text) {
    if (!periodWord(text).isEmpty()) {
        return -1;
    }
    const int minute = digitsValue(text);
    // The -1 of a text without a usable number passes this test unchanged; 60 and above become -1
    // here.
    return minute <= 59 ? minute : -1;
}

}  // namespace daybrook
