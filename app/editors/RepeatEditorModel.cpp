/*
 * Edits one repeat setting by replacing it whole: the RepeatEditing functions compute new values
 * without keeping state, and the model holds the setting, the start, the calendar and the series'
 * exceptions. An edit takes the current rule, changes a copy and ends in write, which stores the
 * result, refreshes and sends settingEdited. Values set from outside also refresh, but do not send
 * that signal. Only the preview text is stored; the other displayed values are worked out from the
 * setting, start and calendar when read.
 */
#include "editors/RepeatEditorModel.h"

#include <algorithm>

#include <QCoreApplication>
#include <QVariantMap>

#include "model/CountedText.h"
#include "model/DayLabels.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace RepeatEditing {

namespace {

using Unit = RepeatSpec::Unit;

std::optional<Unit> unitOfChoice(Choice choice) {
    switch (choice) {
        case Choice::day:
            return Unit::day;
        case Choice::week:
            return Unit::week;
        case Choice::month:
            return Unit::month;
        case Choice::year:
            return Unit::year;
        case Choice::none:
        case Choice::unsupported:
            return std::nullopt;
    }
    return std::nullopt;
}

Choice choiceOfUnit(Unit unit) {
    switch (unit) {
        case Unit::day:
            return Choice::day;
        case Unit::week:
            return Choice::week;
        case Unit::month:
            return Choice::month;
        case Unit::year:
            return Choice::year;
    }
    return Choice::day;
}

// Only the unit and the week's first day are chosen here; the lists are empty and the rule never
// ends.
RepeatSpec freshRule(Unit unit, int firstWeekday) {
    return RepeatSpec(unit, 1, {}, {}, std::nullopt, {}, RepeatSpec::End::never(), firstWeekday);
}

}  // namespace

Choice choiceOf(const RepeatSetting& setting) {
    switch (setting.kind()) {
        case RepeatSetting::Kind::none:
            return Choice::none;
        case RepeatSetting::Kind::unsupported:
            return Choice::unsupported;
        case RepeatSetting::Kind::rule:
            // A rule setting that carries no spec counts as unsupported, so the spec is not read
            // when it is absent.
            return setting.spec() ? choiceOfUnit(setting.spec()->unit) : Choice::unsupported;
    }
    return Choice::none;
}

RepeatSetting choose(const RepeatSetting& setting, Choice choice, int firstWeekday) {
    // Handing back the same setting makes write stop at its equality check, so no signal goes out.
    if (choice == Choice::unsupported) {
        return setting;
    }
    const std::optional<Unit> unit = unitOfChoice(choice);
    // Unsupported has already returned above, so a missing unit can only mean that the user chose
    // no repeat.
    if (!unit) {
        return RepeatSetting::none();
    }
    if (setting.kind() == RepeatSetting::Kind::rule && setting.spec()) {
        return RepeatSetting::rule(setting.spec()->switching(*unit));
    }
    return RepeatSetting::rule(freshRule(*unit, firstWeekday));
}

// Gives a usable rule for every kind of setting, so callers need no case for a setting without
// one.
RepeatSpec ruleOf(const RepeatSetting& setting, int firstWeekday) {
    if (setting.kind() == RepeatSetting::Kind::rule && setting.spec()) {
        return *setting.spec();
    }
    return freshRule(Unit::week, firstWeekday);
}

RepeatSpec byWeekday(RepeatSpec spec, bool on, const DayKey& startDay, int startWeekday) {
    if (!on) {
        spec.nth.reset();
        return spec;
    }
    const int64_t day = startDay.day();
    // Days 1 to 7 give 1, days 8 to 14 give 2, and so on: day 15 gives 14 / 7 + 1 = 3 and day 28
    // gives 27 / 7 + 1 = 4. Day 29 would give 5, a week that many months lack for that weekday, so
    // days past the 28th become -1, the last.
    const int ordinal = day - 1 > 27 ? -1 : static_cast<int>((day - 1) / 7 + 1);
    spec.nth = RepeatSpec::NthWeekday{ordinal, startWeekday};
    spec.monthDays.clear();
    return spec;
}

