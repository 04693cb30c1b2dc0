/*
 * Loads one locale's weekday and month names from ICU and uses them to describe a repetition in a
 * line of text. The constructor fills the name lists once, and the lookups by number then go
 * through one bounds-checked helper. The summary starts with the unit and its interval, adds the
 * days or months that unit uses, then the end, and joins the parts. Phrases come from Qt's
 * translations, while names, dates and list wording depend on the locale.
 */
#include "controls/RepeatSymbols.h"

#include <memory>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <QCoreApplication>

#include "model/CountedText.h"
#include "model/DayLabels.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The default n of -1 tells Qt there is no number; a count from 0 up replaces %n and picks the
// plural form.
QString symbolTr(const char* key, int n = -1) {
    return QCoreApplication::translate("RepeatSymbols", key, nullptr, n);
}

// ICU's weekday arrays carry an empty entry 0 and then Sunday … Saturday.
std::vector<QString> weekdaySymbols(const icu::DateFormatSymbols& symbols,
                                    icu::DateFormatSymbols::DtWidthType width) {
    int32_t count = 0;
    const icu::UnicodeString* list =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    std::vector<QString> made;
    // Starting at 1 puts Sunday at index 0, where entry() finds it as weekday number 1.
    for (int32_t i = 1; i < count; ++i) {
        made.push_back(fromICU(list[i]));
    }
    return made;
}

// The reference points into the list or at the static empty text, so the list must outlive its
// use.
const QString& entry(const std::vector<QString>& list, int number) {
    static const QString none;
    if (number < 1 || static_cast<std::size_t>(number) > list.size()) {
        return none;
    }
    return list[static_cast<std::size_t>(number - 1)];
}

}  // namespace

// The symbols are the Gregorian ones whatever the locale's own calendar, so the calendar
// adds nothing beyond the locale for now.
RepeatSymbols::RepeatSymbols([[maybe_unused]] const Calendar& calendar, const std::string& locale)
    : locale_(locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale(locale.c_str());
    // A locale may name another calendar, such as the Buddhist one; this keyword overrides it so
    // the month names stay Gregorian.
    icuLocale.setKeywordValue("calendar", "gregorian", status);
    // ICU calls do nothing when handed a failed status, so a keyword that could not be set must
    // not stop the symbols from loading.
    status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icuLocale, status);
    if (U_FAILURE(status)) {
        // The name lists stay empty here, and each lookup then gives the empty text.
        return;
    }
    std::vector<QString> narrow = weekdaySymbols(symbols, icu::DateFormatSymbols::NARROW);
    // Japanese takes its one-character names from the narrow width, but only if all seven came
    // back; otherwise the abbreviated names serve.
    if (narrow.size() == 7 && std::string(icuLocale.getLanguage()) == "ja") {
        short_ = std::move(narrow);
    } else {
        short_ = weekdaySymbols(symbols, icu::DateFormatSymbols::ABBREVIATED);
    }
    wide_ = weekdaySymbols(symbols, icu::DateFormatSymbols::WIDE);
    int32_t count = 0;
    const icu::UnicodeString* list = symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE,
                                                       icu::DateFormatSymbols::ABBREVIATED);
    for (int32_t i = 0; i < count && i < 12; ++i) {
        months_.push_back(fromICU(list[i]));
    }
}

QString RepeatSymbols::shortWeekday(int weekday) const {
    return entry(short_, weekday);
}

QString RepeatSymbols::wideWeekday(int weekday) const {
    return entry(wide_, weekday);
}

QString RepeatSymbols::month(int month) const {
    return entry(months_, month);
}

QString RepeatSymbols::unitText(RepeatSpec::Unit unit, int64_t interval) {
    const int n = static_cast<int>(interval);
    switch (unit) {
        case RepeatSpec::Unit::day:
            // An interval of 1 has its own phrase without a number: 1 gives "Every Day", 2 gives
            // "Every 2 Days".
            return interval == 1 ? symbolTr("Every Day") : symbolTr("Every %n Days", n);
        case RepeatSpec::Unit::week:
            return interval == 1 ? symbolTr("Every Week") : symbolTr("Every %n Weeks", n);
        case RepeatSpec::Unit::month:
            return interval == 1 ? symbolTr("Every Month") : symbolTr("Every %n Months", n);
        case RepeatSpec::Unit::year:
            return interval == 1 ? symbolTr("Every Year") : symbolTr("Every %n Years", n);
    }
    return {};
}

