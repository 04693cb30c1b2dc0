/*
 * Turns a list of day keys and the events of those days into plain values that QML can bind to.
 * Setting a part or value the timeline depends on leads to rebuild(), which clears the old content
 * and, once the needed parts are there, fills it again column by column. The geometry comes from
 * the static HourGridLayout functions, and rebuild() joins their boxes back to the occurrences by
 * id. The marker's height has a signal of its own, so reading the clock again costs no rebuild.
 * Clicks run the other way, from a day key and an occurrence id to the panel.
 */
#include "day/HourGridModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include <QColor>
#include <QStringBuilder>

#include "controls/DayGestureActions.h"
#include "days/TimedLayout.h"
#include "days/WeekGrid.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

std::optional<DayKey> parseKey(const QString& text) {
    return DayKey::parse(text.toStdString());
}

// The colour texts of one redraw. Most occurrences take their calendar's colour, so the
// text is made once per calendar instead of once per event.
class ColorTexts {
public:
    // Keeps a reference to the hub and cached texts that are not refreshed, so an object should
    // live no longer than one redraw.
    explicit ColorTexts(const EventHub& events) : events_(events) {}

    QString of(const Occurrence& occurrence) {
        // An occurrence with its own colour goes past the cache; stored under the calendar's id,
        // its colour would spread to the calendar's other events.
        if (occurrence.color) {
            return occurrenceColorText(events_, occurrence);
        }
        auto found = byCalendar_.find(occurrence.calendarID);
        if (found == byCalendar_.end()) {
            // An empty text is stored too, so a calendar without a colour is also looked up once.
            found =
                byCalendar_.emplace(occurrence.calendarID, occurrenceColorText(events_, occurrence))
                    .first;
        }
        return found->second;
    }

private:
    const EventHub& events_;
    std::unordered_map<std::string, QString> byCalendar_;
};

// The first occurrence of each id among a day's occurrences.
std::unordered_map<std::string, const Occurrence*> firstByID(
    const std::vector<Occurrence>& occurrences) {
    // The pointers lead into the caller's vector, which must outlive the map and stay unchanged
    // while it is used.
    std::unordered_map<std::string, const Occurrence*> byID;
    byID.reserve(occurrences.size());
    for (const Occurrence& occurrence : occurrences) {
        // try_emplace leaves an existing entry alone, so for the ids a, b, a the first a stays.
        byID.try_emplace(occurrence.id.str(), &occurrence);
    }
    return byID;
}

// A box's keys with empty values. Copying it copies the map's tree as it stands, so a box
// is made without a key comparison or a rebalance for each of its entries.
const QVariantMap& boxKeys() {
    static const QVariantMap keys = [] {
        QVariantMap made;
        // The list is in alphabetical order, the order in which a QMap iterates. boxItem() fills
        // the values by position, so a new key needs the same sorted place in both functions.
        for (const char* key : {"accessibleName", "color", "day", "height", "id", "showsTime",
                                "timeText", "title", "titleLines", "width", "x", "y"}) {
            made.insert(QString::fromLatin1(key), QVariant());
        }
        return made;
    }();
    return keys;
}

QVariantMap boxItem(const HourGridLayout::Box& box, const QString& day, const QString& title,
                    const QString& time, const QString& color) {
    QVariantMap item = boxKeys();
    // The copy shares its data with the static map until this non-const begin() detaches it, which
    // keeps the shared values empty.
    auto entry = item.begin();
    // The values in the keys' order.
    const auto next = [&entry]([[maybe_unused]] const char* key, QVariant value) {
        // The check runs in debug builds; in a release build a call out of order would put its
        // value under the wrong key.
        Q_ASSERT(entry.key() == QLatin1String(key));
        entry.value() = std::move(value);
        ++entry;
    };
    next("accessibleName", QString(title % QLatin1String(", ") % time));
    next("color", color);
    next("day", day);
    next("height", box.height);
    next("id", QString::fromStdString(box.id));
    // At 52 points an hour, 30 minutes make a box 24 high with a one-line title and no time, 45
    // minutes make 37, which adds the time, and 60 minutes make 50, which allows a second title
    // line.
    next("showsTime", box.height > 34);
    next("timeText", time);
    next("title", title);
    next("titleLines", box.height > 40 ? 2 : 1);
    next("width", box.width);
    next("x", box.x);
    next("y", box.y);
    return item;
}

}  // namespace