EndKind endKindOf(const RepeatSpec& spec) {
    switch (spec.end.kind()) {
        case RepeatSpec::End::Kind::onDay:
            return EndKind::onDay;
        case RepeatSpec::End::Kind::afterCount:
            return EndKind::afterCount;
        case RepeatSpec::End::Kind::never:
            return EndKind::never;
    }
    return EndKind::never;
}

// Does not look at the end kind the rule already has: choosing the same kind again replaces a
// picked date or count with the default.
RepeatSpec withEndKind(RepeatSpec spec, EndKind kind, const DayKey& startDay) {
    switch (kind) {
        case EndKind::never:
            spec.end = RepeatSpec::End::never();
            break;
        case EndKind::onDay: {
            // The days are computed before the new end is assigned, so spec still carries its
            // previous end in this call.
            const std::vector<DayKey> days = spec.upcomingDays(startDay, startDay, kPreviewLimit);
            spec.end = RepeatSpec::End::onDay(days.empty() ? startDay : days.back());
            break;
        }
        case EndKind::afterCount:
            spec.end = RepeatSpec::End::afterCount(kCountDefault);
            break;
    }
    return spec;
}

std::vector<int> toggled(std::vector<int> list, int value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) {
        // Removes every copy of the value, so a list that came in with duplicates loses it
        // entirely.
        std::erase(list, value);
        return list;
    }
    list.push_back(value);
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<int> toggledMonthDay(std::vector<int> list, int day) {
    if (std::find(list.begin(), list.end(), day) != list.end()) {
        std::erase(list, day);
        return list;
    }
    list.push_back(day);
    std::sort(list.begin(), list.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Adding -1 to
    // {15, 1, 15} sorts to {-1, 1, 15, 15} and ends as {-1, 1, 15}.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

std::vector<DayKey> previewDays(const RepeatSpec& spec, const DayKey& startDay,
                                const SeriesExceptions& exceptions) {
    return exceptions.upcomingDays(spec, startDay, kPreviewLimit);
}

}  // namespace RepeatEditing

namespace {

using RepeatEditing::Choice;
using RepeatEditing::EndKind;

// The default n of -1 tells Qt that the text has no number to choose a plural form by.
QString repeatEditorTr(const char* key, int n = -1) {
    return QCoreApplication::translate("RepeatEditor", key, nullptr, n);
}

// One table serves both directions: choiceName looks up the name for a choice, setChoice the
// choice for a name. It is built on the first call and lives until the program ends, so returning
// a reference is sound.
const std::vector<std::pair<Choice, QString>>& choiceNames() {
    static const std::vector<std::pair<Choice, QString>> names{
        {Choice::none, QStringLiteral("none")},
        {Choice::day, QStringLiteral("day")},
        {Choice::week, QStringLiteral("week")},
        {Choice::month, QStringLiteral("month")},
        {Choice::year, QStringLiteral("year")},
        {Choice::unsupported, QStringLiteral("unsupported")}};
    return names;
}

QVariantMap row(const QVariant& value, const QString& text) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("text"), text}};
}

QVariantMap cell(int value, const QString& text, const QString& label, bool selected) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("text"), text},
            {QStringLiteral("label"), label},
            {QStringLiteral("selected"), selected}};
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// calendar_ is declared before symbols_ and words_ and so is ready when they read it; moving it
// below them in the class would break this. The refresh waits for the body, when all members
// exist.
RepeatEditorModel::RepeatEditorModel(QObject* parent)
    : QObject(parent),
      symbols_(calendar_, calendar_.localeID()),
      words_(calendar_, wordsLocaleID(calendar_.localeID())),
      formats_(std::make_unique<DayTextFormats>()) {
    refresh();
}

// Defined here because the header only declares DayTextFormats, and unique_ptr needs the complete
// type to delete it.
RepeatEditorModel::~RepeatEditorModel() = default;