QString RepeatSymbols::ordinalLabel(int ordinal) {
    switch (ordinal) {
        case 1:
            return symbolTr("1st");
        case 2:
            return symbolTr("2nd");
        case 3:
            return symbolTr("3rd");
        case 4:
            return symbolTr("4th");
        default:
            return symbolTr("Last");
    }
}

QString RepeatSymbols::monthDayText(int day) {
    return day == -1 ? symbolTr("Last Day") : symbolTr("Day %1").arg(day);
}

QString RepeatSymbols::list(const std::vector<QString>& texts, DayTextFormats& formats) const {
    const QString joined = formats.conjunction(texts, locale_);
    // An empty result for a list that has texts means the locale's wording could not be made, so
    // the texts are joined with plain commas below.
    if (!joined.isEmpty() || texts.empty()) {
        return joined;
    }
    QStringList plain;
    for (const QString& text : texts) {
        plain.append(text);
    }
    return plain.join(QStringLiteral(", "));
}

QString RepeatSymbols::summary(const RepeatSetting& setting, const Calendar& calendar,
                               DayTextFormats& formats) const {
    if (setting.kind() == RepeatSetting::Kind::none) {
        return symbolTr("Never");
    }
    // Testing for the spec here also guards the dereference that follows.
    if (setting.kind() == RepeatSetting::Kind::unsupported || !setting.spec()) {
        return symbolTr("Custom");
    }
    const RepeatSpec& spec = *setting.spec();
    // Each part is added only when it has something to say, so no separator stands beside a gap.
    // In English, two weeks with weekdays 2 and 4 read like "Every 2 Weeks · Mon and Wed".
    QStringList parts{unitText(spec.unit, spec.interval)};
    const auto symbolList = [&](const std::vector<int>& numbers, auto symbolOf) {
        std::vector<QString> texts;
        for (int number : numbers) {
            texts.push_back(symbolOf(number));
        }
        return list(texts, formats);
    };
    if (spec.unit == RepeatSpec::Unit::week && !spec.weekdays.empty()) {
        parts.append(symbolList(spec.weekdays, [this](int w) { return shortWeekday(w); }));
    }
    if (spec.unit == RepeatSpec::Unit::year && !spec.months.empty()) {
        parts.append(symbolList(spec.months, [this](int m) { return month(m); }));
    }
    if (spec.unit == RepeatSpec::Unit::month || spec.unit == RepeatSpec::Unit::year) {
        // The nth weekday wins over month days: when a spec holds both, only the nth weekday is
        // written.
        if (spec.nth) {
            parts.append(symbolTr("The %1 %2")
                             .arg(ordinalLabel(spec.nth->ordinal), wideWeekday(spec.nth->weekday)));
        } else if (!spec.monthDays.empty()) {
            parts.append(symbolList(spec.monthDays, [](int d) { return monthDayText(d); }));
        }
    }
    switch (spec.end.kind()) {
        case RepeatSpec::End::Kind::onDay:
            if (const auto day = spec.end.lastDay()) {
                // An end day that is not a real calendar date is left out, and the line then reads
                // as if there were no end.
                if (day->exists()) {
                    parts.append(symbolTr("Until %1").arg(formats.date(*day, calendar, "yMMMd")));
                }
            }
            break;
        case RepeatSpec::End::Kind::afterCount:
            parts.append(countedText("RepeatSymbols", "%n times",
                                     static_cast<int>(spec.end.count().value_or(0))));
            break;
        case RepeatSpec::End::Kind::never:
            break;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::vector<int> weekdayOrder(int firstWeekday) {
    std::vector<int> order;
    for (int i = 0; i < 7; ++i) {
        // Weekdays are shifted to count from 0, wrapped and shifted back: from 2 the order is 2,
        // 3, 4, 5, 6, 7, 1. Adding 7 before the second remainder keeps the result within 1 to 7
        // even for a first weekday below 1, as C++ remainders can be negative: 0 starts at 7.
        order.push_back(((firstWeekday + i - 1) % 7 + 7) % 7 + 1);
    }
    return order;
}

}  // namespace daybrook
