/*
 * Takes one clock time on the focus day in the base zone and shows it in the listed zones, as
 * rows, as copied text and as maps for the views. Day, minute and base zone resolve to a moment
 * that is single, repeated or missing, as clock changes can make a time occur twice or not at all.
 * That moment yields one instant or none, and the rows and copied texts are built from it. Results
 * are worked out anew on each call from the model's state.
 */
#include "model/AppModel.h"

#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Offset changes shown around the focus day, in days either way.
const int64_t kOffsetChangeDays = 14;

}  // namespace

void AppModel::setZoneCopyFormatID(std::optional<std::string> id) {
    // Setting the same id again sends no signal, which lets a view bound both ways come to rest.
    if (id == zoneCopyFormatID_) {
        return;
    }
    zoneCopyFormatID_ = std::move(id);
    Q_EMIT zoneCopyFormatIDChanged();
}

QString AppModel::zoneCopyFormatIDText() const {
    return utf8(zoneCopyFormatID_.value_or(""));
}

void AppModel::setZoneCopyFormatIDText(const QString& id) {
    // Views have no optional text, so an empty string stands for no choice, matching what
    // zoneCopyFormatIDText returns.
    setZoneCopyFormatID(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
}

Zone AppModel::baseZone() const {
    const Zone& home = calendar().zone();
    if (!baseZoneID_) {
        return home;
    }
    // The stored id counts only while its zone is in the list. Otherwise the calendar's own zone
    // serves as base, and the id is kept, so the choice applies again once the zone is back.
    for (const Zone& zone : zoneList_.zones(home)) {
        if (zone.identifier() == *baseZoneID_) {
            return zone;
        }
    }
    return home;
}

// The day is the focus day as the model's calendar sees it; the minute is then read as a wall
// clock time of that day in the base zone, not in the calendar's zone.
ZoneMoment AppModel::zoneClockMoment() const {
    return ZoneMoment::resolve(DayKey(navigation_->focusDate(), calendar()), focusMinute_,
                               baseZone());
}

std::optional<Instant> AppModel::zoneClockInstant() const {
    const ZoneMoment moment = zoneClockMoment();
    if (const auto* single = std::get_if<ZoneMoment::Single>(&moment.value())) {
        return single->instant;
    }
    if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        // When clocks go back from 3:00 to 2:00, 2:30 comes twice and the flag says which one is
        // meant. When they go forward from 2:00 to 3:00, 2:30 does not exist and the method
        // returns nothing.
        return readsSecondOccurrence_ ? repeated->second : repeated->first;
    }
    return std::nullopt;
}

std::vector<ZoneRowContent> AppModel::zoneRows() const {
    const DayKey focusDay(navigation_->focusDate(), calendar());
    const Zone base = baseZone();
    const std::optional<Instant> instant = zoneClockInstant();
    const std::string locale = texts_->modelLocaleID();
    std::vector<ZoneRowContent> rows;
    for (const Zone& zone : zoneList_.zones(calendar().zone())) {
        std::optional<ZoneReading> reading;
        // A missing clock time leaves the reading empty, but the row is still made: its day
        // boundaries and offset changes depend on the focus day and not on the instant.
        if (instant) {
            reading.emplace(*instant, zone, focusDay);
        }
        rows.push_back(ZoneRowContent{zone.identifier(), zone, utf8(ZoneName::city(zone, locale)),
                                      zone.identifier() == base.identifier(), std::move(reading),
                                      DayBoundaries(focusDay, base, zone),
                                      OffsetChange::near(focusDay, zone, kOffsetChangeDays)});
    }
    return rows;
}

// Changes only the zone; the locale and the week rules stay those of the model, so texts for other
// places follow the same conventions.
Calendar AppModel::zoneCalendar(const Zone& zone) const {
    return Calendar(zone, texts_->modelLocaleID(), calendar().firstWeekday(),
                    calendar().minimumDaysInFirstWeek());
}

