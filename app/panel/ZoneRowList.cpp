/*
 * Turns the zone rows that Places supplies into items ready to draw and serves them to QML. Each
 * refresh() formats a full new set through zoneRowItems() and compares it with the rows held. If
 * the places or their order changed, the model is reset; otherwise only the rows that differ are
 * signalled, so delegates survive a moving clock. The ListJoiner lives as long as the list, so its
 * ICU formatters are reused from one refresh to the next.
 */
#include "panel/ZoneRowList.h"

#include <unicode/listformatter.h>

#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Places.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The map keys are what the QML side reads, so renaming one here breaks the drawing of the band.
// The labels use the short date, while bandLabel() takes the long one for the same segments.
QVariantList segmentItems(const Places& places, const DayBoundaries& boundaries) {
    QVariantList segments;
    for (const DayBoundaries::Segment& segment : boundaries.segments()) {
        segments.push_back(QVariantMap{{"start", static_cast<int>(segment.start)},
                                       {"end", static_cast<int>(segment.end)},
                                       {"dayShift", static_cast<int>(segment.dayShift)},
                                       {"label", places.shortDayText(segment.day)}});
    }
    return segments;
}

// Gives one date per segment in segment order, so a band that crosses a midnight is read as two
// dates joined by the locale's "and".
QString bandLabel(const Places& places, const DayTexts& texts, const DayBoundaries& boundaries,
                  ListJoiner& lists) {
    QStringList days;
    for (const DayBoundaries::Segment& segment : boundaries.segments()) {
        days.push_back(places.longDayText(segment.day));
    }
    return lists.join(days, texts.wordsLocale());
}

}  // namespace

// The single-day cases are taken out first, so the counted texts start at 2. The word carries the
// direction and the sign is dropped: -3 gives "3 days before". A shift of 0 would fall through to
// "0 days after", which is why tag() tests for it before calling.
QString ZoneRow::dayShiftText(int64_t shift) {
    if (shift == 1) {
        return tr("Day after");
    }
    if (shift == -1) {
        return tr("Day before");
    }
    if (shift < -1) {
        return tr("%n days before", nullptr, static_cast<int>(-shift));
    }
    return tr("%n days after", nullptr, static_cast<int>(shift));
}

// The base test comes first, so a base place gets "Base" whatever its shift. A place on the base
// day gets the empty tag, which means none.
ZoneTag ZoneRow::tag(bool isBase, int64_t dayShift) {
    if (isBase) {
        return {tr("Base"), false};
    }
    if (dayShift != 0) {
        return {dayShiftText(dayShift), true};
    }
    return {};
}

QString ZoneRow::clockChangeLine(const std::array<QString, 3>& texts) {
    // All three texts are filled in by one arg() call, so a percent sign inside one of them is not
    // taken for a placeholder.
    return tr("Clocks change on %1 (%2 → %3)").arg(texts[0], texts[1], texts[2]);
}

// Both are defined here because destroying the unique_ptr values needs the full
// icu::ListFormatter, which the header only declares by name.
ListJoiner::ListJoiner() = default;
ListJoiner::~ListJoiner() = default;

