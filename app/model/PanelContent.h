#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "text/DateQuery.h"

namespace daybrook {

// What the event editor edits: a new event on a day, an occurrence, or a copy of an
// occurrence to be saved onto the chosen duplicate days.
struct EventEditorTarget {
    struct New {
        DayKey date;
        bool operator==(const New&) const = default;
    };
    struct Edit {
        std::string occurrenceID;
        bool operator==(const Edit&) const = default;
    };
    struct Duplicate {
        std::string occurrenceID;
        bool operator==(const Duplicate&) const = default;
    };

    std::variant<New, Edit, Duplicate> value;

    static EventEditorTarget newEvent(const DayKey& date) { return {New{date}}; }
    static EventEditorTarget edit(std::string id) { return {Edit{std::move(id)}}; }
    static EventEditorTarget duplicate(std::string id) { return {Duplicate{std::move(id)}}; }

    std::string_view kindName() const;
    bool operator==(const EventEditorTarget&) const = default;
};

// One page of the editor panel, with the page closing it returns to.
struct EditorPage {
    struct Format {
        std::optional<std::string> id;  // none: a new pattern
        bool operator==(const Format&) const = default;
    };
    struct DayOff {
        std::optional<std::string> id;  // none: a new day off
        bool fromList = false;
        bool operator==(const DayOff&) const = default;
    };
    struct Event {
        std::string occurrenceID;
        bool operator==(const Event&) const = default;
    };
    struct DuplicateDates {
        std::string occurrenceID;
        bool operator==(const DuplicateDates&) const = default;
    };
    struct EventEditor {
        EventEditorTarget target;
        bool operator==(const EventEditor&) const = default;
    };
    struct CalendarEditor {
        std::optional<std::string> id;  // none: a new calendar
        bool operator==(const CalendarEditor&) const = default;
    };
    struct CalendarSetEditor {
        std::optional<std::string> id;  // none: a new set
        bool operator==(const CalendarSetEditor&) const = default;
    };
    // The pages that carry nothing, told apart by their kind.
    enum class Plain {
        copySettings,
        languageSearch,
        zones,
        zoneSearch,
        daysOff,
        calendars,
        importCalendar,
        settings,
        calendarSets
    };

    std::variant<Format, DayOff, Event, DuplicateDates, EventEditor, CalendarEditor,
                 CalendarSetEditor, Plain>
        value;

    static EditorPage format(std::optional<std::string> id) { return {Format{std::move(id)}}; }
    static EditorPage dayOff(std::optional<std::string> id, bool fromList) {
        return {DayOff{std::move(id), fromList}};
    }
    static EditorPage event(std::string id) { return {Event{std::move(id)}}; }
    static EditorPage duplicateDates(std::string id) { return {DuplicateDates{std::move(id)}}; }
    static EditorPage eventEditor(EventEditorTarget target) {
        return {EventEditor{std::move(target)}};
    }
    static EditorPage calendarEditor(std::optional<std::string> id) {
        return {CalendarEditor{std::move(id)}};
    }
    static EditorPage calendarSetEditor(std::optional<std::string> id) {
        return {CalendarSetEditor{std::move(id)}};
    }
    static EditorPage plain(Plain page) { return {page}; }

    // The case name: "format", "dayOff", … "calendarSets".
    std::string_view kindName() const;
    bool is(Plain page) const;
    // The page closing this one returns to; none leaves the editor panel.
    std::optional<EditorPage> parent() const;

    bool operator==(const EditorPage&) const = default;
};

// What the scheduling panel shows.
struct PanelContent {
    struct Candidates {
        std::vector<DateCandidate> list;
        bool operator==(const Candidates&) const = default;
    };
    struct Weekday {
        int number = 1;  // 1 = Sunday … 7 = Saturday
        bool operator==(const Weekday&) const = default;
    };
    struct Day {
        bool operator==(const Day&) const = default;
    };
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    struct Search {
        bool operator==(const Search&) const = default;
    };

    std::variant<Day, Candidates, Verification, Weekday, EditorPage, Nothing, Search> value;

    static PanelContent day() { return {Day{}}; }
    static PanelContent candidates(std::vector<DateCandidate> list) {
        return {Candidates{std::move(list)}};
    }
    static PanelContent verification(Verification verification) {
        return {std::move(verification)};
    }
    static PanelContent weekday(int number) { return {Weekday{number}}; }
    static PanelContent editor(EditorPage page) { return {std::move(page)}; }
    static PanelContent nothing() { return {Nothing{}}; }
    static PanelContent search() { return {Search{}}; }

