/*
 * Turns a list of day key texts into the headings above day columns and hands them out as variant
 * maps. Setting the days or the model runs refresh(), which places the keys in the source's
 * calendar, builds a DayHeading for each placed day and replaces headings_; cells() converts that
 * stored result. With a model, the source is an AppDaySource owned here, and
 * connectDayViewRedraw() reruns refresh() on the model's change signals. A header built straight
 * over a DaySource gets no such connections, so its user has to call refresh() when the source
 * changes.
 */
#include "controls/DayColumnsHeader.h"

#include <QCoreApplication>

#include "events/EventHub.h"
#include "model/AppDaySource.h"
#include "model/AppModel.h"
#include "model/DaySource.h"
#include "model/ModelBinding.h"
#include "model/ViewDateFormats.h"
#include "weather/WeatherHub.h"

namespace daybrook {

// The result keeps the order and any repeats of the keys but can be shorter: three keys of which
// one does not parse give two pairs. Positions in it therefore must not be used as positions in
// the key list.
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

// The date and the key have to name the same day, because labels, marks and the today test go by
// the date while flags and forecasts go by the key.
DayHeading DayHeading::make(const DaySource& source, const ViewDateFormats& formats, Instant date,
                            const DayKey& key, bool single) {
    const std::vector<QString> labels = source.dayLabelLines(date);
    DayHeading heading;
    heading.key = QString::fromStdString(key.description());
    heading.weekday = formats.text(date, single ? "EEEE" : "EEE");
    heading.dim = source.calendar().isWeekend(date) || !labels.empty();
    // These are comparisons of exact instants, so they hold only when the source gives today and
    // the focus day as the same instant that DayKey::date() gives for that day.
    heading.isToday = date == source.today();
    heading.isFocus = date == source.focusDate();
    heading.focusTint = heading.isFocus && !single;
    heading.flagged = source.isFlagged(key);
    heading.candidate = source.dayMark(date) == u"candidate";
    heading.hasForecast = !source.forecastSymbol(key).isEmpty();
    // Several labels form a single part, so a flagged day with labels A and B reads as "date, A ·
    // B, Flagged".
    QStringList spoken{source.fullDateText(date)};
    if (!labels.empty()) {
        spoken << QStringList(labels.begin(), labels.end()).join(QStringLiteral(" \u00B7 "));
    }
    if (heading.flagged) {
        spoken << QCoreApplication::translate("DayColumnsHeader", "Flagged");
    }
    heading.accessibleLabel = spoken.join(QStringLiteral(", "));
    return heading;
}

// The map keys are plain strings, so the compiler does not notice when a key renamed here is still
// read elsewhere under its old name.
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

// Redraw runs once for each signal, so a change that emits two of them redraws twice. The
// connections end with the context object, which must therefore not outlive what the callback
// captures.
void connectDayViewRedraw(AppModel& model, QObject* context, const std::function<void()>& redraw) {
    // Signals listed in one loop must share one member pointer type, or the braced list does not
    // compile.
    for (const auto signal :
         {&AppModel::calendarChanged, &AppModel::gridChanged, &AppModel::todayChanged}) {
        QObject::connect(&model, signal, context, redraw);
    }
    QObject::connect(model.navigation(), &Navigation::focusDateChanged, context, redraw);
    QObject::connect(model.selection(), &Selection::flagsChanged, context, redraw);
    QObject::connect(model.selection(), &Selection::rangeAnchorChanged, context, redraw);
    QObject::connect(model.selection(), &Selection::selectedRangeChanged, context, redraw);
    QObject::connect(model.daysOff(), &DaysOff::dayOffLookupChanged, context, redraw);
    QObject::connect(model.texts(), &DayTexts::dayTextsRevisionChanged, context, redraw);
    for (const auto signal : {&SchedulingPanel::panelChanged, &SchedulingPanel::dayMarksChanged,
                              &SchedulingPanel::duplicateTargetsChanged}) {
        QObject::connect(model.panel(), signal, context, redraw);
    }
    QObject::connect(model.weather(), &WeatherHub::forecastsChanged, context, redraw);
    EventHub* events = model.events();
    for (const auto signal :
         {&EventHub::byDayChanged, &EventHub::isConcealedChanged, &EventHub::hiddenCalendarsChanged,
          &EventHub::appCalendarsChanged, &EventHub::deviceCalendarsChanged}) {
        QObject::connect(events, signal, context, redraw);
    }
}

DayColumnsHeader::DayColumnsHeader(QObject* parent) : QObject(parent) {}

DayColumnsHeader::DayColumnsHeader(DaySource& source, QObject* parent)
    : QObject(parent), source_(&source) {}

DayColumnsHeader::~DayColumnsHeader() = default;

QObject* DayColumnsHeader::model() const {
    return model_;
}

void DayColumnsHeader::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // This assignment destroys the previous model's source while source_ still points to it, so
    // source_ has to be reset before anything reads it. Without a model both become null and
    // refresh() leaves no headings.
    ownedSource_ = model_ ? std::make_unique<AppDaySource>(*model_) : nullptr;
    source_ = ownedSource_.get();
    if (model_) {
        connectDayViewRedraw(*model_, this, [this] { refresh(); });
    }
    // The headings are rebuilt before modelChanged goes out, so its listeners already read the new
    // cells.
    refresh();
    Q_EMIT modelChanged();
}

void DayColumnsHeader::setDays(const QStringList& days) {
    if (days == days_) {
        return;
    }
    days_ = days;
    refresh();
    Q_EMIT daysChanged();
}

// Needs a non-null source_. The formats are kept until the source's calendar no longer fits them,
// and the returned reference is valid only until they are replaced.
const ViewDateFormats& DayColumnsHeader::formats() {
    if (!formats_ || !formats_->fits(source_->calendar())) {
        formats_ = std::make_unique<ViewDateFormats>(source_->calendar());
    }
    return *formats_;
}

void DayColumnsHeader::refresh() {
    std::vector<DayHeading> headings;
    if (source_ != nullptr) {
        const auto dates = datesOfKeys(*source_, days_);
        // This counts the placed days, not the keys: two keys of which one is unreadable still
        // give the full weekday name and no focus tint.
        const bool single = dates.size() == 1;
        for (const auto& [key, date] : dates) {
            headings.push_back(DayHeading::make(*source_, formats(), date, key, single));
        }
    }
    headings_ = std::move(headings);
    Q_EMIT cellsChanged();
}

QVariantList DayColumnsHeader::cells() const {
    QVariantList cells;
    cells.reserve(static_cast<qsizetype>(headings_.size()));
    for (const DayHeading& heading : headings_) {
        cells << heading.toVariant();
    }
    return cells;
}

}  // namespace daybrook
