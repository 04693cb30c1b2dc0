#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>
#include <QThreadPool>

#include "DeviceCalendarStore.h"
#include "events/CalendarLoader.h"
#include "events/CalendarStore.h"
#include "events/DeviceImport.h"
#include "events/EventHubDayLists.h"
#include "events/ImportProgress.h"

namespace daybrook {

class DayCache;

// The device's calendars, from whichever device store the platform gives (the calendar
// folders or the desktop's calendar service), while the user has turned them on. Their
// identifiers are "ek:" and the device store's identifier; their occurrences are named "ek|",
// the device item's identifier, "|" and the whole seconds of their start. The colours the
// user gave device events are kept in the preferences, by event.
class DeviceEventCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    // Reads whether the calendars are used and the events' colours from the preferences.
    DeviceEventCalendarStore(StoreContext& context, DeviceCalendarStore& device,
                             QObject* parent = nullptr);

    CalendarInfo::Kind kind() const override { return CalendarInfo::Kind::device; }
    bool owns(std::string_view calendarID) const override;
    // The device's calendars while they are used.
    std::vector<CalendarInfo> calendars() const override;
    // The calendar identifier of a device calendar.
    static std::string calendarID(const DeviceCalendar& calendar);

    DeviceCalendarStore& device() const { return device_; }
    bool isUsed() const { return isUsed_; }
    void setUsed(bool used);
    // Whether the calendars are used and may be read.
    bool isReadable() const;
    DeviceAuthorization status() const { return status_; }
    // Takes the device's access as it is now.
    void readStatus();
    // Whether the occurrence identifier names a device occurrence.
    static bool namesOccurrence(std::string_view occurrenceID);
    // The device's calendars as last listed, in the order the views show them.
    const std::vector<CalendarInfo>& listed() const { return listed_; }
    // Lists the calendars again with the device's access as it is now.
    void refresh();
    std::vector<DeviceStoreNote> notes() const;
    // Why none of the device store's calendars can be reached now (its service doesn't
    // answer, there is no session bus…); none while it can be.
    std::optional<DeviceStoreError> unavailability() const;
    // The identifiers of the calendars the user subscribed to rather than keeps.
    std::vector<std::string> subscribedCalendarIDs() const;

    // The device's files to read at start-up, while the calendars may be read.
    std::shared_ptr<DeviceReadAhead> readAhead() const;
    // Takes back what start-up read; its events over the window serve the next reload.
    void adopt(DeviceReadAhead& read, std::optional<LoadedCalendars::DeviceWindow> window);
    // The calendar days are read in changed: the zones' calendars are made again.
    void calendarChanged();

    const std::map<std::string, std::string>& eventColors() const { return eventColors_; }
    void setEventColor(const std::optional<EventColor>& color, const std::string& key);
    // The events behind the window's occurrences, by occurrence id.
    const std::map<std::string, DeviceEvent>& events() const { return events_; }
    // The device event behind an occurrence: the one the window loaded, else the one the
    // store finds by its item and start.
    std::optional<DeviceEvent> event(const Occurrence& occurrence) const;
    Occurrence makeOccurrence(const DeviceEvent& event) const;
    // The colour of a device calendar: its sRGB components as "#rrggbb", or dodgerblue.
    static EventColor colorName(const std::optional<DeviceColor>& color);

    void fillWindow(WindowFill& fill) override;
    void findMatches(SearchFill& fill) const override;

    RepeatSetting repeatSetting(const Occurrence& occurrence) const override;
    std::optional<DayKey> seriesFirstDay(const Occurrence& occurrence) const override;
    SeriesExceptions seriesExceptions(const Occurrence& occurrence) const override;
    std::string notes(const Occurrence& occurrence) const override;
    bool hasInvitees(const Occurrence& occurrence) const override;

    EventResult<> save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                       bool span, bool isMove) override;
    std::optional<Occurrence> storedOccurrence(const Occurrence& occurrence) override;
    EventFailure whyNotFound() const override { return goneOrUnreachable(); }
    EventSnapshot snapshot(const Occurrence& occurrence) const override;
    EventResult<> saveAsNew(const EventDraft& draft, const EventSnapshot& snapshot,
                            const Occurrence& occurrence, bool span) override;
    EventResult<> remove(const Occurrence& occurrence, bool futureEvents) override;
    EventResult<> setColor(const std::optional<EventColor>& color,
                           const Occurrence& occurrence) override;
    EventResult<int> import(const std::vector<CalendarItem>& items,
                            const std::string& calendarID) override;
    // An import into one of the store's calendars that runs on a worker; none when the
    // device store writes only on the window's thread (import() does it there). A calendar
    // that can't take events gives an import that holds the failure.
    std::optional<DeviceImport> beginImport(const std::string& calendarID);
    // Makes and writes the events on a worker; stopped before writing, it writes nothing.
    static void runImport(DeviceImport& import, const std::vector<CalendarItem>& items,
                          ImportProgress& progress);