    // The case name: "day", "candidates", "verification", "weekday", "editor", "nothing",
    // "search".
    std::string_view kindName() const;
    bool isDay() const { return std::holds_alternative<Day>(value); }
    bool isSearch() const { return std::holds_alternative<Search>(value); }
    const std::vector<DateCandidate>* asCandidates() const;
    const Verification* asVerification() const;
    const Weekday* asWeekday() const;
    const EditorPage* asEditor() const;

    bool operator==(const PanelContent&) const = default;
};

// The mark the panel puts on a day; the order is the case order.
enum class DayMark { match, mismatch, info, relative, candidate };
inline constexpr std::array<DayMark, 5> kAllDayMarks{
    DayMark::match, DayMark::mismatch, DayMark::info, DayMark::relative, DayMark::candidate};
std::string_view rawValue(DayMark mark);

// The mark a verified mention's verdict gives its day.
DayMark markOf(const VerifiedMention::Verdict& verdict);
// The mark a day keeps when a later mention of the same check lands on it: a mismatch
// outranks a match, a match outranks the softer marks, and between those the later wins.
DayMark mergedMark(DayMark earlier, DayMark later);
// The case name of a verdict: "mismatch", "matchesIfPast", "relative", "match",
// "noWeekday", "nonexistent".
std::string_view verdictName(const VerifiedMention::Verdict& verdict);
// The case name of a reading: "date", "weekdayInWeek", "offsetFromSelection",
// "offsetFromToday", "nextOccurrence", "previousOccurrence", "today".
std::string_view readingName(const DateCandidate::Reading& reading);

// What the views read of the panel, as values QML can hold. Days are day keys.
class PanelCandidateItem {
    Q_GADGET
    QML_VALUE_TYPE(panelCandidate)
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(QString reading MEMBER reading CONSTANT)
    Q_PROPERTY(bool clampedToMonthEnd MEMBER clampedToMonthEnd CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
public:
    QString dayKey;
    QString reading;
    bool clampedToMonthEnd = false;
    QString id;
    bool operator==(const PanelCandidateItem&) const = default;
};

class PanelMentionItem {
    Q_GADGET
    QML_VALUE_TYPE(panelMention)
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(QString mark MEMBER mark CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int length MEMBER length CONSTANT)
    Q_PROPERTY(QString suggestionKey MEMBER suggestionKey CONSTANT)
    Q_PROPERTY(int statedWeekday MEMBER statedWeekday CONSTANT)
public:
    QString dayKey;  // empty when the mention names no day
    QString verdict;
    QString mark;  // empty without a day
    QString text;
    int start = 0;          // UTF-16 position in the checked text, as QML strings count
    int length = 0;         // UTF-16 units
    QString suggestionKey;  // the suggested day of a mismatch, the past day of matchesIfPast
    int statedWeekday = 0;  // 0 when the text states none
    bool operator==(const PanelMentionItem&) const = default;
};

class PanelVerificationItem {
    Q_GADGET
    QML_VALUE_TYPE(panelVerification)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QVariantList mentions MEMBER mentions CONSTANT)
    Q_PROPERTY(int matchCount MEMBER matchCount CONSTANT)
    Q_PROPERTY(int mismatchCount MEMBER mismatchCount CONSTANT)
public:
    QString text;
    QVariantList mentions;  // PanelMentionItem values, in text order
    int matchCount = 0;
    int mismatchCount = 0;
};

class EditorPageItem {
    Q_GADGET
    QML_VALUE_TYPE(editorPage)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool hasID MEMBER hasID CONSTANT)
    Q_PROPERTY(bool fromList MEMBER fromList CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(QString parentKind MEMBER parentKind CONSTANT)
public:
    QString kind;  // empty when the panel shows no editor page
    QString id;    // the page's identifier; for a new event, the day key
    bool hasID = false;
    bool fromList = false;
    QString target;  // of the event editor: "new", "edit" or "duplicate"
    QString parentKind;
    bool operator==(const EditorPageItem&) const = default;
};

PanelCandidateItem panelItem(const DateCandidate& candidate, const Calendar& calendar);
PanelMentionItem panelItem(const VerifiedMention& mention, const Calendar& calendar);
PanelVerificationItem panelItem(const Verification& verification, const Calendar& calendar);
EditorPageItem panelItem(const EditorPage& page);

}  // namespace daybrook

template <>
struct std::hash<daybrook::EventEditorTarget> {
    std::size_t operator()(const daybrook::EventEditorTarget& target) const noexcept;
};