QString ListJoiner::join(const QStringList& texts, const std::string& locale) {
    auto found = formatters_.find(locale);
    if (found == formatters_.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::ListFormatter> made(icu::ListFormatter::createInstance(
            icu::Locale(locale.c_str()), ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
        // A failed creation is stored as null, so the same locale is not tried again on each call
        // and goes straight to the comma fallback below.
        found = formatters_.emplace(locale, U_SUCCESS(status) ? std::move(made) : nullptr).first;
    }
    if (!found->second) {
        return texts.join(QStringLiteral(", "));
    }
    std::vector<icu::UnicodeString> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        items.push_back(toICU(text));
    }
    // ICU functions do nothing when handed a failed status, so each call starts with a fresh one.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString joined;
    found->second->format(items.data(), static_cast<int32_t>(items.size()), joined, status);
    return U_SUCCESS(status) ? fromICU(joined) : texts.join(QStringLiteral(", "));
}

std::vector<ZoneRowItem> zoneRowItems(const Places& places, const DayTexts& texts,
                                      const std::vector<ZoneRowContent>& rows, ListJoiner& lists) {
    std::vector<ZoneRowItem> items;
    items.reserve(rows.size());
    for (const ZoneRowContent& row : rows) {
        ZoneRowItem item;
        item.id = QString::fromStdString(row.id);
        item.city = row.city;
        item.isBase = row.isBase;
        item.hasReading = row.reading.has_value();
        // Without a reading the tag, times and flags keep their defaults, so even the base row has
        // no "Base" tag then. The band and the clock changes below do not depend on the reading.
        if (row.reading) {
            const ZoneReading& reading = *row.reading;
            item.tag = ZoneRow::tag(row.isBase, reading.dayShift());
            item.isNight = reading.isNight();
            item.isShifted = reading.dayShift() != 0;
            item.dateText = places.copyLine(reading);
            item.timeText = places.zoneTimeText(reading);
        }
        item.segments = segmentItems(places, row.boundaries);
        item.bandLabel = bandLabel(places, texts, row.boundaries, lists);
        for (const OffsetChange& change : row.changes) {
            item.changeLines.push_back(
                ZoneRow::clockChangeLine(places.clockChangeTexts(change.instant, row.zone)));
        }
        items.push_back(std::move(item));
    }
    return items;
}

ZoneRowList::ZoneRowList(QObject* parent) : QAbstractListModel(parent) {}

void ZoneRowList::setPlaces(Places* places) {
    if (!followPart(this, &ZoneRowList::refresh, places_, places, &Places::zoneTextsChanged)) {
        return;
    }
    refresh();
    Q_EMIT partsChanged();
}

void ZoneRowList::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        refresh();
        Q_EMIT partsChanged();
    }
}

void ZoneRowList::refresh() {
    std::vector<ZoneRowItem> rows;
    if (places_ && texts_) {
        rows = zoneRowItems(*places_, *texts_, places_->zoneRows(), lists_);
    }
    // With both ends given, std::equal also reports lists of different length as unequal. Order
    // counts as well: A, B against B, A leads to a reset.
    const bool sameIds =
        std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                   [](const ZoneRowItem& a, const ZoneRowItem& b) { return a.id == b.id; });
    if (!sameIds) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        // Sent on every reset, even if one place replaced another and the number stayed the same.
        Q_EMIT countChanged();
        return;
    }
    // The ids match position by position here, so rows can be compared by index. If only the
    // second of three rows has a new time, one dataChanged goes out, for index 1.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index] != rows_[index]) {
            rows_[index] = std::move(rows[index]);
            const QModelIndex changed = createIndex(static_cast<int>(index), 0);
            // No roles are listed, which tells views to read all of them again.
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int ZoneRowList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ZoneRowList::data(const QModelIndex& index, int role) const {
    // Rejects an invalid index, one from another model, one out of range and one with a parent, so
    // the row lookup below stays within rows_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ZoneRowItem& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return row.id;
        case CityRole:
            return row.city;
        case IsBaseRole:
            return row.isBase;
        case HasReadingRole:
            return row.hasReading;
        case TagTextRole:
            return row.tag.text;
        case TagIsStrongRole:
            return row.tag.isStrong;
        case IsNightRole:
            return row.isNight;
        case IsShiftedRole:
            return row.isShifted;
        case DateTextRole:
            return row.dateText;
        case TimeTextRole:
            return row.timeText;
        case SegmentsRole:
            return row.segments;
        case BandLabelRole:
            return row.bandLabel;
        case ChangeLinesRole:
            return row.changeLines;
        default:
            return {};
    }
}

QHash<int, QByteArray> ZoneRowList::roleNames() const {
    // The id goes out as "zoneId" because id has a meaning of its own in QML.
    return {{IdRole, "zoneId"},
            {CityRole, "city"},
            {IsBaseRole, "isBase"},
            {HasReadingRole, "hasReading"},
            {TagTextRole, "tagText"},
            {TagIsStrongRole, "tagIsStrong"},
            {IsNightRole, "isNight"},
            {IsShiftedRole, "isShifted"},
            {DateTextRole, "dateText"},
            {TimeTextRole, "timeText"},
            {SegmentsRole, "segments"},
            {BandLabelRole, "bandLabel"},
            {ChangeLinesRole, "changeLines"}};
}

}  // namespace daybrook
