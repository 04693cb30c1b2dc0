/*
 * Gives the panel's variant-held states the plain forms the views read: case names, the page to go
 * back to, marks for days, and flat items with QString texts. Choices between variant cases go
 * through std::visit with Overloaded, or std::get_if where a single case matters. The panelItem
 * functions come last on that path: they take a date candidate, a checked mention, a whole check
 * or an editor page, call the naming and marking functions, and turn dates into day keys with the
 * calendar passed in. The functions keep no state between calls, so their order does not matter.
 */
#include "model/PanelContent.h"

#include <functional>

#include "days/DayKey.h"
#include "model/Overloaded.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

std::string_view plainName(EditorPage::Plain page) {
    switch (page) {
        case EditorPage::Plain::copySettings:
            return "copySettings";
        case EditorPage::Plain::languageSearch:
            return "languageSearch";
        case EditorPage::Plain::zones:
            return "zones";
        case EditorPage::Plain::zoneSearch:
            return "zoneSearch";
        case EditorPage::Plain::daysOff:
            return "daysOff";
        case EditorPage::Plain::calendars:
            return "calendars";
        case EditorPage::Plain::importCalendar:
            return "importCalendar";
        case EditorPage::Plain::settings:
            return "settings";
        case EditorPage::Plain::calendarSets:
            return "calendarSets";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a new page that lacks a name.
    return "settings";
}

// The two searches and the import go back to the page they belong to. Other plain pages fall to
// the default, so a new subpage closes the whole editor panel until it gets a case here.
std::optional<EditorPage> plainParent(EditorPage::Plain page) {
    switch (page) {
        case EditorPage::Plain::languageSearch:
            return EditorPage::plain(EditorPage::Plain::copySettings);
        case EditorPage::Plain::zoneSearch:
            return EditorPage::plain(EditorPage::Plain::zones);
        case EditorPage::Plain::importCalendar:
            return EditorPage::plain(EditorPage::Plain::calendars);
        default:
            return std::nullopt;
    }
}

}  // namespace

// The visitor needs a lambda for each case, so adding a case to the variant stops the build here
// until it is named. The views point at string literals and stay valid after the target is gone.
std::string_view EventEditorTarget::kindName() const {
    return std::visit(Overloaded{[](const New&) { return std::string_view("new"); },
                                 [](const Edit&) { return std::string_view("edit"); },
                                 [](const Duplicate&) { return std::string_view("duplicate"); }},
                      value);
}

// A Plain page has no name of its own at this level: its enumerator is named by plainName, so
// plain(Plain::zones) answers "zones" and not "plain".
std::string_view EditorPage::kindName() const {
    return std::visit(
        Overloaded{[](const Format&) { return std::string_view("format"); },
                   [](const DayOff&) { return std::string_view("dayOff"); },
                   [](const Event&) { return std::string_view("event"); },
                   [](const DuplicateDates&) { return std::string_view("duplicateDates"); },
                   [](const EventEditor&) { return std::string_view("eventEditor"); },
                   [](const CalendarEditor&) { return std::string_view("calendarEditor"); },
                   [](const CalendarSetEditor&) { return std::string_view("calendarSetEditor"); },
                   [](Plain page) { return plainName(page); }},
        value);
}

bool EditorPage::is(Plain page) const {
    const Plain* plain = std::get_if<Plain>(&value);
    // The pointer is null when the page is one of the cases that carry data, and the test then
    // stops before reading it.
    return plain && *plain == page;
}

