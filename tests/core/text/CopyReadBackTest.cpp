#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "text/CopyComposer.h"
#include "text/DateQuery.h"
#include "text/TextVerifier.h"

namespace daybrook {
namespace {

using Preset = CopyFormat::Preset;

// What a user copies out of the program and pastes back: each copy text must read back, in the
// message check and in the typed-date field, as the day it was written for. The languages are
// those whose notations the check reads.
const std::vector<std::string> kLocales = {"en_US", "en_GB", "ja_JP"};

// The day-of-the-year phrase names no date, and the numeric preset writes day/month in
// British English, which the check reads month first as every other slash date.
bool readsBack(Preset preset, const std::string& locale) {
    return preset != Preset::dayOfYear && !(preset == Preset::numeric && locale == "en_GB");
}

class CopyReadBackTest : public ::testing::Test {
protected:
    Calendar calendar = calendarIn("Asia/Tokyo", "en_US");

    Instant dayStart(const DayKey& day) const { return *day.date(calendar); }

    // Every 61st day from 1985 to 2040, and the days around the last era changes.
    std::vector<DayKey> days() const {
        std::vector<DayKey> list = {DayKey(1926, 12, 24), DayKey(1926, 12, 25), DayKey(1989, 1, 7),
                                    DayKey(1989, 1, 8),   DayKey(2019, 4, 30),  DayKey(2019, 5, 1)};
        for (DayKey day(1985, 1, 1); day < DayKey(2041, 1, 1); day = day.adding(61)) {
            list.push_back(day);
        }
        return list;
    }

    // The dates the check found, with the one relative phrases excluded.
    std::vector<VerifiedMention> dateMentions(const std::string& text, Instant today) const {
        std::vector<VerifiedMention> dates;
        for (const VerifiedMention& mention :
             TextVerifier::verify(text, today, calendar).mentions) {
            if (!std::holds_alternative<VerifiedMention::Relative>(mention.verdict)) {
                dates.push_back(mention);
            }
        }
        return dates;
    }

    // The one day the typed-date field reads: a candidate, or a checked date with its weekday.
    std::optional<Instant> typedReading(const std::string& text, Instant today) const {
        const InputInterpretation reading =
            DateQuery::interpret(text, DateQuery::Context(today, today, calendar));
        if (const auto* candidates =
                std::get_if<InputInterpretation::Candidates>(&reading.outcome)) {
            return candidates->list.front().date;
        }
        if (const auto* checked = std::get_if<Verification>(&reading.outcome);
            checked && checked->mentions.size() == 1) {
            return checked->mentions.front().date;
        }
        return std::nullopt;
    }
};

bool isRight(const VerifiedMention& mention) {
    return std::holds_alternative<VerifiedMention::Match>(mention.verdict) ||
           std::holds_alternative<VerifiedMention::NoWeekday>(mention.verdict);
}

// A format without a year reads back in the year it was written in: the reader's today is the
// first of January of the day's year, and the composer's today that day or a year later (so
// the short formats write the year or leave it out).
TEST_F(CopyReadBackTest, EveryPresetInEveryLanguageReadsBackAsTheSameDay) {
    int failures = 0;
    for (const DayKey& day : days()) {
        const Instant readerToday = dayStart(DayKey(day.year(), 1, 1));
        for (const Instant composerToday : {readerToday, dayStart(DayKey(day.year() + 1, 1, 1))}) {
            const CopyComposer composer(calendar, composerToday, nullptr);
            for (const Preset preset : CopyFormat::allPresets) {
                const CopyFormat format(preset);
                const Instant written = dayStart(day) + (format.isTimed() ? 37800000.0 : 0.0);
                for (const std::string& locale : kLocales) {
                    const std::optional<std::string> line = composer.line(format, written, locale);
                    if (!line || !readsBack(preset, locale)) {
                        continue;
                    }
                    const std::vector<VerifiedMention> found = dateMentions(*line, readerToday);
                    const bool checked = found.size() == 1 && found.front().date == dayStart(day) &&
                                         isRight(found.front());
                    const bool typed = typedReading(*line, readerToday) == dayStart(day);
                    if ((!checked || !typed) && ++failures <= 20) {
                        ADD_FAILURE()
                            << format.id() << " in " << locale << " for " << day.description()
                            << " wrote \"" << *line << "\"" << (checked ? "" : ", checked wrong")
                            << (typed ? "" : ", typed wrong");
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// The copied range of days: both ends, the second one read from the first across a year end;
// British English writes a range inside one month with the month at its end only.
TEST_F(CopyReadBackTest, CopiedRangesReadBackAsBothDays) {
    int failures = 0;
    for (const DayKey& first : days()) {
        const Instant readerToday = dayStart(DayKey(first.year(), 1, 1));
        const CopyComposer composer(calendar, readerToday, nullptr);
        for (const int64_t length : {1, 4, 19, 45}) {
            const DayKey last = first.adding(length);
            for (const std::string& locale : kLocales) {
                const std::string text =
                    composer.text(CopyComposer::Range{dayStart(first), dayStart(last)}, {locale});
                const std::vector<VerifiedMention> found = dateMentions(text, readerToday);
                const bool right = found.size() == 2 && found[0].date == dayStart(first) &&
                                   found[1].date == dayStart(last) && isRight(found[0]) &&
                                   isRight(found[1]);
                if (!right && ++failures <= 20) {
                    ADD_FAILURE() << locale << " range " << first.description() << " to "
                                  << last.description() << " wrote \"" << text << "\"";
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace daybrook
