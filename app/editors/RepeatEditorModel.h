#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "controls/RepeatSymbols.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "ics/RepeatSpec.h"
#include "ics/SeriesExceptions.h"

namespace daybrook {

class DayTextFormats;

// The rules by which the repeat editor turns a user's choice into a new setting. Each takes
// the setting or rule as it stands and gives the whole new value; nothing is kept between
// calls.
namespace RepeatEditing {

enum class Choice { none, day, week, month, year, unsupported };
enum class EndKind { never, onDay, afterCount };

inline constexpr int kCountLowest = 1;
inline constexpr int kCountHighest = 999;
inline constexpr int kCountDefault = 10;
inline constexpr int kPreviewLimit = 4;

Choice choiceOf(const RepeatSetting& setting);
// "Custom" writes nothing; a unit keeps what the rule shares with it, or starts a fresh rule
// whose weeks begin on the given weekday.
RepeatSetting choose(const RepeatSetting& setting, Choice choice, int firstWeekday);
// The rule being edited; a fresh weekly rule when the setting holds none.
RepeatSpec ruleOf(const RepeatSetting& setting, int firstWeekday);
// On: the start's weekday in the week of the month the start's day falls in (days past the
// 28th count as the last), and no month days. Off: no nth weekday; month days stay.
RepeatSpec byWeekday(RepeatSpec spec, bool on, const DayKey& startDay, int startWeekday);
EndKind endKindOf(const RepeatSpec& spec);
// "On Date" starts on the fourth occurrence day (the start day when the rule gives none),
// "After" at ten times.
RepeatSpec withEndKind(RepeatSpec spec, EndKind kind, const DayKey& startDay);
// Weekdays and months: removes the value, or adds it and sorts.
std::vector<int> toggled(std::vector<int> list, int value);
// Month days: removes the day, or adds it; distinct and ascending, so the last day (-1)
// comes first.
std::vector<int> toggledMonthDay(std::vector<int> list, int day);
// The start day and the next occurrence days, at most four in all, without the deleted
// occurrences and with the moved ones on their own day.
std::vector<DayKey> previewDays(const RepeatSpec& spec, const DayKey& startDay,
                                const SeriesExceptions& exceptions = {});

}  // namespace RepeatEditing

// The repeat section of the event editor, over one repeat setting and the start it refers
// to. Every change gives a whole new setting, announced by settingEdited; the event editor
// takes it into its draft. Days cross to QML as day keys.
class RepeatEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the event editor")

    // "none", "day", "week", "month", "year" or "unsupported".
    Q_PROPERTY(QString choice READ choiceName NOTIFY changed)
    // The Repeat picker's rows: {value, text}; "Custom" only while the setting is a rule the
    // editor cannot show.
    Q_PROPERTY(QVariantList choiceRows READ choiceRows NOTIFY changed)
    Q_PROPERTY(bool hasRule READ hasRule NOTIFY changed)
    Q_PROPERTY(QString unit READ unitName NOTIFY changed)
    Q_PROPERTY(int interval READ interval NOTIFY changed)
    Q_PROPERTY(QString intervalText READ intervalText NOTIFY changed)
    // Grid cells: {value, text, label, selected}.
    Q_PROPERTY(QVariantList weekdayCells READ weekdayCells NOTIFY changed)
    Q_PROPERTY(QVariantList monthCells READ monthCells NOTIFY changed)
    Q_PROPERTY(QVariantList monthDayCells READ monthDayCells NOTIFY changed)
    Q_PROPERTY(bool byWeekday READ byWeekday NOTIFY changed)
    Q_PROPERTY(int nthOrdinal READ nthOrdinal NOTIFY changed)
    Q_PROPERTY(int nthWeekday READ nthWeekday NOTIFY changed)
    // Picker rows: {value, text}.
    Q_PROPERTY(QVariantList ordinalRows READ ordinalRows NOTIFY changed)
    Q_PROPERTY(QVariantList weekdayRows READ weekdayRows NOTIFY changed)
    // "never", "onDay" or "afterCount".
    Q_PROPERTY(QString endKind READ endKindName NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString endDay READ endDayKey NOTIFY changed)
    Q_PROPERTY(QString startDay READ startDayKey NOTIFY changed)
    // "Next: …", or empty while the rule does not repeat.
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed)
    Q_PROPERTY(bool doesNotRepeat READ doesNotRepeat NOTIFY changed)

public:
    explicit RepeatEditorModel(QObject* parent = nullptr);
    ~RepeatEditorModel() override;

    // The calendar gives the first weekday, the zone of the start, the locale of the symbols
    // and of the preview.
    void setCalendar(const Calendar& calendar);
    void setSetting(const RepeatSetting& setting);
    void setStart(Instant start);
    // What the user did to single occurrences of the series being edited, which the preview
    // shows while the setting is still the series' own.
    void setExceptions(const SeriesExceptions& exceptions, const RepeatSetting& seriesSetting);
    const RepeatSetting& setting() const { return setting_; }
    const RepeatSymbols& symbols() const { return symbols_; }
    DayKey startDay() const;

    QString choiceName() const;
    QVariantList choiceRows() const;
    bool hasRule() const { return setting_.kind() == RepeatSetting::Kind::rule; }
    QString unitName() const;
    int interval() const;
    QString intervalText() const;
    QVariantList weekdayCells() const;
    QVariantList monthCells() const;
    QVariantList monthDayCells() const;
    bool byWeekday() const;
    int nthOrdinal() const;
    int nthWeekday() const;
    QVariantList ordinalRows() const;
    QVariantList weekdayRows() const;
    QString endKindName() const;
    int count() const;
    QString countText() const;
    QString endDayKey() const;
    QString startDayKey() const;
    QString previewText() const { return previewText_; }
    bool doesNotRepeat() const { return hasRule() && previewText_.isEmpty(); }

    Q_INVOKABLE void setChoice(const QString& choice);
    Q_INVOKABLE void setInterval(int interval);
    Q_INVOKABLE void toggleWeekday(int weekday);
    Q_INVOKABLE void toggleMonth(int month);
    Q_INVOKABLE void toggleMonthDay(int day);
    Q_INVOKABLE void setByWeekday(bool on);
    Q_INVOKABLE void setNthOrdinal(int ordinal);
    Q_INVOKABLE void setNthWeekday(int weekday);
    Q_INVOKABLE void setEndKind(const QString& kind);
    Q_INVOKABLE void setCount(int count);
    // A day before the start's day is taken as the start's day.
    Q_INVOKABLE void setEndDay(const QString& dayKey);

Q_SIGNALS:
    void changed();
    // The user changed the setting (not sent for setSetting).
    void settingEdited();

private:
    RepeatSpec rule() const;
    void writeRule(const RepeatSpec& spec);
    void write(const RepeatSetting& setting);
    void refresh();
    QString makePreviewText() const;

    Calendar calendar_;
    // The weekday and month cells are headings in the calendar's locale; the nth weekday's
    // names go into an English phrase ("The 1st Thursday").
    RepeatSymbols symbols_;
    RepeatSymbols words_;
    std::unique_ptr<DayTextFormats> formats_;
    RepeatSetting setting_ = RepeatSetting::none();
    SeriesExceptions exceptions_;
    RepeatSetting exceptionsSetting_ = RepeatSetting::none();
    Instant start_ = 0;
    QString previewText_;
};

}  // namespace daybrook