// The way back is worked out from the page's own data, not from a history of opened pages. A
// duplicate editor for occurrence "a" closes to duplicateDates("a"), that to event("a"), and that
// out of the panel.
std::optional<EditorPage> EditorPage::parent() const {
    using Result = std::optional<EditorPage>;
    // std::visit needs the same return type from all the lambdas, so each one spells out Result;
    // left to deduction, some would return EditorPage and others std::nullopt_t.
    return std::visit(
        Overloaded{[](const Format&) -> Result { return plain(Plain::copySettings); },
                   [](const DayOff& page) -> Result {
                       // The same day off page can be opened from the list or from elsewhere; the
                       // flag set at creation is the one record of which, and decides whether
                       // closing leads to the list.
                       if (page.fromList) {
                           return plain(Plain::daysOff);
                       }
                       return std::nullopt;
                   },
                   [](const Event&) -> Result { return std::nullopt; },
                   [](const DuplicateDates& page) -> Result { return event(page.occurrenceID); },
                   [](const EventEditor& page) -> Result {
                       // The editor's way back depends on its target, hence a second visit inside
                       // the first. A new event has no earlier page, while the other two carry
                       // their occurrence's id back with them.
                       return std::visit(
                           Overloaded{
                               [](const EventEditorTarget::New&) -> Result { return std::nullopt; },
                               [](const EventEditorTarget::Edit& target) -> Result {
                                   return event(target.occurrenceID);
                               },
                               [](const EventEditorTarget::Duplicate& target) -> Result {
                                   return duplicateDates(target.occurrenceID);
                               }},
                           page.target.value);
                   },
                   [](const CalendarEditor&) -> Result { return plain(Plain::calendars); },
                   [](const CalendarSetEditor&) -> Result { return plain(Plain::calendarSets); },
                   [](Plain page) -> Result { return plainParent(page); }},
        value);
}

std::string_view PanelContent::kindName() const {
    return std::visit(
        Overloaded{[](const Day&) { return std::string_view("day"); },
                   [](const Candidates&) { return std::string_view("candidates"); },
                   [](const Verification&) { return std::string_view("verification"); },
                   [](const Weekday&) { return std::string_view("weekday"); },
                   [](const EditorPage&) { return std::string_view("editor"); },
                   [](const Nothing&) { return std::string_view("nothing"); },
                   [](const Search&) { return std::string_view("search"); }},
        value);
}

// The pointer leads into this content's own variant. It is null for another case, and it dangles
// once the content is destroyed or its value switches to another case.
const std::vector<DateCandidate>* PanelContent::asCandidates() const {
    const Candidates* candidates = std::get_if<Candidates>(&value);
    return candidates ? &candidates->list : nullptr;
}

const Verification* PanelContent::asVerification() const {
    return std::get_if<Verification>(&value);
}

const PanelContent::Weekday* PanelContent::asWeekday() const {
    return std::get_if<Weekday>(&value);
}

const EditorPage* PanelContent::asEditor() const {
    return std::get_if<EditorPage>(&value);
}

std::string_view rawValue(DayMark mark) {
    switch (mark) {
        case DayMark::match:
            return "match";
        case DayMark::mismatch:
            return "mismatch";
        case DayMark::info:
            return "info";
        case DayMark::relative:
            return "relative";
        case DayMark::candidate:
            return "candidate";
    }
    // Fallback for a value outside the enumerators, the same name as DayMark::info.
    return "info";
}

// Six verdicts share four marks: Mismatch and Nonexistent both give mismatch, MatchesIfPast and
// NoWeekday both give info. The mark candidate does not come from a verdict.
DayMark markOf(const VerifiedMention::Verdict& verdict) {
    return std::visit(
        Overloaded{[](const VerifiedMention::Mismatch&) { return DayMark::mismatch; },
                   [](const VerifiedMention::MatchesIfPast&) { return DayMark::info; },
                   [](const VerifiedMention::Relative&) { return DayMark::relative; },
                   [](const VerifiedMention::Match&) { return DayMark::match; },
                   [](const VerifiedMention::NoWeekday&) { return DayMark::info; },
                   [](const VerifiedMention::Nonexistent&) { return DayMark::mismatch; }},
        verdict);
}

// Meant to be applied step by step in mention order, with the result passed on as the next earlier
// mark. For info, match, relative, mismatch the mark goes info, match, match, mismatch. The order
// counts among the softer marks: relative then info ends as info, the reverse as relative.
DayMark mergedMark(DayMark earlier, DayMark later) {
    if (earlier == DayMark::mismatch) {
        return DayMark::mismatch;
    }
    if (earlier == DayMark::match) {
        return later == DayMark::mismatch ? DayMark::mismatch : DayMark::match;
    }
    // The earlier mark is info, relative or candidate here, so whatever comes later replaces it, a
    // match or mismatch included.
    return later;
}

