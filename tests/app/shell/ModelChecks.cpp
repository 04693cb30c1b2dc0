/*
 * Checks a running model for contradictions and gives each one found as a sentence, so an empty
 * list means that all is well. One entry point looks only at what the model holds in memory: focus
 * day, selected range and panel. The other compares the model with what it has saved, the files of
 * the data folder and the stored flags. The helpers take the model as const and only read the
 * disk, and they share no state, so the checks can be repeated at will between actions.
 */
#include "ModelChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <QDir>

#include "days/AppCalendar.h"
#include "events/EventHub.h"
#include "ics/EventCalendar.h"
#include "model/AppModel.h"

namespace daybrook::exercise {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Asks the grid for the row of the focus day and then for the seven days of that row, so the two
// lookups must agree. The comparison is exact: the focus has to be the very instant the grid gives
// for one of those days, not just a time within it.
QStringList checkFocusDay(const AppModel& model) {
    const WeekGrid& grid = model.grid();
    const Instant focus = model.navigation()->focusDateStart();
    const std::array<Instant, 7> week = grid.days(grid.row(focus));
    if (std::find(week.begin(), week.end(), focus) == week.end()) {
        return {QStringLiteral("the focus day %1 is no day of the grid")
                    .arg(model.navigation()->focusKey())};
    }
    return {};
}

// No selection passes, and so does a range of one day, since only a lower bound after the upper
// one is a fault: 18 to 18 June is fine, 20 to 18 June is reported.
QStringList checkRange(const AppModel& model) {
    const std::optional<Selection::DateRange> range = model.selection()->selectedRange();
    if (range && range->lower > range->upper) {
        return {QStringLiteral("the selected range runs backwards: %1 to %2")
                    .arg(model.selection()->rangeStartKey(), model.selection()->rangeEndKey())};
    }
    return {};
}

bool hasCalendar(const AppModel& model, const std::string& id) {
    for (const CalendarInfo& info : model.events()->calendars()) {
        // An id matches as it stands or with "app:" put before it, so a page naming "work" finds a
        // calendar listed as "work" or as "app:work". It does not work the other way: "app:work"
        // does not find "work".
        if (info.id == id || info.id == "app:" + id) {
            return true;
        }
    }
    return false;
}

bool hasCalendarSet(const AppModel& model, const std::string& id) {
    const std::vector<CalendarSet>& sets = model.events()->calendarSets();
    return std::any_of(sets.begin(), sets.end(),
                       [&](const CalendarSet& set) { return set.id == id; });
}

bool hasDayOff(const AppModel& model, const std::string& id) {
    // The calendar can be absent, so it is tested before its entry is looked up; without one, no
    // day off exists.
    return model.daysOff()->daysOffCalendar() &&
           model.daysOff()->daysOffCalendar()->entry(id).has_value();
}

// An editor page that names a thing the model does not have cannot be shown.
QStringList checkEditorPage(const AppModel& model, const EditorPage& page) {
    const auto missing = [&](const char* what, const std::string& id) {
        return QStringList{
            QStringLiteral("the panel shows the %1 page of %2 \"%3\", which the "
                           "model does not have")
                .arg(text(std::string(page.kindName())), QString::fromLatin1(what), text(id))};
    };
    // In the four branches with an optional id, a page without one names nothing to look up and
    // passes. Kinds of page not listed here pass as well.
    if (const auto* format = std::get_if<EditorPage::Format>(&page.value)) {
        if (format->id && !model.copyTexts()->copyFormats().format(*format->id)) {
            return missing("copy format", *format->id);
        }
    } else if (const auto* dayOff = std::get_if<EditorPage::DayOff>(&page.value)) {
        if (dayOff->id && !hasDayOff(model, *dayOff->id)) {
            return missing("day off", *dayOff->id);
        }
    } else if (const auto* calendar = std::get_if<EditorPage::CalendarEditor>(&page.value)) {
        if (calendar->id && !hasCalendar(model, *calendar->id)) {
            return missing("calendar", *calendar->id);
        }
    } else if (const auto* set = std::get_if<EditorPage::CalendarSetEditor>(&page.value)) {
        if (set->id && !hasCalendarSet(model, *set->id)) {
            return missing("calendar set", *set->id);
        }
    } else if (const auto* event = std::get_if<EditorPage::Event>(&page.value)) {
        // Only the presence of an id is checked here; the occurrence is not looked up in the
        // model, so an id that is merely unknown passes.
        if (event->occurrenceID.empty()) {
            return missing("event", event->occurrenceID);
        }
    }
    return {};
}

QStringList checkPanel(const AppModel& model) {
    const PanelContent& panel = model.panel()->content();
    if (const std::vector<DateCandidate>* candidates = panel.asCandidates()) {
        if (candidates->empty()) {
            return {QStringLiteral("the panel lists readings, but none")};
        }
    } else if (const PanelContent::Weekday* weekday = panel.asWeekday()) {
        // Weekdays count from 1 to 7, so a zero-based number shows up here as 0.
        if (weekday->number < 1 || weekday->number > 7) {
            return {QStringLiteral("the panel shows weekday %1").arg(weekday->number)};
        }
    } else if (const EditorPage* page = panel.asEditor()) {
        return checkEditorPage(model, *page);
    }
    return {};
}

// Binary mode keeps line endings as they are on disk, which the byte comparison with the encoded
// calendar needs. A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every file of the folder reads as what its name says it is; nothing else lies there.
QStringList checkFilesRead(const std::filesystem::path& folder) {
    QStringList faults;
    std::error_code error;
    // Given the error code, a folder that cannot be opened makes an empty loop instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        if (entry.is_directory()) {
            continue;
        }
        // The comparison is case-sensitive, so "work.ICS" would be reported as a stray file.
        if (extension == ".ics") {
            if (!EventCalendar::read(fileBytes(entry.path())).calendar()) {
                faults.append(
                    QStringLiteral("the calendar file %1 no longer reads").arg(text(name)));
            }
        } else if (extension == ".json") {
            if (!AppCalendar::read(fileBytes(entry.path())).asLoaded()) {
                faults.append(
                    QStringLiteral("the days-off file %1 no longer reads").arg(text(name)));
            }
        } else {
            faults.append(QStringLiteral("the data folder holds a stray file %1").arg(text(name)));
        }
    }
    return faults;
}

