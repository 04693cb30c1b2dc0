#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/EventTimeStyle.h"
#include "text/DateScanner.h"
#include "text/RelativeOffset.h"

namespace daybrook {

class EventHub;
struct Occurrence;

// The date and event texts the views share, in the locale and calendar of the day context.
// Per-day texts are calls: a view names `dayTextsRevision` in the same binding, or listens to
// its signal, so that it asks again when what the texts are made of changes. Today and the
// calendar bump the revision by themselves; the root bumps it for changes of the days off.
// Per-day calls from the views take a day key ("2025-06-18"); an unreadable key gives the
// empty text.
class DayTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")
    Q_MOC_INCLUDE("events/EventHub.h")

    Q_PROPERTY(int dayTextsRevision READ dayTextsRevision NOTIFY dayTextsRevisionChanged)
    // Never shown: they only make a stacked time column as wide as its widest time.
    Q_PROPERTY(
        QStringList timeColumnSamples READ timeColumnSampleTexts NOTIFY dayTextsRevisionChanged)

public:
    // The copy text of an occurrence whose first day cannot be dated falls back on the day the
    // fallback gives (the focused day).
    DayTexts(DayContext* days, EventHub* events, std::function<DayKey()> fallbackDay,
             QObject* parent = nullptr);
    ~DayTexts() override;

    // The calendar the days are read and written in.
    const Calendar& calendar() const { return days_->calendar(); }
    std::string modelLocaleID() const { return calendar().localeID(); }
    // The locale of the words that go into the program's texts (wordsLocaleID).
    std::string wordsLocale() const { return wordsLocaleID(modelLocaleID()); }
    int dayTextsRevision() const { return dayTextsRevision_; }
    // The kept formatters, for the texts other parts write in their own calendars.
    DayTextFormats& formats() const { return *textFormats_; }

    QString shortDateText(const DayKey& day) const;
    QString dayMonthText(const DayKey& day) const;
    QString fullDateText(const DayKey& day) const;
    QString relativeDayText(const DayKey& day) const;
    Q_INVOKABLE QString shortDateText(const QString& day) const;
    Q_INVOKABLE QString dayMonthText(const QString& day) const;
    Q_INVOKABLE QString fullDateText(const QString& day) const;
    Q_INVOKABLE QString relativeDayText(const QString& day) const;
    Q_INVOKABLE QString relativeDaysText(qint64 days) const;
    Q_INVOKABLE QString relativeWeeksText(qint64 weeks) const;
    // The allowed units alone are written; zero lengths are left out unless the day is the
    // only unit.
    QString durationText(const DurationComponents& components,
                         const std::set<Calendar::Unit>& units) const;
    Q_INVOKABLE QString daysDurationText(qint64 days) const;
    Q_INVOKABLE QString ordinalText(qint64 number) const;
    // The day's wide weekday ("Thursday") and its year alone ("2027"), in the calendar's
    // locale, as headings.
    QString weekdayText(const DayKey& day) const;
    QString yearText(const DayKey& day) const;
    // The day's wide weekday as a word of the program's sentences ("Thursday of this week"),
    // in the words' locale.
    QString weekdayWord(const DayKey& day) const;
    // A quick step's spoken and hover text from its first term, always numeric ("in 1 week",
    // "1 month ago"); the step's own text when it has no term.
    QString stepHelpText(const RelativeOffset& offset) const;
    // The agenda's day title: abbreviated month, day and wide weekday in the locale's order.
    QString agendaDayText(const DayKey& day) const;

    // The time of an occurrence on a day: "All Day", "9:00 AM – 10:00 AM", "From 9:00 PM" or
    // "Until 1:00 AM", in the model calendar's locale and zone.
    QString timeText(const Occurrence& occurrence, const DayKey& day) const;
    struct TimeLines {
        QString first;
        std::optional<QString> second;
        // The first line is the continuation arrow, drawn dimmer.
        bool firstIsArrow = false;
        bool operator==(const TimeLines&) const = default;
    };
    TimeLines timeLines(const Occurrence& occurrence, const DayKey& day) const;
    std::vector<QString> timeColumnSamples() const;
    QStringList timeColumnSampleTexts() const;
    // The start time when the occurrence is timed and starts on that day.
    std::optional<QString> startTimeText(const Occurrence& occurrence, const DayKey& day) const;
    // Title, date or date span, and time, for the pasteboard.
    QString copyText(const Occurrence& occurrence) const;
    // One event row as the views draw it: id, day, title, location, color, isRecurring,
    // timeText, timeFirst, timeSecond, timeFirstIsArrow.
    QVariantMap eventRowItem(const Occurrence& occurrence, const DayKey& day) const;
    // An unknown id gives the empty map; an unreadable day key the occurrence's first day.
    Q_INVOKABLE QVariantMap eventRowItem(const QString& occurrenceID, const QString& dayKey) const;
    // The two explanation texts of a reading of typed text (DayTextsReadings.cpp): how it was
    // read (a base text stands for the selected day when given) and what was assumed, up to
    // two lines.
    QString readingText(const DateCandidate& candidate,
                        const std::optional<QString>& baseText = std::nullopt) const;
    std::optional<QString> noteText(const DateCandidate& candidate) const;
    // A colour's readable name: "Red" for "tomato"; a name off the palette as it stands.
    Q_INVOKABLE QString colorDisplayName(const QString& cssName) const;

public Q_SLOTS:
    // Something the per-day texts are made of changed: the views ask for them again.
    void bump();

Q_SIGNALS:
    void dayTextsRevisionChanged();

private:
    DayKey today() const { return days_->today(); }
    QString dayText(const DayKey& day, const char* skeleton) const;
    QString keyedDayText(const QString& dayKey,
                         QString (DayTexts::*text)(const DayKey&) const) const;

    DayContext* days_;
    EventHub* events_;
    std::function<DayKey()> fallbackDay_;
    int dayTextsRevision_ = 0;
    // Built formatters, kept by everything their texts depend on.
    std::unique_ptr<DayTextFormats> textFormats_ = std::make_unique<DayTextFormats>();
    std::unique_ptr<EventTimeStyle> eventTimes_ = std::make_unique<EventTimeStyle>();
};

}  // namespace daybrook