// Keeps apart what markOf joins: noWeekday and matchesIfPast have the same mark, but a view can
// still word them differently by this name.
std::string_view verdictName(const VerifiedMention::Verdict& verdict) {
    return std::visit(
        Overloaded{
            [](const VerifiedMention::Mismatch&) { return std::string_view("mismatch"); },
            [](const VerifiedMention::MatchesIfPast&) { return std::string_view("matchesIfPast"); },
            [](const VerifiedMention::Relative&) { return std::string_view("relative"); },
            [](const VerifiedMention::Match&) { return std::string_view("match"); },
            [](const VerifiedMention::NoWeekday&) { return std::string_view("noWeekday"); },
            [](const VerifiedMention::Nonexistent&) { return std::string_view("nonexistent"); }},
        verdict);
}

std::string_view readingName(const DateCandidate::Reading& reading) {
    return std::visit(
        Overloaded{
            [](const DateCandidate::Date&) { return std::string_view("date"); },
            [](const DateCandidate::WeekdayInWeek&) { return std::string_view("weekdayInWeek"); },
            [](const DateCandidate::OffsetFromSelection&) {
                return std::string_view("offsetFromSelection");
            },
            [](const DateCandidate::OffsetFromToday&) {
                return std::string_view("offsetFromToday");
            },
            [](const DateCandidate::NextOccurrence&) { return std::string_view("nextOccurrence"); },
            [](const DateCandidate::PreviousOccurrence&) {
                return std::string_view("previousOccurrence");
            },
            [](const DateCandidate::Today&) { return std::string_view("today"); }},
        reading);
}

PanelCandidateItem panelItem(const DateCandidate& candidate, const Calendar& calendar) {
    PanelCandidateItem item;
    // The calendar decides which day the date falls on. Items whose keys are to be compared must
    // therefore be made with the same calendar.
    item.dayKey = dayKeyText(DayKey(candidate.date, calendar));
    item.reading = utf8(readingName(candidate.reading));
    item.clampedToMonthEnd = candidate.clampedToMonthEnd;
    item.id = QString::fromStdString(candidate.id());
    return item;
}

PanelMentionItem panelItem(const VerifiedMention& mention, const Calendar& calendar) {
    PanelMentionItem item;
    // A mention without a date has no day to mark, so key and mark both stay empty, even for a
    // verdict such as Nonexistent that markOf would turn into mismatch. The verdict name below is
    // filled in either way.
    if (mention.date) {
        item.dayKey = dayKeyText(DayKey(*mention.date, calendar));
        item.mark = utf8(rawValue(markOf(mention.verdict)));
    }
    item.verdict = utf8(verdictName(mention.verdict));
    item.text = QString::fromStdString(mention.text);
    // The range is copied without conversion, so it has to count UTF-16 units already, as the item
    // promises.
    item.start = mention.range.start;
    item.length = mention.range.length;
    // Of the verdicts, these two are read for a second date and a stated weekday. The rest leave
    // suggestionKey empty and statedWeekday at 0, which views can take as nothing to offer.
    if (const auto* mismatch = std::get_if<VerifiedMention::Mismatch>(&mention.verdict)) {
        item.suggestionKey = dayKeyText(DayKey(mismatch->suggestion, calendar));
        item.statedWeekday = mismatch->statedWeekday;
    } else if (const auto* past = std::get_if<VerifiedMention::MatchesIfPast>(&mention.verdict)) {
        item.suggestionKey = dayKeyText(DayKey(past->pastDate, calendar));
        item.statedWeekday = past->statedWeekday;
    }
    return item;
}