// The application's calendars on disk are those of the model, byte for byte as it would
// write them.
QStringList checkEventCalendars(const AppModel& model, const std::filesystem::path& folder) {
    QStringList faults;
    // The file names the model accounts for, gathered in the first loop so that the second can
    // find files that belong to no calendar.
    std::set<std::string> held;
    for (const AppCalendarEntry& entry : model.events()->appCalendars()) {
        held.insert(entry.fileName);
        const std::filesystem::path path = folder / entry.fileName;
        // Tested apart from the contents because a missing file would read as empty bytes and be
        // reported as a difference.
        if (!std::filesystem::exists(path)) {
            faults.append(QStringLiteral("the calendar \"%1\" has no file %2")
                              .arg(text(entry.calendar.name()), text(entry.fileName)));
        } else if (fileBytes(path) != entry.calendar.encoded()) {
            faults.append(QStringLiteral("the file %1 differs from the calendar \"%2\" the "
                                         "program shows")
                              .arg(text(entry.fileName), text(entry.calendar.name())));
        }
    }
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = file.path().filename().string();
        // Other extensions are passed over, as the days-off file lies in the same folder and has a
        // check of its own.
        if (file.path().extension() == ".ics" && !held.count(name)) {
            faults.append(
                QStringLiteral("the calendar file %1 is not among the program's").arg(text(name)));
        }
    }
    return faults;
}

QStringList checkDaysOff(const AppModel& model, const std::filesystem::path& folder) {
    // Both the calendar and its file name are needed for a comparison; lacking either, there is
    // nothing to compare and the check passes.
    if (!model.daysOff()->daysOffCalendar() || !model.daysOff()->daysOffFileName()) {
        return {};
    }
    const std::filesystem::path path = folder / *model.daysOff()->daysOffFileName();
    const AppCalendarLoad load = AppCalendar::read(fileBytes(path));
    // A file that does not load counts as differing, and that test must come first because the
    // calendar is reached through the loaded result. The calendars are compared as values, so
    // unlike the event calendars the bytes may differ.
    if (!load.asLoaded() || load.asLoaded()->calendar != *model.daysOff()->daysOffCalendar()) {
        return {QStringLiteral("the days-off file %1 differs from the days off the program shows")
                    .arg(text(*model.daysOff()->daysOffFileName()))};
    }
    return {};
}

QStringList checkFlags(const AppModel& model) {
    const std::optional<QByteArray> stored = model.defaults().data(QStringLiteral("flaggedDays"));
    // When nothing is stored, empty bytes are decoded, and the result has to equal the flags in
    // memory.
    const FlagStore saved = FlagStore::decoding(stored.value_or(QByteArray()).toStdString());
    if (saved != model.selection()->flags()) {
        return {QStringLiteral("the saved flags differ from the flags the program shows")};
    }
    return {};
}

}  // namespace

QStringList checkModel(const AppModel& model) {
    return checkFocusDay(model) + checkRange(model) + checkPanel(model);
}

// Compares with the disk as it is at the moment of the call, so a calendar change the model holds
// but has not yet written is reported as a difference. Call it once saving is done.
QStringList checkSavedData(const AppModel& model, const QString& dataFolder) {
    const std::filesystem::path folder = dataFolder.toStdString();
    return checkFilesRead(folder) + checkEventCalendars(model, folder) +
           checkDaysOff(model, folder) + checkFlags(model);
}

}  // namespace daybrook::exercise