Q_SIGNALS:
    void usedChanged();
    void statusChanged();
    void listedChanged();
    void eventColorsChanged();
    // The occurrences of many device events were made on a worker: the next reload takes them.
    void windowReady();

public:
    // From this many device events over the window on, a reload after a change elsewhere
    // makes their occurrences on a worker: making them takes longer than a frame.
    static constexpr std::size_t kManyEvents = 5000;

private:
    // The window and the calendars a reload filled the device's occurrences for.
    struct Filled {
        Occurrence::DayRange window;
        std::vector<std::string> shown;
        bool operator==(const Filled&) const = default;
    };
    // Occurrences made on a worker, ready for the reload they were made for.
    struct Made {
        Filled filled;
        std::uint64_t generation = 0;
        eventhub::SortedDays days;
        std::map<std::string, DeviceEvent> events;
    };
    static Occurrence makeOccurrence(const DeviceEvent& event, DayCache& days,
                                     const Calendar& calendar,
                                     const std::map<std::string, std::string>& colors,
                                     std::map<std::string, Calendar, std::less<>>& zoneCalendars);
    Occurrence makeOccurrence(const DeviceEvent& event, DayCache& days) const;
    static const Calendar& calendarInZone(const std::string& zoneIdentifier,
                                          const Calendar& calendar,
                                          std::map<std::string, Calendar, std::less<>>& made);
    // The occurrences of the events; with `keepsCopies` the events go into `events`, by
    // occurrence.
    static std::vector<Occurrence> occurrencesOf(
        std::vector<DeviceEvent>& found, bool keepsCopies, const Calendar& calendar,
        const std::map<std::string, std::string>& colors,
        std::map<std::string, Calendar, std::less<>>& zoneCalendars,
        std::map<std::string, DeviceEvent>& events);
    // Makes the occurrences on a worker while the day lists keep the device's calendars.
    void makeOnWorker(Filled filled, std::vector<DeviceEvent> found);
    void takeMade(Made made);
    // The occurrences being made on a worker, or made, are of no use any more.
    void outdateMade();
    CalendarInfo describe(const DeviceCalendar& calendar) const;
    // A calendar or event that can't be found: gone, unless the store can't be reached.
    EventFailure goneOrUnreachable() const;
    // The device store's identifiers of the calendars not hidden.
    std::vector<std::string> shownCalendars(const std::set<std::string>& hidden) const;
    // The span of instants the days cover, none where a day has no instant.
    std::optional<std::pair<Instant, Instant>> instants(const Occurrence::DayRange& days) const;
    // The calendar in use moved to the zone, or as it is for a zone that is not known.
    const Calendar& calendarInZone(const std::string& zoneIdentifier) const;
    // Writes the draft's fields into the event and stores it; a new event made from the text of
    // one that is gone, when given.
    EventResult<> store(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                        bool span, DeviceEvent& event, const std::string* formerText = nullptr);
    void applyTimes(const EventDraft& draft, DeviceEvent& event) const;
    void applyRepeat(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                     bool span, DeviceEvent& event) const;
    static std::optional<DeviceEvent> importedEvent(const CalendarItem& item,
                                                    const std::string& calendarIdentifier,
                                                    const Calendar& calendar);

    StoreContext& context_;
    DeviceCalendarStore& device_;
    bool isUsed_ = false;
    DeviceAuthorization status_ = DeviceAuthorization::notDetermined;
    std::vector<CalendarInfo> listed_;
    std::map<std::string, std::string> eventColors_;
    std::map<std::string, DeviceEvent> events_;
    // The device's events over the window as start-up found them, for the first reload after
    // the hand-over only.
    std::optional<LoadedCalendars::DeviceWindow> readWindow_;
    // The calendars of the zones device events name, each made once for the calendar in use.
    mutable std::map<std::string, Calendar, std::less<>> zoneCalendars_;
    // What the day lists hold of the device: the reload that filled them.
    std::optional<Filled> filled_;
    // Counts the changes that make occurrences made before them of no use.
    std::uint64_t generation_ = 0;
    // The store itself changed an event, or the calendar in use changed: the next reload makes
    // the occurrences at once, so that the change shows with it.
    bool makesNow_ = false;
    std::optional<Made> made_;
    QThreadPool workers_;
};

}  // namespace daybrook