void RepeatEditorModel::setCalendar(const Calendar& calendar) {
    // The calendar is stored first, since both symbol sets are built from the member. Both must be
    // rebuilt together, or one would keep names from the old locale.
    calendar_ = calendar;
    symbols_ = RepeatSymbols(calendar_, calendar_.localeID());
    words_ = RepeatSymbols(calendar_, wordsLocaleID(calendar_.localeID()));
    refresh();
}

void RepeatEditorModel::setSetting(const RepeatSetting& setting) {
    if (setting == setting_) {
        return;
    }
    setting_ = setting;
    refresh();
}

void RepeatEditorModel::setStart(Instant start) {
    if (start == start_) {
        return;
    }
    start_ = start;
    refresh();
}

// Worked out on each call, because the same instant can fall on different days in different zones.
DayKey RepeatEditorModel::startDay() const {
    return DayKey(start_, calendar_);
}

// Holds a value even when the setting is none or unsupported. The first edit then makes a real
// rule out of that default: toggleMonth(5) on a setting of none writes a weekly rule with month 5
// selected.
RepeatSpec RepeatEditorModel::rule() const {
    return RepeatEditing::ruleOf(setting_, calendar_.firstWeekday());
}

void RepeatEditorModel::setExceptions(const SeriesExceptions& exceptions,
                                      const RepeatSetting& seriesSetting) {
    // Both values are compared, because the same exceptions with another series setting can change
    // the preview.
    if (exceptions == exceptions_ && seriesSetting == exceptionsSetting_) {
        return;
    }
    exceptions_ = exceptions;
    exceptionsSetting_ = seriesSetting;
    refresh();
}

void RepeatEditorModel::write(const RepeatSetting& setting) {
    // An edit that changes nothing ends here, so neither changed nor settingEdited is sent.
    // Otherwise the setting is stored before refresh, which reads it for the preview, and
    // settingEdited comes last, when the model already shows the new state.
    if (setting == setting_) {
        return;
    }
    setting_ = setting;
    refresh();
    Q_EMIT settingEdited();
}

void RepeatEditorModel::writeRule(const RepeatSpec& spec) {
    write(RepeatSetting::rule(spec));
}

void RepeatEditorModel::refresh() {
    // The text is stored before changed is sent, so whoever reads previewText or doesNotRepeat in
    // response gets the new value.
    previewText_ = makePreviewText();
    Q_EMIT changed();
}

QString RepeatEditorModel::makePreviewText() const {
    if (!hasRule()) {
        return {};
    }
    // The exceptions belong to the series as it was handed over. Once the rule differs, the
    // preview uses none; if the user returns to the original rule, they apply again.
    const bool isTheSeriesOwn = setting_ == exceptionsSetting_;
    const std::vector<DayKey> days = RepeatEditing::previewDays(
        rule(), startDay(), isTheSeriesOwn ? exceptions_ : SeriesExceptions());
    // One day alone means that nothing follows the start. The empty text is also what makes
    // doesNotRepeat true while a rule is set.
    if (days.size() < 2) {
        return {};
    }
    // Compares the first and last day only: a preview from 30 December to 2 January shows the year
    // on every day, while one within a single year leaves it out.
    const bool acrossYears = days.front().year() != days.back().year();
    std::vector<QString> texts;
    for (const DayKey& day : days) {
        if (day.exists()) {
            texts.push_back(formats_->date(day, calendar_, acrossYears ? "yMMMdEEE" : "MMMdEEE"));
        }
    }
    return repeatEditorTr("Next: %1")
        .arg(formats_->conjunction(texts, wordsLocaleID(calendar_.localeID())));
}

QString RepeatEditorModel::choiceName() const {
    const Choice choice = RepeatEditing::choiceOf(setting_);
    for (const auto& [value, name] : choiceNames()) {
        if (value == choice) {
            return name;
        }
    }
    return {};
}