QString occurrenceColorText(const EventHub& events, const Occurrence& occurrence) {
    const std::optional<EventColor::RGB> rgb = events.color(occurrence).rgb();
    if (!rgb) {
        return {};
    }
    return QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                            static_cast<float>(rgb->blue))
        .name();
}

// A layer 764 wide with 7 days gives (764 - 64) / 7 = 100. No days count as one, which avoids a
// division by zero.
double HourGridLayout::dayWidth(double layerWidth, std::size_t dayCount) {
    return (layerWidth - kGutter) / static_cast<double>(std::max<std::size_t>(dayCount, 1));
}

std::vector<HourGridLayout::Box> HourGridLayout::dayBoxes(
    const std::vector<Occurrence>& occurrences, const DayKey& day, const Calendar& calendar,
    std::size_t dayIndex, double dayWidth, double hourHeight) {
    std::vector<TimedLayout::Item> items;
    for (const Occurrence& occurrence : occurrences) {
        // All-day occurrences are drawn as chips in their own row, so they must not take up a lane
        // here.
        if (occurrence.isAllDay) {
            continue;
        }
        if (const auto minutes = occurrence.minutes(day, calendar)) {
            items.push_back({occurrence.id, minutes->first, minutes->second});
        }
    }
    std::vector<Box> boxes;
    for (const TimedLayout::Slot& slot : TimedLayout::slots(items)) {
        const double start = static_cast<double>(slot.start);
        const double end = static_cast<double>(slot.end);
        // The 4 points are a margin of 2 on either side of the day. With a day width of 100 and
        // two lanes, a lane is 48 wide; lane 1 of day 1 starts at 100 + 64 + 2 + 48 = 214, and its
        // box is 46 wide. The lower limits keep crowded or short events visible: 10 minutes at 52
        // points an hour would be under 7 high and become 14.
        const double laneWidth = (dayWidth - 4) / static_cast<double>(slot.columns);
        boxes.push_back(Box{
            .id = slot.id,
            .start = slot.start,
            .end = slot.end,
            .x = dayWidth * static_cast<double>(dayIndex) + kGutter + 2 +
                 laneWidth * static_cast<double>(slot.column),
            .y = start / 60 * hourHeight + 1,
            .width = std::max(laneWidth - 2, 4.0),
            .height = std::max((end - start) / 60 * hourHeight - 2, kShortestBox),
        });
    }
    return boxes;
}

// 3 events give 3 chips; 4 give 2 chips and "+2", since the count takes the place of the third
// chip.
HourGridLayout::AllDayCell HourGridLayout::allDayCell(std::size_t count) {
    const int total = static_cast<int>(count);
    if (total <= 3) {
        return {total, 0};
    }
    return {2, total - 2};
}

// Leaves two hours visible above the current one, within 0 to 15: hour 1 gives 0, 9 gives 7 and 22
// gives 15.
int HourGridLayout::firstScrollHour(int currentHour) {
    return std::min(std::max(currentHour - 2, 0), 15);
}

// 9:30 at 52 points an hour gives 9.5 * 52 = 494. Seconds are left out, so the result stays the
// same within a minute.
double HourGridLayout::markerY(Instant now, const Calendar& calendar, double hourHeight) {
    const Calendar::Components parts = calendar.components(now);
    return (static_cast<double>(parts.hour) + static_cast<double>(parts.minute) / 60) * hourHeight;
}

QStringList HourGridLayout::hourLabels(DayTextFormats& formats, const std::string& localeID) {
    const Calendar fixedDay(Zone::gmt(), localeID);
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour) {
        const std::optional<Instant> at = fixedDay.date(2001, 1, 1, hour);
        // An hour that gives no instant still adds an empty label, so that a label's index remains
        // its hour.
        labels << (at ? formats.date(*at, fixedDay, "j") : QString());
    }
    return labels;
}

HourGridModel::HourGridModel(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

// Defined here because the header only declares DayTextFormats, and unique_ptr needs the complete
// type to delete it.
HourGridModel::~HourGridModel() = default;

DayContext* HourGridModel::dayContext() const {
    return dayContext_;
}

void HourGridModel::setDayContext(DayContext* dayContext) {
    if (!rebindPart(this, dayContext_, dayContext)) {
        return;
    }
    if (dayContext_) {
        for (auto signal :
             {&DayContext::todayChanged, &DayContext::calendarChanged, &DayContext::gridChanged}) {
            connect(dayContext_, signal, this, &HourGridModel::rebuild);
        }
    }
    // The content is rebuilt before the part's own signal goes out, so its handlers already read
    // the new content. The other setters that rebuild keep the same order.
    rebuild();
    Q_EMIT dayContextChanged();
}

Preferences* HourGridModel::preferences() const {
    return preferences_;
}

void HourGridModel::setPreferences(Preferences* preferences) {
    if (!followPart(this, &HourGridModel::rebuild, preferences_, preferences,
                    &Preferences::hourHeightChanged)) {
        return;
    }
    rebuild();
    Q_EMIT preferencesChanged();
}

Navigation* HourGridModel::navigation() const {
    return navigation_;
}

void HourGridModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, &HourGridModel::rebuild, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    rebuild();
    Q_EMIT navigationChanged();
}

