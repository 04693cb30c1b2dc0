/*
 * Puts the model into a prepared state read from the demo keys of the settings. The stages run in
 * a fixed order because later ones build on earlier ones: the event window is loaded around the
 * focus date, and the editor page is chosen from the occurrences, calendars and copy formats that
 * are in place by then. Each stage reads its own keys and hands the values to the part of the
 * model that keeps them.
 */
#include "model/AppModel.h"

#include "days/ZoneList.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

#include <charconv>

#include "events/DemoCalendars.h"
#include "events/EventHub.h"

namespace daybrook {

namespace {

// Empty pieces are dropped, so "a,,b" gives two pieces and an empty text gives none.
QStringList pieces(const QString& text, const QString& separator) {
    return text.split(separator, Qt::SkipEmptyParts);
}

// A whole decimal number and nothing else: no blanks, no other digits than ASCII ones.
std::optional<int64_t> decimalInteger(const QString& text) {
    const std::string bytes = text.toStdString();
    const char* first = bytes.data();
    const char* last = bytes.data() + bytes.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here and "+7"
    // reads as 7.
    if (first != last && *first == '+') {
        ++first;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large for 64 bits reports an error, and "12a" stops before the end of the text;
    // both count as no number.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

std::optional<DayKey> dayText(const QString& text) {
    return DayKey::parse(text.toStdString());
}

// The id follows from the position in the written list, so the same list gives the same ids on
// every run.
std::string numbered(int index) {
    return "demo" + std::to_string(index);
}

}  // namespace

// Each key is independent and applied in a fixed order; a value that does not read is
// skipped, piece by piece for lists. Keys that replace the user's data switch its writing
// off first, so a staged run never overwrites what it replaced.
void AppModel::applyDemoSettings() {
    daysOff_->stage();
    stageLists();
    stageTimeAndFlags();
    stageFocusAndInput();
    stageEventsAndPanels();
    // Must stay last: it looks up the focus date, its occurrences, the app's calendars and the
    // copy formats, all of which the stages above may replace.
    stageEditor();
}

void AppModel::stageLists() {
    if (const std::optional<QString> text = defaults().text("demoZones")) {
        places_->stopPersistingZones();
        places_->setZoneList(ZoneList::fromList(text->toStdString()));
    }
    if (const std::optional<QString> text = defaults().text("demoCopyLocales")) {
        copyTexts_->stopPersistingCopyLocales();
        copyTexts_->setCopyLocales(CopyLocaleList::fromList(text->toStdString()));
    }
    if (const std::optional<QString> text = defaults().text("demoFormats")) {
        copyTexts_->stopPersistingCopyFormats();
        CopyFormatStore store;
        // Each addition goes first in its group: adding from the last pattern back keeps the
        // written order.
        const QStringList patterns = pieces(*text, "|");
        // For "a|b|c" the loop adds c as demo2, then b as demo1, then a as demo0, so the ids match
        // the written positions. The size is signed in Qt, so an empty list starts at -1 and the
        // loop does not run.
        for (auto index = patterns.size() - 1; index >= 0; --index) {
            store.add(patterns[index].toStdString(), numbered(static_cast<int>(index)));
        }
        copyTexts_->setCopyFormats(std::move(store));
    }
}

void AppModel::stageTimeAndFlags() {
    if (const std::optional<QString> text = defaults().text("demoTime")) {
        std::vector<int64_t> numbers;
        for (const QString& piece : pieces(*text, ":")) {
            if (const std::optional<int64_t> number = decimalInteger(piece)) {
                numbers.push_back(*number);
            }
        }
        // Needs exactly two numbers: "9:30" gives 9 * 60 + 30 = 570, while "9:30:15" is ignored.
        // The ranges are checked on the 64-bit values, before the cast to int could cut them
        // short.
        if (numbers.size() == 2 && numbers[0] >= 0 && numbers[0] <= 23 && numbers[1] >= 0 &&
            numbers[1] <= 59) {
            places_->setFocusMinute(static_cast<int>(numbers[0] * 60 + numbers[1]));
        }
    }
    if (const std::optional<QString> text = defaults().text("demoBaseZone")) {
        places_->setBaseZone(text->toStdString());
    }
    if (const std::optional<QString> text = defaults().text("demoFlags")) {
        std::set<DayKey> days;
        for (const QString& piece : pieces(*text, ",")) {
            if (const std::optional<DayKey> day = dayText(piece)) {
                days.insert(*day);
            }
        }
        // Runs even if no piece could be read; the staged set is then empty. Days written twice
        // count once, as they pass through a set.
        selection_->stageFlags(FlagStore(std::move(days)));
    }
}

void AppModel::stageFocusAndInput() {
    // Kept beyond its own step, because its presence decides below whether the focus day ends a
    // range or just moves the focus.
    const std::optional<QString> rangeFrom = defaults().text("demoRangeFrom");
    if (rangeFrom) {
        // A text can parse as a day and still have no date in the current calendar; such a day is
        // ignored.
        if (const std::optional<DayKey> day = dayText(*rangeFrom); day && day->date(calendar())) {
            navigation_->select(*day, true);
        }
    }
    if (const std::optional<QString> text = defaults().text("demoFocus")) {
        if (const std::optional<DayKey> day = dayText(*text); day && day->date(calendar())) {
            // With both keys the start has been selected above, so extending to this day leaves a
            // range between the two. The order matters: extending first would have no start to
            // work from.
            if (rangeFrom) {
                selection_->extendRange(*day);
            } else {
                navigation_->moveFocus(*day);
            }
            // Read back from the navigation after the focus has been set, so that the month on
            // show is the one that holds the focus day.
            navigation_->setVisibleMonth(Month::of(navigation_->focusDate()));
        }
    }
    if (std::optional<QString> text = defaults().text("demoInput")) {
        // The setting holds a line break as a backslash followed by the letter n; the pair is
        // turned into a real line break here.
        panel_->setInputText(text->replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    const qint64 weekday = defaults().integer("demoWeekday");
    if (weekday >= 1 && weekday <= 7) {
        panel_->toggleWeekdayPanel(static_cast<int>(weekday));
    }
}

void AppModel::stageEventsAndPanels() {
    // Only the presence of the key counts; its value is not read.
    if (defaults().text("demoEvents")) {
        const std::string language = languageCode(texts_->modelLocaleID()).value_or("en");
        events_->installDemo(demoCalendars(language, today()));
        // The samples are made for today, but the focus may have been staged elsewhere. The window
        // is requested around the focus date, since stageEditor asks for the occurrences of that
        // day.
        events_->ensureWindow(navigation_->focusDate());
    }
    if (const std::optional<QString> text = defaults().text("demoSearch")) {
        panel_->setSearchText(*text);
        panel_->show(PanelContent::search());
        preferences_->setShowsInspector(true);
    }
    if (defaults().boolValue("demoFlagFilter")) {
        panel_->setFlagFilter(true);
    }
    if (defaults().boolValue("demoWeather")) {
        stageDemoWeather();
    }
    // Asks whether the key exists instead of testing the number, so that a height of 0 can be told
    // from no height at all.
    if (defaults().contains("demoAgendaHeight")) {
        preferences_->stopPersistingAgendaHeight();
        preferences_->setAgendaHeight(defaults().number("demoAgendaHeight"));
    }
}

void AppModel::stageEditor() {
    const std::optional<QString> word = defaults().text("demoEditor");
    if (!word) {
        return;
    }
    const std::vector<Occurrence>& occurrences = events_->occurrences(navigation_->focusDate());
    // Points into the list held by events_, so it is good only as long as that list is not
    // rebuilt. It is null on a day without occurrences, and the pages that need one then do not
    // open.
    const Occurrence* first = occurrences.empty() ? nullptr : &occurrences.front();
    const auto plain = [&](EditorPage::Plain page) { panel_->openEditor(EditorPage::plain(page)); };

    if (*word == QLatin1String("event")) {
        if (first) {
            panel_->openEditor(EditorPage::event(first->id));
        }
    } else if (*word == QLatin1String("newevent")) {
        // Set before the page opens, and emptied when the key is absent, so no earlier value
        // remains.
        panel_->setStagedRepeat(defaults().text("demoRepeat").value_or(QString()));
        panel_->openEditor(
            EditorPage::eventEditor(EventEditorTarget::newEvent(navigation_->focusDate())));
    } else if (*word == QLatin1String("editevent")) {
        if (first) {
            panel_->openEditor(EditorPage::eventEditor(EventEditorTarget::edit(first->id)));
        }
    } else if (*word == QLatin1String("editrepeat")) {
        // Opens the first recurring occurrence of the focus day; if there is none, no page opens.
        for (const Occurrence& occurrence : occurrences) {
            if (occurrence.isRecurring) {
                panel_->openEditor(EditorPage::eventEditor(EventEditorTarget::edit(occurrence.id)));
                break;
            }
        }
    } else if (*word == QLatin1String("calendars")) {
        plain(EditorPage::Plain::calendars);
    } else if (*word == QLatin1String("calendareditor") || *word == QLatin1String("newcalendar")) {
        const auto& calendars = events_->appCalendars();
        // Without any calendar of the app, "calendareditor" ends up like "newcalendar": the page
        // opens with no calendar id.
        const bool existing = *word == QLatin1String("calendareditor") && !calendars.empty();
        panel_->openEditor(EditorPage::calendarEditor(
            existing ? std::optional<std::string>("app:" + calendars.front().calendar.id())
                     : std::nullopt));
    } else if (*word == QLatin1String("import") || *word == QLatin1String("importfile")) {
        // A staged file: the first sample calendar as another program would have written it.
        if (*word == QLatin1String("importfile") && !events_->appCalendars().empty()) {
            events_->preparseImport("team-events.ics",
                                    events_->appCalendars().front().calendar.encoded());
        }
        plain(EditorPage::Plain::importCalendar);
    } else if (*word == QLatin1String("settings")) {
        plain(EditorPage::Plain::settings);
    } else if (*word == QLatin1String("duplicate") || *word == QLatin1String("duplicatedetails")) {
        stageDuplicate(first);
    } else if (*word == QLatin1String("copy")) {
        plain(EditorPage::Plain::copySettings);
    } else if (*word == QLatin1String("zones")) {
        plain(EditorPage::Plain::zones);
    } else if (*word == QLatin1String("format")) {
        // Stays empty when no format has a pattern, and the page then opens without a format id.
        std::optional<std::string> pattern;
        for (const CopyFormat& format : copyTexts_->copyFormats().formats()) {
            if (format.pattern()) {
                pattern = format.id();
                break;
            }
        }
        panel_->openEditor(EditorPage::format(pattern));
    } else if (*word == QLatin1String("languages")) {
        plain(EditorPage::Plain::languageSearch);
    } else if (*word == QLatin1String("places")) {
        plain(EditorPage::Plain::zoneSearch);
    } else if (*word == QLatin1String("daysoff")) {
        plain(EditorPage::Plain::daysOff);
    } else if (*word == QLatin1String("dayoff")) {
        panel_->openEditor(EditorPage::dayOff(std::nullopt, false));
    } else if (*word == QLatin1String("dayoffedit")) {
        panel_->openEditor(
            EditorPage::dayOff(daysOff_->firstEditableDayOff(navigation_->focusDate()), true));
    } else if (*word == QLatin1String("calendarsets")) {
        plain(EditorPage::Plain::calendarSets);
    } else if (*word == QLatin1String("calendarset")) {
        panel_->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

void AppModel::stageDuplicate(const Occurrence* first) {
    if (!first) {
        return;
    }
    // Copied because the pointer leads into the list of occurrences, while the id is needed up to
    // the last step.
    const std::string id = first->id;
    panel_->setDuplicateTargets({});
    panel_->setStagedDuplicateInput(defaults().text("demoDuplicateInput").value_or(QString()));
    panel_->openEditor(EditorPage::duplicateDates(id));
    std::set<DayKey> targets;
    for (const QString& piece : pieces(defaults().text("demoDuplicateTo").value_or(""), ",")) {
        if (const std::optional<DayKey> day = dayText(piece)) {
            targets.insert(*day);
        }
    }
    // Noted before the set is moved away, since the content of a moved-from set cannot be relied
    // on.
    const bool anyTarget = !targets.empty();
    panel_->setDuplicateTargets(std::move(targets));
    // The details page needs at least one day to copy to; without one the page for choosing dates
    // stays open.
    if (anyTarget && defaults().text("demoEditor") == QLatin1String("duplicatedetails")) {
        panel_->openEditor(EditorPage::eventEditor(EventEditorTarget::duplicate(id)));
    }
}

}  // namespace daybrook