QVariantList RepeatEditorModel::choiceRows() const {
    QVariantList rows{row(QStringLiteral("none"), repeatEditorTr("Never")),
                      row(QStringLiteral("day"), repeatEditorTr("Daily")),
                      row(QStringLiteral("week"), repeatEditorTr("Weekly")),
                      row(QStringLiteral("month"), repeatEditorTr("Monthly")),
                      row(QStringLiteral("year"), repeatEditorTr("Yearly"))};
    if (setting_.kind() == RepeatSetting::Kind::unsupported) {
        rows.append(row(QStringLiteral("unsupported"), repeatEditorTr("Custom")));
    }
    return rows;
}

QString RepeatEditorModel::unitName() const {
    return hasRule() ? QString::fromUtf8(RepeatSpec::rawValue(rule().unit)) : QString();
}

int RepeatEditorModel::interval() const {
    return static_cast<int>(rule().interval);
}

QString RepeatEditorModel::intervalText() const {
    const RepeatSpec spec = rule();
    return RepeatSymbols::unitText(spec.unit, spec.interval);
}

QVariantList RepeatEditorModel::weekdayCells() const {
    const RepeatSpec spec = rule();
    QVariantList cells;
    // The cells start at the calendar's first weekday, not at the one stored in the rule.
    for (int weekday : weekdayOrder(calendar_.firstWeekday())) {
        cells.append(cell(weekday, symbols_.shortWeekday(weekday), symbols_.wideWeekday(weekday),
                          contains(spec.weekdays, weekday)));
    }
    return cells;
}

QVariantList RepeatEditorModel::monthCells() const {
    const RepeatSpec spec = rule();
    QVariantList cells;
    for (int month = 1; month <= 12; ++month) {
        const QString name = symbols_.month(month);
        cells.append(cell(month, name, name, contains(spec.months, month)));
    }
    return cells;
}

QVariantList RepeatEditorModel::monthDayCells() const {
    const RepeatSpec spec = rule();
    QVariantList cells;
    // All 31 days are offered, whatever the start's month. The last day is kept as -1 in the same
    // list, so its cell is selected and toggled like the others.
    for (int day = 1; day <= 31; ++day) {
        cells.append(cell(day, QString::number(day), repeatEditorTr("Day %1").arg(day),
                          contains(spec.monthDays, day)));
    }
    cells.append(
        cell(-1, repeatEditorTr("Last"), repeatEditorTr("Last Day"), contains(spec.monthDays, -1)));
    return cells;
}

bool RepeatEditorModel::byWeekday() const {
    return rule().nth.has_value();
}

int RepeatEditorModel::nthOrdinal() const {
    const RepeatSpec spec = rule();
    // Zero means that the rule has no nth weekday; real ordinals are positive, or negative when
    // counted from the end.
    return spec.nth ? spec.nth->ordinal : 0;
}

int RepeatEditorModel::nthWeekday() const {
    const RepeatSpec spec = rule();
    return spec.nth ? spec.nth->weekday : 0;
}

QVariantList RepeatEditorModel::ordinalRows() const {
    QVariantList rows;
    for (int ordinal : RepeatSpec::NthWeekday::kOrdinals) {
        rows.append(row(ordinal, RepeatSymbols::ordinalLabel(ordinal)));
    }
    return rows;
}

QVariantList RepeatEditorModel::weekdayRows() const {
    QVariantList rows;
    for (int weekday : weekdayOrder(calendar_.firstWeekday())) {
        rows.append(row(weekday, words_.wideWeekday(weekday)));
    }
    return rows;
}

QString RepeatEditorModel::endKindName() const {
    switch (RepeatEditing::endKindOf(rule())) {
        case EndKind::onDay:
            return QStringLiteral("onDay");
        case EndKind::afterCount:
            return QStringLiteral("afterCount");
        case EndKind::never:
            break;
    }
    return QStringLiteral("never");
}

int RepeatEditorModel::count() const {
    // Zero means that the end is not a count, since setCount does not go below 1.
    return static_cast<int>(rule().end.count().value_or(0));
}