Selection* HourGridModel::selection() const {
    return selection_;
}

// Selection and panel are read on clicks and not by rebuild(), so a change of either leaves the
// content as it is.
void HourGridModel::setSelection(Selection* selection) {
    if (rebindPart(this, selection_, selection)) {
        Q_EMIT selectionChanged();
    }
}

SchedulingPanel* HourGridModel::panel() const {
    return panel_;
}

void HourGridModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

DayTexts* HourGridModel::texts() const {
    return texts_;
}

void HourGridModel::setTexts(DayTexts* texts) {
    if (!rebindPart(this, texts_, texts)) {
        return;
    }
    rebuild();
    Q_EMIT textsChanged();
}

EventHub* HourGridModel::events() const {
    return events_;
}

void HourGridModel::setEvents(EventHub* events) {
    // The boxes and chips copy titles, times and colours out of the hub, so they go stale on any
    // change whose signal is missing from this list.
    if (!followPart(this, &HourGridModel::rebuild, events_, events, &EventHub::byDayChanged,
                    &EventHub::isConcealedChanged, &EventHub::hiddenCalendarsChanged,
                    &EventHub::deviceEventColorsChanged, &EventHub::appCalendarsChanged,
                    &EventHub::deviceCalendarsChanged)) {
        return;
    }
    rebuild();
    Q_EMIT eventsChanged();
}

// rebuild() uses these four pointers without testing them again. They are QPointers, so a part
// that has been destroyed counts as missing here.
bool HourGridModel::drawsContent() const {
    return dayContext_ && preferences_ && texts_ && events_;
}

void HourGridModel::setDays(const QStringList& days) {
    if (days == days_) {
        return;
    }
    days_ = days;
    rebuild();
    Q_EMIT daysChanged();
}

void HourGridModel::setWidth(double width) {
    if (width == width_) {
        return;
    }
    width_ = width;
    rebuild();
    Q_EMIT widthChanged();
}

double HourGridModel::hourHeight() const {
    return preferences_ ? preferences_->hourHeight() : 52;
}

double HourGridModel::dayWidth() const {
    return HourGridLayout::dayWidth(width_, static_cast<std::size_t>(days_.size()));
}

std::vector<DayKey> HourGridModel::dayKeys() const {
    std::vector<DayKey> keys;
    for (const QString& text : days_) {
        if (const std::optional<DayKey> day = parseKey(text)) {
            keys.push_back(*day);
        }
    }
    return keys;
}

