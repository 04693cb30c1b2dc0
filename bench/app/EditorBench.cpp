/*
 * Times the work behind a single change in the event editors: a changed repeat rule with its
 * preview and summary, and the filtering of stored templates by typed text. The repeat benchmarks
 * keep one editor and alternate its rule between two states, one with a rule that never matches
 * and one with a weekly rule. Set-up stays outside the loops.
 */
#include <benchmark/benchmark.h>

#include "controls/RepeatSymbols.h"
#include "editors/RepeatEditorModel.h"
#include "ics/EventTemplate.h"
#include "model/DayLabels.h"

using namespace daybrook;

namespace {

const Instant kStart = 1750240800000.0;  // 2025-06-18 10:00 UTC

// 30 February never comes: the preview searches the whole reach before it gives up.
RepeatSetting neverMatching() {
    return RepeatSetting::rule(RepeatSpec(RepeatSpec::Unit::year, 1, {}, {30}, std::nullopt, {2},
                                          RepeatSpec::End::never(), 1));
}

// One change of the repeat editor: the new rule, its preview and its summary.
void BM_RepeatEditorChangeNeverMatching(benchmark::State& state) {
    const Calendar calendar(Zone::gmt(), "en_US", 1);
    RepeatEditorModel editor;
    editor.setCalendar(calendar);
    editor.setStart(kStart);
    editor.setSetting(neverMatching());
    DayTextFormats formats;
    int interval = 1;
    for (auto _ : state) {
        // The editor starts at 1, so the first pass sets 2 and every call changes the rule. No
        // year has a 30 February, so both intervals leave the preview without a match.
        interval = interval == 1 ? 2 : 1;
        editor.setInterval(interval);
        benchmark::DoNotOptimize(editor.previewText());
        benchmark::DoNotOptimize(editor.symbols().summary(editor.setting(), calendar, formats));
    }
}
BENCHMARK(BM_RepeatEditorChangeNeverMatching)->Unit(benchmark::kMicrosecond);

void BM_RepeatEditorChangeWeekly(benchmark::State& state) {
    const Calendar calendar(Zone::gmt(), "en_US", 1);
    RepeatEditorModel editor;
    editor.setCalendar(calendar);
    editor.setStart(kStart);
    editor.setSetting(RepeatSetting::rule(
        RepeatSpec(RepeatSpec::Unit::week, 1, {2, 4}, {}, {}, RepeatSpec::End::never(), 1)));
    DayTextFormats formats;
    // Not among the starting days 2 and 4, so the toggles switch between {2, 4, 6} and {2, 4} and
    // the rule never runs out of weekdays.
    int weekday = 6;
    for (auto _ : state) {
        editor.toggleWeekday(weekday);
        benchmark::DoNotOptimize(editor.previewText());
        benchmark::DoNotOptimize(editor.symbols().summary(editor.setting(), calendar, formats));
    }
}
BENCHMARK(BM_RepeatEditorChangeWeekly)->Unit(benchmark::kMicrosecond);

// Twenty stored templates filtered by the title as typed, one keystroke at a time.
void BM_TemplateFilterPerKeystroke(benchmark::State& state) {
    std::vector<EventTemplate> items;
    for (int i = 0; i < 20; ++i) {
        items.emplace_back("Weekly planning meeting " + std::to_string(i), false, 540 + i, 60,
                           "app:home", std::nullopt, "Room " + std::to_string(i));
    }
    const RecentTemplates recent(items);
    // The first four are found in all twenty titles. The full-width capitals differ from the
    // stored letters in both width and case, so a plain byte comparison would not find them.
    // "meeting 1" occurs in eleven titles, those numbered 1 and 10 to 19.
    const std::vector<std::string> typed{"m", "me", "mee", "meet", "ＭＥＥＴＩ", "meeting 1"};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recent.matching(typed[next]));
        next = (next + 1) % typed.size();
    }
}
BENCHMARK(BM_TemplateFilterPerKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