QString RepeatEditorModel::countText() const {
    return countedText("RepeatEditor", "%n times", count());
}

QString RepeatEditorModel::endDayKey() const {
    const std::optional<DayKey> day = rule().end.lastDay();
    // Falls back to the start's day when the rule has no end day, or has one that gives no date in
    // this calendar, so a date picker has a day to open on.
    if (day && day->date(calendar_)) {
        return QString::fromStdString(day->description());
    }
    return startDayKey();
}

QString RepeatEditorModel::startDayKey() const {
    return dayKeyText(startDay());
}

// A name that is not in the table leaves the setting as it is.
void RepeatEditorModel::setChoice(const QString& choice) {
    for (const auto& [value, name] : choiceNames()) {
        if (name == choice) {
            write(RepeatEditing::choose(setting_, value, calendar_.firstWeekday()));
            return;
        }
    }
}

void RepeatEditorModel::setInterval(int interval) {
    RepeatSpec spec = rule();
    // Clamping comes before write, so asking again for a value beyond the limit yields the stored
    // rule and sends no signal.
    spec.interval =
        std::clamp<int64_t>(interval, RepeatSpec::kIntervalLowest, RepeatSpec::kIntervalHighest);
    writeRule(spec);
}

void RepeatEditorModel::toggleWeekday(int weekday) {
    RepeatSpec spec = rule();
    spec.weekdays = RepeatEditing::toggled(spec.weekdays, weekday);
    writeRule(spec);
}

void RepeatEditorModel::toggleMonth(int month) {
    RepeatSpec spec = rule();
    spec.months = RepeatEditing::toggled(spec.months, month);
    writeRule(spec);
}

void RepeatEditorModel::toggleMonthDay(int day) {
    RepeatSpec spec = rule();
    spec.monthDays = RepeatEditing::toggledMonthDay(spec.monthDays, day);
    writeRule(spec);
}

void RepeatEditorModel::setByWeekday(bool on) {
    // The day and the weekday both come from start_ in calendar_, so the ordinal and the weekday
    // describe the same day.
    writeRule(RepeatEditing::byWeekday(rule(), on, startDay(), calendar_.weekday(start_)));
}

void RepeatEditorModel::setNthOrdinal(int ordinal) {
    RepeatSpec spec = rule();
    // Without an nth weekday there is nothing to change; a setting that already holds this rule
    // then stops at write's equality check.
    if (spec.nth) {
        spec.nth->ordinal = ordinal;
    }
    writeRule(spec);
}

void RepeatEditorModel::setNthWeekday(int weekday) {
    RepeatSpec spec = rule();
    // A weekday outside 1 to 7 is ignored and the previous one stays.
    if (spec.nth && weekday >= 1 && weekday <= 7) {
        spec.nth->weekday = weekday;
    }
    writeRule(spec);
}

void RepeatEditorModel::setEndKind(const QString& kind) {
    // Any text other than the two tested below counts as never.
    EndKind end = EndKind::never;
    if (kind == QLatin1String("onDay")) {
        end = EndKind::onDay;
    } else if (kind == QLatin1String("afterCount")) {
        end = EndKind::afterCount;
    }
    writeRule(RepeatEditing::withEndKind(rule(), end, startDay()));
}

void RepeatEditorModel::setCount(int count) {
    RepeatSpec spec = rule();
    // Makes the rule end after a count, whatever its end was before. A count of 0 becomes 1 and
    // 5000 becomes 999.
    spec.end = RepeatSpec::End::afterCount(
        std::clamp(count, RepeatEditing::kCountLowest, RepeatEditing::kCountHighest));
    writeRule(spec);
}

void RepeatEditorModel::setEndDay(const QString& dayKey) {
    // Text that does not parse as a day changes nothing; a parsed one makes the rule end on a day,
    // whatever its end was before.
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day) {
        return;
    }
    RepeatSpec spec = rule();
    spec.end = RepeatSpec::End::onDay(std::max(*day, startDay()));
    writeRule(spec);
}

}  // namespace daybrook