// Days and clock times that belong to no zone are written in GMT both ways, so neither the
// device's zone nor daylight saving can move them.
Calendar AppModel::fixedGMTCalendar() const {
    return zoneCalendar(Zone::gmt());
}

QString AppModel::zoneTextOf(Instant at, const Zone& zone, const char* skeleton) const {
    return texts_->formats().date(at, zoneCalendar(zone), skeleton);
}

QString AppModel::zoneTimeText(const ZoneReading& reading) const {
    // In a skeleton, "j" stands for the hour in the form the locale prefers, so the same call
    // gives a 12-hour or a 24-hour time.
    return zoneTextOf(reading.instant(), reading.zone(), "jmm");
}

QString AppModel::clockText(int minute) const {
    const Calendar gmt = fixedGMTCalendar();
    // Any day would do, as only hour and minute are written. Minute 570 gives 570 / 60 = 9 and 570
    // % 60 = 30, so 9:30.
    const Instant at = gmt.date(2001, 1, 1, minute / 60, minute % 60).value_or(-62135769600000.0);
    return texts_->formats().date(at, gmt, "jmm");
}

QString AppModel::shortDayText(const DayKey& day) const {
    const Calendar gmt = fixedGMTCalendar();
    const std::optional<Instant> start = day.date(gmt);
    return start ? texts_->formats().date(*start, gmt, "dEEE") : QString();
}

QString AppModel::longDayText(const DayKey& day) const {
    const Calendar gmt = fixedGMTCalendar();
    const std::optional<Instant> start = day.date(gmt);
    return start ? texts_->formats().date(*start, gmt, "EEEEdMMM") : QString();
}

std::optional<CopyFormat> AppModel::zoneCopyFormat() const {
    const std::vector<CopyFormat> timed = copyFormats_.timedFormats();
    if (timed.empty()) {
        return std::nullopt;
    }
    // A chosen format that is no longer among the timed ones is passed over and the first timed
    // one is used. Nothing is returned only when there is no timed format at all.
    if (zoneCopyFormatID_) {
        for (const CopyFormat& format : timed) {
            if (format.id() == *zoneCopyFormatID_) {
                return format;
            }
        }
    }
    return timed.front();
}

QString AppModel::copyLine(const ZoneReading& reading) const {
    const CopyFormat shortFormat(CopyFormat::Preset::short_);
    return utf8(makeCopyComposer()
                    .line(shortFormat, reading.instant(), reading.zone(), texts_->modelLocaleID())
                    .value_or(""));
}

QString AppModel::zoneCopyLine(const CopyFormat& format) const {
    // At a clock time that does not exist the focus date steps in, so the line can still show what
    // the format looks like.
    const Instant instant = zoneClockInstant().value_or(navigation_->focusDate());
    return utf8(
        makeCopyComposer().line(format, instant, baseZone(), texts_->modelLocaleID()).value_or(""));
}

std::optional<QString> AppModel::zonesCopyText() const {
    const std::optional<Instant> instant = zoneClockInstant();
    const std::optional<CopyFormat> format = zoneCopyFormat();
    if (!instant || !format) {
        return std::nullopt;
    }
    std::vector<CopyComposer::Place> places;
    for (const Zone& zone : zoneList_.zones(calendar().zone())) {
        // The places share one instant, so the copied lines name the same moment, each in its own
        // zone.
        places.push_back({*instant, zone});
    }
    return utf8(makeCopyComposer().text(*format, places, selectedCopyLocales(),
                                        preferences_->zoneLabelStyle(),
                                        zoneClockMoment().isRepeated()));
}

