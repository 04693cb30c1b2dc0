/*
 * Lays out one month of the model's calendar for a date picker and writes its title, weekday
 * headings and time texts. A single day key in month_ selects the month; title, cells and step
 * each parse it again and convert it through the model's calendar, so without a model or a
 * readable key they give nothing. A new model, a change of its calendar and a new month are all
 * told through the one changed signal.
 */
#include "controls/MonthPicker.h"

#include <QVariantMap>

#include "model/AppModel.h"
#include "model/DayLabels.h"
#include "model/ModelBinding.h"
#include "editors/RepeatEditor.h"
#include "editors/RepeatSymbols.h"
#include "days/WeekGrid.h"

namespace daybrook {

namespace {

constexpr Instant kMillisecondsPerMinuteOfDay = 60'000;

}  // namespace

MonthPicker::MonthPicker(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

MonthPicker::~MonthPicker() = default;

QObject* MonthPicker::model() const {
    return model_;
}

void MonthPicker::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // Clearing the model skips the connection but still reports a change, since the title,
    // headings and cells turn empty without one.
    if (model_) {
        connect(model_, &AppModel::calendarChanged, this, &MonthPicker::changed);
    }
    Q_EMIT changed();
}

void MonthPicker::setMonth(const QString& dayKey) {
    // An unreadable key is dropped and the month shown stays. Another day of the same month still
    // counts as a change.
    if (dayKey == month_ || !DayKey::parse(dayKey.toStdString())) {
        return;
    }
    month_ = dayKey;
    Q_EMIT changed();
}

QString MonthPicker::title() const {
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!model_ || !day) {
        return {};
    }
    const std::optional<Instant> date = day->date(model_->calendar());
    return date ? formats_->date(*date, model_->calendar(), "yMMMM") : QString();
}

QStringList MonthPicker::weekdayHeaders() const {
    QStringList headers;
    if (!model_) {
        return headers;
    }
    const Calendar& calendar = model_->calendar();
    const RepeatSymbols symbols(calendar, calendar.localeID());
    for (int weekday : RepeatEditing::weekdayOrder(calendar.firstWeekday())) {
        headers.append(symbols.shortWeekday(weekday));
    }
    return headers;
}

QVariantList MonthPicker::cells() const {
    QVariantList cells;
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!model_ || !day) {
        return cells;
    }
    const std::optional<Instant> date = day->date(model_->calendar());
    if (!date) {
        return cells;
    }
    const MonthLayout layout(*date, model_->calendar());
    // The blanks push the first day under its own weekday heading: with two of them, day 1 is the
    // third cell.
    for (int64_t i = 0; i < layout.leadingBlanks; ++i) {
        cells.append(
            QVariantMap{{QStringLiteral("key"), QString()}, {QStringLiteral("text"), QString()}});
    }
    for (Instant start : layout.days) {
        // The key is read in the calendar that made the layout; another zone could turn a day's
        // start into the day before.
        const DayKey key(start, model_->calendar());
        cells.append(QVariantMap{{QStringLiteral("key"), QString::fromStdString(key.description())},
                                 {QStringLiteral("text"), QString::number(key.day())}});
    }
    return cells;
}

void MonthPicker::step(int months) {
    const std::optional<DayKey> day = DayKey::parse(month_.toStdString());
    if (!model_ || !day) {
        return;
    }
    // Paging starts from day 1, which every month has. Going on from 31 January would meet a month
    // without a 31st.
    const std::optional<Instant> first =
        DayKey(day->year(), day->month(), 1).date(model_->calendar());
    if (!first) {
        return;
    }
    if (const auto moved = model_->calendar().adding(Calendar::Unit::month, months, *first)) {
        setMonth(QString::fromStdString(DayKey(*moved, model_->calendar()).description()));
    }
}

QString MonthPicker::dateText(const QString& dayKey) const {
    return model_ ? model_->shortDateText(dayKey) : QString();
}

QString MonthPicker::timeText(int minute) const {
    if (!model_) {
        return {};
    }
    // A time of day, free of any zone's clock changes.
    Calendar wallClock = model_->calendar();
    // In GMT an instant counted from zero reads directly as a time of day: minute 545 becomes
    // 32,700,000 ms, which is 9:05.
    wallClock.setZone(Zone::gmt());
    return formats_->date(minute * kMillisecondsPerMinuteOfDay, wallClock, "jmm");
}

bool MonthPicker::usesDayPeriod() const {
    // One in the afternoon tells the hour cycles apart: "13:00" holds the 13, "1:00 PM" does not.
    return !timeText(13 * 60).contains(QLatin1String("13"));
}

QString MonthPicker::hourText(int hour) const {
    if (!model_) {
        return {};
    }
    Calendar wallClock = model_->calendar();
    wallClock.setZone(Zone::gmt());
    return formats_->date(hour * 60 * kMillisecondsPerMinuteOfDay, wallClock, "j");
}

}  // namespace daybrook
