#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqml.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/ZoneList.h"
#include "days/ZoneMoment.h"
#include "model/DayContext.h"
#include "model/ZoneSupport.h"
#include "text/CopyFormat.h"

namespace daybrook {

class Clock;
class CopyTexts;
class Defaults;
class DayTextFormats;
class Preferences;

// The places whose times the zone section shows, the zone clock read in them on the focus
// day, the base place the clock is set in, and the texts copied from them. The list of
// places is read from the stored keys at start and written back on every change while it
// persists.
class Places : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(int focusMinute READ focusMinute WRITE setFocusMinute NOTIFY focusMinuteChanged)
    Q_PROPERTY(QString baseZoneID READ baseZoneIDText NOTIFY baseZoneIDChanged)
    Q_PROPERTY(bool readsSecondOccurrence READ readsSecondOccurrence WRITE setReadsSecondOccurrence
                   NOTIFY readsSecondOccurrenceChanged)
    Q_PROPERTY(QString zoneCopyFormatID READ zoneCopyFormatIDText WRITE setZoneCopyFormatIDText
                   NOTIFY zoneCopyFormatIDChanged)
    Q_PROPERTY(QString zoneClockState READ zoneClockState NOTIFY zoneTextsChanged)
    Q_PROPERTY(QVariantList zoneRows READ zoneRowItems NOTIFY zoneTextsChanged)
    Q_PROPERTY(QString zonesCopyText READ zonesCopyTextOrEmpty NOTIFY zoneTextsChanged)
    Q_PROPERTY(QVariantList zoneCopyFormats READ zoneCopyFormatItems NOTIFY zoneTextsChanged)

public:
    // The focus day is asked for when needed; the model raises `focusDayChanged` when it moves.
    Places(DayContext* days, Preferences* preferences, Defaults& defaults, const Clock& clock,
           CopyTexts* copyTexts, std::function<DayKey()> focusDay, QObject* parent = nullptr);
    ~Places() override;

    // The minute of the day of the instant in the zone, rounded to the half hour, at most
    // 23:30 (1410).
    static int clockMinute(Instant at, const Zone& zone);

    const ZoneList& zoneList() const { return zoneList_; }
    bool persistsZones() const { return persistsZones_; }
    // A staged run replaces the list without ever writing it.
    void stopPersistingZones() { persistsZones_ = false; }
    // Writes the list (while it persists); observers hear only of a new value.
    void setZoneList(ZoneList value);
    // Each call writes the list, also when the list refused the change.
    Q_INVOKABLE void addZone(const QString& id);
    Q_INVOKABLE void removeZone(const QString& id);
    void moveZones(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);
    Q_INVOKABLE void moveZones(const QList<int>& fromOffsets, int toOffset);

    int focusMinute() const { return focusMinute_; }
    void setFocusMinute(int minute);
    // The clock back to the present time in the base place.
    Q_INVOKABLE void resetZoneClock();
    // Moves the clock by whole minutes within 00:00 … 23:45.
    Q_INVOKABLE void shiftZoneClock(int minutes);
    // Sets the clock to the nearest half hour within 00:00 … 23:30.
    Q_INVOKABLE void setZoneClock(double minutes);
    // A time of day, free of any zone or daylight saving.
    Q_INVOKABLE QString clockText(int minute) const;
    bool readsSecondOccurrence() const { return readsSecondOccurrence_; }
    void setReadsSecondOccurrence(bool reads);

    // A base place off the list, or the calendar's own zone, means the calendar's zone.
    void setBaseZone(std::optional<std::string> id);
    const std::optional<std::string>& baseZoneID() const { return baseZoneID_; }
    QString baseZoneIDText() const;
    // Empty for the calendar's own zone.
    Q_INVOKABLE void setBaseZoneID(const QString& id);
    Zone baseZone() const;
    ZoneMoment zoneClockMoment() const;
    // Absent while the clock's wall time does not exist in the base place.
    std::optional<Instant> zoneClockInstant() const;
    QString zoneClockState() const;

    const std::optional<std::string>& zoneCopyFormatID() const { return zoneCopyFormatID_; }
    void setZoneCopyFormatID(std::optional<std::string> id);
    QString zoneCopyFormatIDText() const;
    void setZoneCopyFormatIDText(const QString& id);

    std::vector<ZoneRowContent> zoneRows() const;
    QString zoneTimeText(const ZoneReading& reading) const;
    QString copyLine(const ZoneReading& reading) const;
    std::optional<CopyFormat> zoneCopyFormat() const;
    QString zoneCopyLine(const CopyFormat& format) const;
    std::optional<QString> zonesCopyText() const;
    std::optional<QString> placeCopyText(const Zone& zone) const;
    Q_INVOKABLE QString placeCopyText(const QString& zoneID) const;
    // The date of an offset change and the zone's offsets just before and at it.
    std::array<QString, 3> clockChangeTexts(Instant at, const Zone& zone) const;
    QString shortDayText(const DayKey& day) const;
    QString longDayText(const DayKey& day) const;
    QVariantList zoneRowItems() const;
    QString zonesCopyTextOrEmpty() const { return zonesCopyText().value_or(QString()); }
    QVariantList zoneCopyFormatItems() const;

Q_SIGNALS:
    // Raised by the model when the focus moves to another day.
    void focusDayChanged();
    void zoneListChanged();
    void focusMinuteChanged();
    void baseZoneIDChanged();
    void readsSecondOccurrenceChanged();
    void zoneCopyFormatIDChanged();
    void zoneTextsChanged();

private:
    void readZoneList(const Defaults& defaults);
    void writeZoneList();
    void connectZoneTexts();
    void setBaseZoneIDValue(std::optional<std::string> id);
    const Calendar& calendar() const { return days_->calendar(); }
    std::string modelLocaleID() const { return calendar().localeID(); }
    DayKey focusDay() const { return focusDay_(); }
    Calendar zoneCalendar(const Zone& zone) const;
    Calendar fixedGMTCalendar() const;
    QString zoneTextOf(Instant at, const Zone& zone, const char* skeleton) const;
    std::optional<QString> placesCopyText(const std::vector<Zone>& zones) const;

    DayContext* days_;
    Preferences* preferences_;
    Defaults& defaults_;
    const Clock& clock_;
    CopyTexts* copyTexts_;
    std::function<DayKey()> focusDay_;
    ZoneList zoneList_;
    bool persistsZones_ = true;
    int focusMinute_ = 0;
    std::optional<std::string> baseZoneID_;
    bool readsSecondOccurrence_ = false;
    std::optional<std::string> zoneCopyFormatID_;
    std::unique_ptr<DayTextFormats> textFormats_;
};

}  // namespace daybrook