std::optional<QString> AppModel::placeCopyText(const Zone& zone) const {
    const std::optional<Instant> instant = zoneClockInstant();
    const std::optional<CopyFormat> format = zoneCopyFormat();
    if (!instant || !format) {
        return std::nullopt;
    }
    // Uses the same format, locales and label style as zonesCopyText, so a place copied alone
    // follows the same choices as the whole list.
    return utf8(makeCopyComposer().text(*format, {{*instant, zone}}, selectedCopyLocales(),
                                        preferences_->zoneLabelStyle(),
                                        zoneClockMoment().isRepeated()));
}

QString AppModel::placeCopyText(const QString& zoneID) const {
    const std::optional<Zone> zone = Zone::named(zoneID.toStdString());
    // Empty both for a zone name that is not known and when there is no instant or format to
    // write.
    return zone ? placeCopyText(*zone).value_or(QString()) : QString();
}

std::array<QString, 3> AppModel::clockChangeTexts(Instant at, const Zone& zone) const {
    const CopyFormat shortFormat(CopyFormat::Preset::short_);
    // The texts come as the date, the offset before and the offset after. The new offset holds
    // from the instant itself, so the old one is read a second earlier: for a change from +1 to +2
    // that second still gives +1.
    const std::string locale = texts_->modelLocaleID();
    return {utf8(makeCopyComposer().line(shortFormat, at, zone, locale).value_or("")),
            utf8(ZoneName::offset(zone, at - kMillisecondsPerSecond, locale)),
            utf8(ZoneName::offset(zone, at, locale))};
}

void AppModel::shiftZoneClock(int minutes) {
    const int minute = shiftedClockMinute(focusMinute_, minutes);
    // A shift that leaves the minute as it was also keeps the choice between the two occurrences
    // of a repeated time.
    if (minute == focusMinute_) {
        return;
    }
    setFocusMinute(minute);
    // The choice of the second occurrence belonged to the old minute; a new one starts with the
    // first.
    setReadsSecondOccurrence(false);
}

void AppModel::setZoneClock(double minutes) {
    const int minute = halfHourClockMinute(minutes);
    // Different positions can give the same clock minute, so small movements end here without
    // touching the state.
    if (minute == focusMinute_) {
        return;
    }
    setFocusMinute(minute);
    setReadsSecondOccurrence(false);
}

QString AppModel::zoneClockState() const {
    const ZoneMoment moment = zoneClockMoment();
    if (moment.isSingle()) {
        return QStringLiteral("single");
    }
    // "missing" is the state in which zoneClockInstant returns nothing and the rows carry no
    // reading.
    return moment.isRepeated() ? QStringLiteral("repeated") : QStringLiteral("missing");
}

QVariantList AppModel::zoneRowItems() const {
    QVariantList items;
    for (const ZoneRowContent& row : zoneRows()) {
        QVariantMap item{{"id", utf8(row.id)}, {"city", row.city}, {"isBase", row.isBase}};
        // The keys set in the block below exist only when this is true, so a view has to check it
        // before using them; the segments and changes are there either way.
        item["hasReading"] = row.reading.has_value();
        if (row.reading) {
            item["timeText"] = zoneTimeText(*row.reading);
            item["dayText"] = shortDayText(row.reading->day());
            item["day"] = utf8(row.reading->day().description());
            item["dayShift"] = static_cast<qint64>(row.reading->dayShift());
            item["minute"] = static_cast<qint64>(row.reading->minute());
            item["isNight"] = row.reading->isNight();
            // The offset is taken at the shown instant and not at the present, so it fits the
            // season of the focus day.
            item["offsetText"] =
                utf8(ZoneName::offset(row.zone, row.reading->instant(), texts_->modelLocaleID()));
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

QVariantList AppModel::zoneCopyFormatItems() const {
    QVariantList items;
    for (const CopyFormat& format : copyFormats_.timedFormats()) {
        // The title is the format applied to the current clock time, so it has to be asked for
        // again when the time, the base zone or the locale changes.
        items.push_back(QVariantMap{{"id", utf8(format.id())}, {"title", zoneCopyLine(format)}});
    }
    return items;
}

}  // namespace daybrook