PanelVerificationItem panelItem(const Verification& verification, const Calendar& calendar) {
    PanelVerificationItem item;
    item.text = QString::fromStdString(verification.text);
    for (const VerifiedMention& mention : verification.mentions) {
        // A QVariantList holds QVariants, so each item is wrapped as its gadget type; QML can then
        // still read its properties. The order of the mentions is kept.
        item.mentions.append(QVariant::fromValue(panelItem(mention, calendar)));
    }
    // Both counts come from the verification itself and not from the marks of the items built
    // above.
    item.matchCount = verification.matchCount();
    item.mismatchCount = verification.mismatchCount();
    return item;
}

// Flattens the page into one item with the same fields for all kinds. A field that a kind does not
// use keeps its default, so views should look at the kind first.
EditorPageItem panelItem(const EditorPage& page) {
    EditorPageItem item;
    item.kind = utf8(page.kindName());
    // Only the kind of the page behind this one is passed on, not its id. It stays empty when
    // closing leaves the panel.
    if (const std::optional<EditorPage> parent = page.parent()) {
        item.parentKind = utf8(parent->kindName());
    }
    std::visit(Overloaded{[&](const EditorPage::Format& format) {
                              item.id = optionalText(format.id);
                              // Tells a page for something new from one for something that exists,
                              // without relying on how a missing id is written as text.
                              item.hasID = format.id.has_value();
                          },
                          [&](const EditorPage::DayOff& dayOff) {
                              item.id = optionalText(dayOff.id);
                              item.hasID = dayOff.id.has_value();
                              item.fromList = dayOff.fromList;
                          },
                          [&](const EditorPage::Event& event) {
                              item.id = QString::fromStdString(event.occurrenceID);
                              item.hasID = true;
                          },
                          [&](const EditorPage::DuplicateDates& duplicate) {
                              item.id = QString::fromStdString(duplicate.occurrenceID);
                              item.hasID = true;
                          },
                          [&](const EditorPage::EventEditor& editor) {
                              item.target = utf8(editor.target.kindName());
                              // True for a new event too, because its id field holds the day key
                              // of the chosen day.
                              item.hasID = true;
                              std::visit(Overloaded{[&](const EventEditorTarget::New& target) {
                                                        item.id = dayKeyText(target.date);
                                                    },
                                                    [&](const auto& target) {
                                                        // Edit and Duplicate both land in this generic
                                                        // lambda, since both have an occurrenceID. New does
                                                        // not: with equally good matches, overload
                                                        // resolution prefers the plain lambda to the
                                                        // template.
                                                        item.id = QString::fromStdString(
                                                            target.occurrenceID);
                                                    }},
                                         editor.target.value);
                          },
                          [&](const EditorPage::CalendarEditor& editor) {
                              item.id = optionalText(editor.id);
                              item.hasID = editor.id.has_value();
                          },
                          [&](const EditorPage::CalendarSetEditor& editor) {
                              item.id = optionalText(editor.id);
                              item.hasID = editor.id.has_value();
                          },
                          [](EditorPage::Plain) {}},
               page.value);
    return item;
}

}  // namespace daybrook

// Equal targets hash alike, as unordered containers require. The case index goes into the seed so
// that editing and duplicating the same occurrence differ: with h as the hash of its id, they give
// 31 + h and 62 + h before any wraparound.
std::size_t std::hash<daybrook::EventEditorTarget>::operator()(
    const daybrook::EventEditorTarget& target) const noexcept {
    using daybrook::EventEditorTarget;
    std::size_t seed = target.value.index();
    if (const auto* made = std::get_if<EventEditorTarget::New>(&target.value)) {
        return seed * 31 + std::hash<daybrook::DayKey>()(made->date);
    }
    if (const auto* edit = std::get_if<EventEditorTarget::Edit>(&target.value)) {
        return seed * 31 + std::hash<std::string>()(edit->occurrenceID);
    }
    // Duplicate is the one case left after the two checks. A fourth case would make std::get throw
    // here, and since the function is noexcept that would end the program.
    const auto& duplicate = std::get<EventEditorTarget::Duplicate>(target.value);
    return seed * 31 + std::hash<std::string>()(duplicate.occurrenceID);
}