void HourGridModel::rebuild() {
    // Cleared before the check, so a missing part leaves an empty timeline rather than the old
    // events. The hour labels stay, since they depend on the locale alone.
    headerDays_.clear();
    allDayCells_.clear();
    boxes_.clear();
    showsAllDayRow_ = false;
    markerColumn_ = -1;
    if (!drawsContent()) {
        Q_EMIT contentChanged();
        return;
    }
    const Calendar& calendar = dayContext_->calendar();
    const WeekGrid& grid = dayContext_->grid();
    const std::vector<DayKey> keys = dayKeys();

    std::vector<DayKey> header = keys;
    if (keys.size() == 1) {
        // The header is cleared only once the day has an instant in this calendar; otherwise it
        // keeps the single day.
        if (const std::optional<Instant> date = keys.front().date(calendar)) {
            header.clear();
            for (Instant day : grid.days(grid.row(*date))) {
                header.emplace_back(day, calendar);
            }
        }
    }
    for (const DayKey& key : header) {
        headerDays_ << dayKeyText(key);
    }

    const double hourHeight = preferences_->hourHeight();
    const double columnWidth = HourGridLayout::dayWidth(width_, keys.size());
    const DayKey today = dayContext_->today();
    ColorTexts colors(*events_);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const DayKey& day = keys[index];
        const QString dayText = dayKeyText(day);
        if (day == today) {
            // If today is listed twice, the first column keeps the marker.
            markerColumn_ = markerColumn_ < 0 ? static_cast<int>(index) : markerColumn_;
        }
        // The pointers in allDay and byID lead into this list, so both are used up before the next
        // day begins.
        const std::vector<Occurrence>& occurrences = events_->occurrences(day);

        std::vector<const Occurrence*> allDay;
        for (const Occurrence& occurrence : occurrences) {
            if (occurrence.isAllDay) {
                allDay.push_back(&occurrence);
            }
        }
        // One all-day event on any day turns the row on for the whole timeline.
        showsAllDayRow_ = showsAllDayRow_ || !allDay.empty();
        const HourGridLayout::AllDayCell cell = HourGridLayout::allDayCell(allDay.size());
        QVariantList chips;
        for (int chip = 0; chip < cell.chips; ++chip) {
            const Occurrence& occurrence = *allDay[static_cast<std::size_t>(chip)];
            const QString title = QString::fromStdString(occurrence.title);
            chips << QVariantMap{{QStringLiteral("id"), QString::fromStdString(occurrence.id)},
                                 {QStringLiteral("title"), title},
                                 {QStringLiteral("color"), colors.of(occurrence)},
                                 {QStringLiteral("accessibleName"), title}};
        }
        // A day without all-day events still adds a cell, which keeps the cells in step with the
        // day columns. Five events give two chips and "+3".
        allDayCells_ << QVariantMap{
            {QStringLiteral("day"), dayText},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("more"),
             cell.more > 0 ? QStringLiteral("+") + QString::number(cell.more) : QString()}};

        // A box carries just an id, so the map leads back to its occurrence. at() throws on an
        // unknown id: the slots must keep the ids they were given from this same list.
        const auto byID = firstByID(occurrences);
        for (const HourGridLayout::Box& box :
             HourGridLayout::dayBoxes(occurrences, day, calendar, index, columnWidth, hourHeight)) {
            const Occurrence& occurrence = *byID.at(box.id);
            boxes_ << boxItem(box, dayText, QString::fromStdString(occurrence.title),
                              texts_->timeText(occurrence, day), colors.of(occurrence));
        }
    }
    // Formatting 24 labels on every redraw would be wasted work, so they are made again only when
    // the locale changes.
    if (hourLabels_.isEmpty() || formatsLocale_ != texts_->modelLocaleID()) {
        formatsLocale_ = texts_->modelLocaleID();
        hourLabels_ = HourGridLayout::hourLabels(*formats_, formatsLocale_);
    }
    Q_EMIT contentChanged();
    // The hour height or calendar may have changed, and either one moves the marker.
    refreshMarker();
}

// Can be called from QML at any time, so it tests the parts it needs itself; the texts are not
// among them.
void HourGridModel::refreshMarker() {
    if (!dayContext_ || !preferences_ || !events_) {
        return;
    }
    const double y = HourGridLayout::markerY(events_->clock().now(), dayContext_->calendar(),
                                             preferences_->hourHeight());
    // The same minute and hour height give exactly the same number, so repeated calls within a
    // minute send no signal.
    if (y != markerY_) {
        markerY_ = y;
        Q_EMIT markerChanged();
    }
}

int HourGridModel::firstScrollHour() const {
    if (!dayContext_ || !events_) {
        return 0;
    }
    const int hour =
        static_cast<int>(dayContext_->calendar().components(events_->clock().now()).hour);
    return HourGridLayout::firstScrollHour(hour);
}

void HourGridModel::selectDay(const QString& dayKey) {
    DayGestureActions::click(panel_, selection_, navigation_, dayKey);
}

// The caller must have checked events_. The pointer leads into the hub's own list, so use it at
// once and do not store it.
const Occurrence* HourGridModel::findOccurrence(const QString& occurrenceID,
                                                const DayKey& day) const {
    const std::string id = occurrenceID.toStdString();
    for (const Occurrence& occurrence : events_->occurrences(day)) {
        if (occurrence.id == id) {
            return &occurrence;
        }
    }
    return nullptr;
}

void HourGridModel::openEvent(const QString& occurrenceID, const QString& dayKey) {
    const std::optional<DayKey> day = parseKey(dayKey);
    if (!events_ || !panel_ || !day) {
        return;
    }
    // The event may have gone since the box was drawn; the click then does nothing.
    if (const Occurrence* occurrence = findOccurrence(occurrenceID, *day)) {
        panel_->open(*occurrence, day);
    }
}

}  // namespace daybrook
