/*
 * Edits the lists of zones, copy locales and copy formats and keeps them stored. A change is made
 * on the list member itself; the matching write method then emits the signal and hands the list to
 * its setter, which stores it if its persists flag is set. The overloads that take QList<int>
 * convert the offsets and pass them to those with size_t positions. Removing a zone or a format
 * also clears a selection that names it.
 */
#include "model/AppModel.h"

#include "days/Uuid.h"

namespace daybrook {

namespace {

// Gives distinct positions in ascending order and drops negative ones: {3, -1, 3, 0} becomes {0,
// 3}.
std::set<std::size_t> offsetsOf(const QList<int>& offsets) {
    std::set<std::size_t> positions;
    for (const int offset : offsets) {
        if (offset >= 0) {
            positions.insert(static_cast<std::size_t>(offset));
        }
    }
    return positions;
}

// A negative target becomes the front of the list; a cast alone would turn -1 into the largest
// size_t.
std::size_t offsetOf(int offset) {
    return static_cast<std::size_t>(std::max(offset, 0));
}

// The length is passed along, so data with zero bytes in it is not cut at the first one.
QByteArray bytes(const std::string& data) {
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

}  // namespace

// A list changed in place tells its observers once per call, whether or not the list took
// the change, and is written again through its ordinary setter.
void AppModel::writeZoneList() {
    Q_EMIT zoneListChanged();
    // The setter receives a copy of what the member already holds, so the storing is what this
    // call adds.
    setZoneList(zoneList_);
}

void AppModel::writeCopyLocales() {
    Q_EMIT copyLocalesChanged();
    setCopyLocales(copyLocales_);
}

void AppModel::writeCopyFormats() {
    Q_EMIT copyFormatsChanged();
    setCopyFormats(copyFormats_);
}

void AppModel::toggleCopyLocale(const QString& id) {
    copyLocales_.toggle(id.toStdString(), texts_->modelLocaleID());
    writeCopyLocales();
}

void AppModel::addCopyLocale(const QString& id) {
    copyLocales_.add(id.toStdString(), texts_->modelLocaleID());
    writeCopyLocales();
}

void AppModel::removeCopyLocale(const QString& id) {
    copyLocales_.remove(id.toStdString(), texts_->modelLocaleID());
    writeCopyLocales();
}

void AppModel::moveCopyLocales(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    copyLocales_.move(fromOffsets, toOffset, texts_->modelLocaleID());
    writeCopyLocales();
}

void AppModel::moveCopyLocales(const QList<int>& fromOffsets, int toOffset) {
    moveCopyLocales(offsetsOf(fromOffsets), offsetOf(toOffset));
}

bool AppModel::saveCopyFormat(const std::optional<std::string>& id, const QString& pattern) {
    const std::string text = pattern.toStdString();
    // Without an id the pattern is added under a new UUID, with one it updates that format. The
    // list is written again even when the result is false.
    const bool saved = id ? copyFormats_.update(*id, text)
                          : copyFormats_.add(text, makeUuidUppercase()).has_value();
    writeCopyFormats();
    return saved;
}

// An empty id becomes nullopt and so asks for a new format.
bool AppModel::saveCopyFormat(const QString& id, const QString& pattern) {
    return saveCopyFormat(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()), pattern);
}

void AppModel::removeCopyFormat(const QString& id) {
    const std::string identifier = id.toStdString();
    copyFormats_.remove(identifier);
    writeCopyFormats();
    // A selection that names the removed format is dropped too, so it cannot point to one that is
    // gone.
    if (zoneCopyFormatID_ == identifier) {
        setZoneCopyFormatID(std::nullopt);
    }
}

void AppModel::moveCopyFormats(bool timed, const std::set<std::size_t>& fromOffsets,
                               std::size_t toOffset) {
    copyFormats_.move(timed, fromOffsets, toOffset);
    writeCopyFormats();
}

void AppModel::moveCopyFormats(bool timed, const QList<int>& fromOffsets, int toOffset) {
    moveCopyFormats(timed, offsetsOf(fromOffsets), offsetOf(toOffset));
}

void AppModel::addZone(const QString& id) {
    zoneList_.add(id.toStdString(), calendar().zone());
    writeZoneList();
}

void AppModel::removeZone(const QString& id) {
    const std::string identifier = id.toStdString();
    zoneList_.remove(identifier);
    writeZoneList();
    // With the base zone cleared, resetZoneClock goes by the calendar's zone.
    if (baseZoneID_ == identifier) {
        assign(baseZoneID_, std::optional<std::string>(), &AppModel::baseZoneIDChanged);
    }
}

void AppModel::moveZones(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    zoneList_.move(fromOffsets, toOffset);
    writeZoneList();
}

void AppModel::moveZones(const QList<int>& fromOffsets, int toOffset) {
    moveZones(offsetsOf(fromOffsets), offsetOf(toOffset));
}

void AppModel::resetZoneClock() {
    // Stays empty without a base zone, or when its name yields no zone; the calendar's zone then
    // stands in.
    std::optional<Zone> zone;
    if (baseZoneID_) {
        zone = Zone::named(*baseZoneID_);
    }
    setFocusMinute(clockMinute(clock().now(), zone.value_or(calendar().zone())));
    setReadsSecondOccurrence(false);
}

void AppModel::setZoneList(ZoneList value) {
    assign(zoneList_, std::move(value), &AppModel::zoneListChanged);
    if (persistsZones_) {
        QStringList identifiers;
        // Read back from the member, because value has been moved from and may be empty by now.
        for (const std::string& identifier : zoneList_.identifiers()) {
            identifiers.append(QString::fromStdString(identifier));
        }
        defaults().setTextList("timeZones", identifiers);
    }
}

void AppModel::setCopyLocales(CopyLocaleList value) {
    assign(copyLocales_, std::move(value), &AppModel::copyLocalesChanged);
    // The flag guards the storing alone; the member is assigned in either case.
    if (persistsCopyLocales_) {
        defaults().setData("copyLocales", bytes(copyLocales_.encoded()));
    }
}

void AppModel::setCopyFormats(CopyFormatStore value) {
    assign(copyFormats_, std::move(value), &AppModel::copyFormatsChanged);
    if (persistsCopyFormats_) {
        defaults().setData("copyFormats", bytes(copyFormats_.encoded()));
    }
}

}  // namespace daybrook
