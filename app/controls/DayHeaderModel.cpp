/*
 * Builds the headings for a row of day columns from day key texts and a DaySource. The source
 * comes either from the constructor or through bindDayView(), which is also given refresh() as its
 * callback. Both a new source and new days lead to refresh(), which recomputes headings_ as a
 * whole and announces it with cellsChanged; cells() only converts what is stored. Without a source
 * the list is empty.
 */
#include "controls/DayHeaderModel.h"

#include <QCoreApplication>

#include "model/DaySource.h"
#include "model/DayViewSource.h"
#include "model/TextConversion.h"
#include "model/ViewDateFormats.h"

namespace daybrook {

// Order and repeats are kept, and skipped keys leave no gap, so the second pair may belong to the
// third key.
std::vector<std::pair<DayKey, Instant>> datesOfKeys(const DaySource& source,
                                                    const QStringList& keys) {
    std::vector<std::pair<DayKey, Instant>> dates;
    dates.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& text : keys) {
        const std::optional<DayKey> key = DayKey::parse(text.toStdString());
        if (!key) {
            continue;
        }
        if (const std::optional<Instant> date = key->date(source.calendar())) {
            dates.emplace_back(*key, *date);
        }
    }
    return dates;
}

// The date serves only the weekend test here; everything else is looked up by key, so both must
// stand for the same day.
DayHeading DayHeading::make(const DaySource& source, const ViewDateFormats& formats, Instant date,
                            const DayKey& key, bool single) {
    const std::vector<QString> labels = source.dayLabelLines(key);
    DayHeading heading;
    heading.key = dayKeyText(key);
    heading.weekday = formats.text(key, single ? "EEEE" : "EEE");
    // Any label dims the day, so a Wednesday with one label looks like a weekend day.
    heading.dim = source.calendar().isWeekend(date) || !labels.empty();
    heading.isToday = key == source.today();
    heading.isFocus = key == source.focusDate();
    heading.focusTint = heading.isFocus && !single;
    heading.flagged = source.isFlagged(key);
    heading.candidate = source.dayMark(key) == u"candidate";
    heading.hasForecast = !source.forecastSymbol(key).isEmpty();
    QStringList spoken{source.fullDateText(key)};
    if (!labels.empty()) {
        spoken << QStringList(labels.begin(), labels.end()).join(QStringLiteral(" \u00B7 "));
    }
    if (heading.flagged) {
        spoken << QCoreApplication::translate("DayColumnsHeader", "Flagged");
    }
    heading.accessibleLabel = spoken.join(QStringLiteral(", "));
    return heading;
}

QVariantMap DayHeading::toVariant() const {
    return {
        {QStringLiteral("key"), key},
        {QStringLiteral("weekday"), weekday},
        {QStringLiteral("dim"), dim},
        {QStringLiteral("isToday"), isToday},
        {QStringLiteral("isFocus"), isFocus},
        {QStringLiteral("focusTint"), focusTint},
        {QStringLiteral("flagged"), flagged},
        {QStringLiteral("candidate"), candidate},
        {QStringLiteral("hasForecast"), hasForecast},
        {QStringLiteral("accessibleLabel"), accessibleLabel},
    };
}

DayHeaderModel::DayHeaderModel(QObject* parent) : QObject(parent) {}

DayHeaderModel::DayHeaderModel(DaySource& source, QObject* parent)
    : QObject(parent), source_(&source) {}

DayHeaderModel::~DayHeaderModel() = default;

DayViewSource* DayHeaderModel::daySource() const {
    return daySource_;
}

void DayHeaderModel::setDaySource(DayViewSource* daySource) {
    // daySource_ and source_ are handed over together so that they can change as a pair; the
    // signal follows only when bindDayView() returns true.
    if (bindDayView(this, daySource_, daySource, source_, [this] { refresh(); })) {
        Q_EMIT daySourceChanged();
    }
}

void DayHeaderModel::setDays(const QStringList& days) {
    // The lists are compared by text and order, so the same days in another order still cause a
    // rebuild.
    if (days == days_) {
        return;
    }
    days_ = days;
    refresh();
    Q_EMIT daysChanged();
}

// Must not be called while source_ is null; refresh() checks that before its loop. A change of
// calendar is noticed here, on the next use, and replaces the cached formats.
const ViewDateFormats& DayHeaderModel::formats() {
    if (!formats_ || !formats_->fits(source_->calendar())) {
        formats_ = std::make_unique<ViewDateFormats>(source_->calendar());
    }
    return *formats_;
}

void DayHeaderModel::refresh() {
    std::vector<DayHeading> headings;
    if (source_ != nullptr) {
        const auto dates = datesOfKeys(*source_, days_);
        // Skipped keys do not count, so a lone readable key among several is headed as a single
        // column.
        const bool single = dates.size() == 1;
        for (const auto& [key, date] : dates) {
            headings.push_back(DayHeading::make(*source_, formats(), date, key, single));
        }
    }
    headings_ = std::move(headings);
    // Sent after every rebuild, even when the headings came out the same.
    Q_EMIT cellsChanged();
}

QVariantList DayHeaderModel::cells() const {
    QVariantList cells;
    cells.reserve(static_cast<qsizetype>(headings_.size()));
    for (const DayHeading& heading : headings_) {
        cells << heading.toVariant();
    }
    return cells;
}

}  // namespace daybrook
