/*
 * Keeps a list of time zones, the zone the clock is read in and a minute of the focus day, and
 * turns these into rows and copy texts for the views. Day, minute and base zone resolve to one
 * instant, or to none when the clock skips that time, and each zone's reading starts from that
 * instant. Setters compare, store and then emit, and the signals that affect texts are gathered
 * into zoneTextsChanged. The rows and texts are built again on each call, so views have to ask
 * anew after that signal. Changes to the zone list are written to the defaults when persistence is
 * on.
 */
#include "model/Places.h"

#include "Clock.h"
#include "Defaults.h"
#include "model/CopyTexts.h"
#include "model/DayLabels.h"
#include "model/ListOffsets.h"
#include "model/Preferences.h"
#include "model/TextConversion.h"
#include "text/CopyComposer.h"

namespace daybrook {

namespace {

// Offset changes shown around the focus day, in days either way.
const int64_t kOffsetChangeDays = 14;

}  // namespace

Places::Places(DayContext* days, Preferences* preferences, Defaults& defaults, const Clock& clock,
               CopyTexts* copyTexts, std::function<DayKey()> focusDay, QObject* parent)
    : QObject(parent),
      days_(days),
      preferences_(preferences),
      defaults_(defaults),
      clock_(clock),
      copyTexts_(copyTexts),
      focusDay_(std::move(focusDay)),
      textFormats_(std::make_unique<DayTextFormats>()) {
    // The stored list and the first minute are set directly, without signals or a write back to
    // the defaults. Both are in place before the connections below are made.
    readZoneList(defaults_);
    focusMinute_ = clockMinute(clock_.now(), calendar().zone());
    // Without this the choice would go on naming a format that is gone. Clearing it lets
    // zoneCopyFormat fall back to the first timed format. Passing this as the context ends the
    // connection with the object.
    connect(copyTexts_, &CopyTexts::copyFormatRemoved, this, [this](const std::string& id) {
        if (zoneCopyFormatID_ == id) {
            setZoneCopyFormatID(std::nullopt);
        }
    });
    connectZoneTexts();
}

Places::~Places() = default;

// The zone texts follow the focus, the clock, the places, the copy lists and the calendar.
void Places::connectZoneTexts() {
    // Signals are connected straight to a signal, with no slot between. The braced list needs
    // members of one type, so a signal with other parameters or from another class needs its own
    // connect. A call that changes two properties, such as the minute and the occurrence, emits
    // zoneTextsChanged twice.
    for (auto changed : {&Places::focusDayChanged, &Places::focusMinuteChanged,
                         &Places::baseZoneIDChanged, &Places::readsSecondOccurrenceChanged,
                         &Places::zoneListChanged, &Places::zoneCopyFormatIDChanged}) {
        connect(this, changed, this, &Places::zoneTextsChanged);
    }
    for (auto changed : {&CopyTexts::copyLocalesChanged, &CopyTexts::copyFormatsChanged}) {
        connect(copyTexts_, changed, this, &Places::zoneTextsChanged);
    }
    for (auto changed : {&DayContext::calendarChanged, &DayContext::todayChanged}) {
        connect(days_, changed, this, &Places::zoneTextsChanged);
    }
    connect(preferences_, &Preferences::zoneLabelStyleChanged, this, &Places::zoneTextsChanged);
}

// Gives the minute of the day in the zone, rounded to the nearest half hour: 14:44 is 884, and
// (884 + 15) / 30 is 29, so 870 or 14:30, while 14:45 gives 30 and so 15:00.
int Places::clockMinute(Instant at, const Zone& zone) {
    const Calendar::Components parts = Calendar(zone).components(at);
    const int64_t minute = parts.hour * 60 + parts.minute;
    const int64_t halfHours = (minute + 15) / 30;
    // From 23:15 on the count is 47 or 48 and the fixed last half hour is used. Multiplying 48
    // would give 1440, a minute past the end of the day.
    return halfHours < 47 ? static_cast<int>(halfHours * 30) : kLastClockHalfHour;
}

void Places::readZoneList(const Defaults& defaults) {
    std::vector<std::string> identifiers;
    // A missing entry reads as an empty list.
    for (const QString& identifier : defaults.textList("timeZones").value_or(QStringList())) {
        identifiers.push_back(identifier.toStdString());
    }
    zoneList_ = ZoneList(identifiers);
}

// Observers hear of a change only when the list differs, but the write below happens either way.
void Places::setZoneList(ZoneList value) {
    if (zoneList_ != value) {
        zoneList_ = std::move(value);
        Q_EMIT zoneListChanged();
    }
    // Kept outside the comparison because writeZoneList passes in the list already stored, which
    // compares equal and still has to be saved.
    if (persistsZones_) {
        QStringList identifiers;
        for (const std::string& identifier : zoneList_.identifiers()) {
            identifiers.append(QString::fromStdString(identifier));
        }
        defaults_.setTextList("timeZones", identifiers);
    }
}

// A list changed in place tells its observers once per call, whether or not the list took
// the change, and is written again through its ordinary setter.
void Places::writeZoneList() {
    Q_EMIT zoneListChanged();
    // Passes a copy of the current list, so the setter sees no difference: it emits no second
    // signal and goes on to the write.
    setZoneList(zoneList_);
}

void Places::addZone(const QString& id) {
    zoneList_.add(id.toStdString(), calendar().zone());
    writeZoneList();
}

void Places::removeZone(const QString& id) {
    const std::string identifier = id.toStdString();
    zoneList_.remove(identifier);
    writeZoneList();
    // A base that has left the list is cleared, which makes the calendar's own zone the base. This
    // comes after the list signal, but baseZone searches the list and so already answers with the
    // calendar's zone by then.
    if (baseZoneID_ == identifier) {
        setBaseZoneIDValue(std::nullopt);
    }
}

void Places::moveZones(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    zoneList_.move(fromOffsets, toOffset);
    writeZoneList();
}

// The same move for callers with plain integer lists, such as QML; the offsets are converted
// before the list is touched.
void Places::moveZones(const QList<int>& fromOffsets, int toOffset) {
    moveZones(offsetsOf(fromOffsets), offsetOf(toOffset));
}

// Stores the minute as given; rounding is left to callers, as resetZoneClock does through
// clockMinute. The choice between two occurrences is not touched here either, so callers reset it
// themselves.
void Places::setFocusMinute(int minute) {
    if (minute == focusMinute_) {
        return;
    }
    focusMinute_ = minute;
    Q_EMIT focusMinuteChanged();
}

// Puts the clock back to the present time as read in the base zone. With no base, or an identifier
// that names no zone, the calendar's zone is used.
void Places::resetZoneClock() {
    std::optional<Zone> zone;
    if (baseZoneID_) {
        zone = Zone::named(*baseZoneID_);
    }
    setFocusMinute(clockMinute(clock_.now(), zone.value_or(calendar().zone())));
    // The choice of the second occurrence belonged to the earlier clock time, so each move of the
    // clock starts again with the first.
    setReadsSecondOccurrence(false);
}

void Places::shiftZoneClock(int minutes) {
    const int minute = shiftedClockMinute(focusMinute_, minutes);
    // If the shift leaves the minute where it was, the method stops here, so the chosen occurrence
    // is kept.
    if (minute == focusMinute_) {
        return;
    }
    setFocusMinute(minute);
    setReadsSecondOccurrence(false);
}

void Places::setZoneClock(double minutes) {
    const int minute = halfHourClockMinute(minutes);
    // A value that lands on the half hour already shown changes nothing, so small movements within
    // it do not drop the chosen occurrence.
    if (minute == focusMinute_) {
        return;
    }
    setFocusMinute(minute);
    setReadsSecondOccurrence(false);
}

void Places::setReadsSecondOccurrence(bool reads) {
    if (reads == readsSecondOccurrence_) {
        return;
    }
    readsSecondOccurrence_ = reads;
    Q_EMIT readsSecondOccurrenceChanged();
}

// Stores the id without checking that it is in the list; setBaseZone does that check first. The
// early return keeps an unchanged base from emitting.
void Places::setBaseZoneIDValue(std::optional<std::string> id) {
    if (id == baseZoneID_) {
        return;
    }
    baseZoneID_ = std::move(id);
    Q_EMIT baseZoneIDChanged();
}

// Accepts an id only if the list has it. The calendar's own zone is stored as no base at all, so
// the base follows the calendar if its zone changes; an unknown id also clears the base.
void Places::setBaseZone(std::optional<std::string> id) {
    std::optional<std::string> base;
    if (id && *id != calendar().zone().identifier()) {
        for (const Zone& zone : zoneList_.zones(calendar().zone())) {
            if (zone.identifier() == *id) {
                base = id;
                break;
            }
        }
    }
    setBaseZoneIDValue(std::move(base));
    // Runs even if the base stays the same, so choosing a zone again also returns to the first
    // occurrence.
    setReadsSecondOccurrence(false);
}

QString Places::baseZoneIDText() const {
    return optionalText(baseZoneID_);
}

void Places::setBaseZoneID(const QString& id) {
    // An empty text stands for no base, as QML has no optional string to pass.
    setBaseZone(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

// Looks the id up in the current list instead of building the zone from its name, so an id that is
// no longer listed falls back to the calendar's zone.
Zone Places::baseZone() const {
    const Zone& home = calendar().zone();
    if (!baseZoneID_) {
        return home;
    }
    for (const Zone& zone : zoneList_.zones(home)) {
        if (zone.identifier() == *baseZoneID_) {
            return zone;
        }
    }
    return home;
}

ZoneMoment Places::zoneClockMoment() const {
    return ZoneMoment::resolve(focusDay(), focusMinute_, baseZone());
}

// Where clocks go back, a time such as 1:30 can occur twice and the flag picks one of the two
// instants. Where they go forward, a skipped time has no instant and the result is empty.
std::optional<Instant> Places::zoneClockInstant() const {
    const ZoneMoment moment = zoneClockMoment();
    if (const auto* single = std::get_if<ZoneMoment::Single>(&moment.value())) {
        return single->instant;
    }
    if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        return readsSecondOccurrence_ ? repeated->second : repeated->first;
    }
    return std::nullopt;
}

// Lets views offer the choice of occurrence for "repeated" and explain the absent readings for
// "missing".
QString Places::zoneClockState() const {
    const ZoneMoment moment = zoneClockMoment();
    if (moment.isSingle()) {
        return QStringLiteral("single");
    }
    return moment.isRepeated() ? QStringLiteral("repeated") : QStringLiteral("missing");
}

void Places::setZoneCopyFormatID(std::optional<std::string> id) {
    if (id == zoneCopyFormatID_) {
        return;
    }
    zoneCopyFormatID_ = std::move(id);
    Q_EMIT zoneCopyFormatIDChanged();
}

QString Places::zoneCopyFormatIDText() const {
    return utf8(zoneCopyFormatID_.value_or(""));
}

void Places::setZoneCopyFormatIDText(const QString& id) {
    setZoneCopyFormatID(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
}

// Day, base and instant are fetched once before the loop, so the rows agree on the moment they
// show.
std::vector<ZoneRowContent> Places::zoneRows() const {
    const DayKey day = focusDay();
    const Zone base = baseZone();
    const std::optional<Instant> instant = zoneClockInstant();
    const std::string locale = modelLocaleID();
    std::vector<ZoneRowContent> rows;
    for (const Zone& zone : zoneList_.zones(calendar().zone())) {
        std::optional<ZoneReading> reading;
        // At a skipped clock time the rows stay, with their boundaries and offset changes, but
        // have no reading.
        if (instant) {
            reading.emplace(*instant, zone, day);
        }
        // The base is compared with what baseZone answers, not with the stored id, so with no base
        // chosen the row of the calendar's zone is the marked one.
        rows.push_back(ZoneRowContent{zone.identifier(), zone, utf8(ZoneName::city(zone, locale)),
                                      zone.identifier() == base.identifier(), std::move(reading),
                                      DayBoundaries(day, base, zone),
                                      OffsetChange::near(day, zone, kOffsetChangeDays)});
    }
    return rows;
}

// Changes the zone and keeps the week rules of the main calendar, so texts from different zones
// count weeks alike.
Calendar Places::zoneCalendar(const Zone& zone) const {
    return Calendar(zone, modelLocaleID(), calendar().firstWeekday(),
                    calendar().minimumDaysInFirstWeek());
}

// Days and clock times that belong to no zone are written in GMT both ways, so neither the
// device's zone nor daylight saving can move them.
Calendar Places::fixedGMTCalendar() const {
    return zoneCalendar(Zone::gmt());
}

QString Places::zoneTextOf(Instant at, const Zone& zone, const char* skeleton) const {
    return textFormats_->date(at, zoneCalendar(zone), skeleton);
}

QString Places::zoneTimeText(const ZoneReading& reading) const {
    // The j in the skeleton stands for the hour style the locale prefers, so one skeleton serves
    // both 12-hour and 24-hour clocks.
    return zoneTextOf(reading.instant(), reading.zone(), "jmm");
}

QString Places::clockText(int minute) const {
    const Calendar gmt = fixedGMTCalendar();
    // The date only carries the time and does not show in the text. Minute 870 becomes hour 14 and
    // minute 30.
    const Instant at = gmt.date(2001, 1, 1, minute / 60, minute % 60).value_or(-62135769600000.0);
    return textFormats_->date(at, gmt, "jmm");
}

QString Places::shortDayText(const DayKey& day) const {
    return textFormats_->date(day, fixedGMTCalendar(), "dEEE");
}

QString Places::longDayText(const DayKey& day) const {
    return textFormats_->date(day, fixedGMTCalendar(), "EEEEdMMM");
}

std::optional<CopyFormat> Places::zoneCopyFormat() const {
    const std::vector<CopyFormat> timed = copyTexts_->copyFormats().timedFormats();
    // Has to come before front() below, which must not be called on an empty vector.
    if (timed.empty()) {
        return std::nullopt;
    }
    if (zoneCopyFormatID_) {
        for (const CopyFormat& format : timed) {
            if (format.id() == *zoneCopyFormatID_) {
                return format;
            }
        }
    }
    // Used when no format is chosen and also when the chosen id is not among the timed formats.
    return timed.front();
}

QString Places::copyLine(const ZoneReading& reading) const {
    const CopyFormat shortFormat(CopyFormat::Preset::short_);
    return utf8(copyTexts_->makeCopyComposer()
                    .line(shortFormat, reading.instant(), reading.zone(), modelLocaleID())
                    .value_or(""));
}

QString Places::zoneCopyLine(const CopyFormat& format) const {
    // A title is wanted even at a skipped clock time, so the focus day's date stands in for the
    // instant, and the start of today if that fails too.
    const Instant instant =
        zoneClockInstant().value_or(focusDay().date(calendar()).value_or(days_->todayStart()));
    return utf8(copyTexts_->makeCopyComposer()
                    .line(format, instant, baseZone(), modelLocaleID())
                    .value_or(""));
}

std::optional<QString> Places::placesCopyText(const std::vector<Zone>& zones) const {
    const std::optional<Instant> instant = zoneClockInstant();
    const std::optional<CopyFormat> format = zoneCopyFormat();
    // Unlike the sample lines, copying does not make up a time: without an instant or a timed
    // format there is no text.
    if (!instant || !format) {
        return std::nullopt;
    }
    std::vector<CopyComposer::Place> places;
    for (const Zone& zone : zones) {
        // Each place gets the same instant; only the zone it is read in differs.
        places.push_back({*instant, zone});
    }
    return utf8(copyTexts_->makeCopyComposer().text(
        *format, places, copyTexts_->selectedCopyLocales(), preferences_->zoneLabelStyle(),
        zoneClockMoment().isRepeated()));
}

std::optional<QString> Places::zonesCopyText() const {
    return placesCopyText(zoneList_.zones(calendar().zone()));
}

std::optional<QString> Places::placeCopyText(const Zone& zone) const {
    return placesCopyText({zone});
}

// An unknown zone and a missing text both come back as an empty string. The zone is looked up by
// name and need not be in the list.
QString Places::placeCopyText(const QString& zoneID) const {
    const std::optional<Zone> zone = Zone::named(zoneID.toStdString());
    return zone ? placeCopyText(*zone).value_or(QString()) : QString();
}

// Returns the date line, the offset before and the offset after. At the instant of the change the
// new offset already holds, so the old one is read a second earlier: for a move from GMT+1 to
// GMT+2 that gives GMT+1, then GMT+2.
std::array<QString, 3> Places::clockChangeTexts(Instant at, const Zone& zone) const {
    const CopyFormat shortFormat(CopyFormat::Preset::short_);
    const std::string locale = modelLocaleID();
    return {utf8(copyTexts_->makeCopyComposer().line(shortFormat, at, zone, locale).value_or("")),
            utf8(ZoneName::offset(zone, at - kMillisecondsPerSecond, locale)),
            utf8(ZoneName::offset(zone, at, locale))};
}

QVariantList Places::zoneRowItems() const {
    QVariantList items;
    for (const ZoneRowContent& row : zoneRows()) {
        QVariantMap item{{"id", utf8(row.id)}, {"city", row.city}, {"isBase", row.isBase}};
        // The keys set inside the condition below are absent from a row without a reading, so
        // views must test this one first.
        item["hasReading"] = row.reading.has_value();
        if (row.reading) {
            item["timeText"] = zoneTimeText(*row.reading);
            item["dayText"] = shortDayText(row.reading->day());
            item["day"] = utf8(row.reading->day().description());
            // The cast settles on an integer type that QVariant has a constructor for.
            item["dayShift"] = static_cast<qint64>(row.reading->dayShift());
            item["minute"] = static_cast<qint64>(row.reading->minute());
            item["isNight"] = row.reading->isNight();
            // Read at the row's instant, so the offset shown follows daylight saving on that day.
            item["offsetText"] =
                utf8(ZoneName::offset(row.zone, row.reading->instant(), modelLocaleID()));
            item["copyLine"] = copyLine(*row.reading);
        }
        QVariantList segments;
        for (const DayBoundaries::Segment& segment : row.boundaries.segments()) {
            segments.push_back(QVariantMap{{"start", static_cast<qint64>(segment.start)},
                                           {"end", static_cast<qint64>(segment.end)},
                                           {"day", utf8(segment.day.description())},
                                           {"dayShift", static_cast<qint64>(segment.dayShift)},
                                           {"dayText", shortDayText(segment.day)},
                                           {"longDayText", longDayText(segment.day)}});
        }
        item["segments"] = segments;
        QVariantList changes;
        for (const OffsetChange& change : row.changes) {
            const std::array<QString, 3> texts = clockChangeTexts(change.instant, row.zone);
            changes.push_back(QVariantMap{{"dateText", texts[0]},
                                          {"before", texts[1]},
                                          {"after", texts[2]},
                                          {"day", utf8(change.day.description())}});
        }
        item["changes"] = changes;
        items.push_back(item);
    }
    return items;
}

// The title of each format is a sample line at the current clock time in the base zone, so the
// list has to be read again when the clock moves.
QVariantList Places::zoneCopyFormatItems() const {
    QVariantList items;
    for (const CopyFormat& format : copyTexts_->copyFormats().timedFormats()) {
        items.push_back(QVariantMap{{"id", utf8(format.id())}, {"title", zoneCopyLine(format)}});
    }
    return items;
}

}  // namespace daybrook
