#include "day/DayListModel.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

QVariantList eventItems(const AppModel& model, const DayKey& day) {
    QVariantList events;
    for (const Occurrence& occurrence : model.events()->occurrences(day)) {
        events << model.texts()->eventRowItem(occurrence, day);
    }
    return events;
}

}  // namespace

QVariantMap ListDayRowContent::make(const AppModel& model, DayTextFormats& formats,
                                    const DayKey& day) {
    const Calendar& calendar = model.calendar();
    const Instant date = day.date(calendar).value_or(model.today());
    const std::optional<QString> label = model.daysOff()->dayLabelText(date);
    const bool isOff = calendar.isWeekend(date) || !model.daysOff()->dayLabelLines(date).empty();
    return {
        {QStringLiteral("key"), dayKeyText(day)},
        {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day.day()))},
        {QStringLiteral("weekday"), formats.date(date, calendar, "EEE")},
        {QStringLiteral("isToday"), date == model.today()},
        {QStringLiteral("isFocused"), date == model.navigation()->focusDate()},
        {QStringLiteral("isOff"), isOff},
        {QStringLiteral("isCandidate"), model.panel()->dayMark(date) == DayMark::candidate},
        {QStringLiteral("isFlagged"), model.selection()->flags().contains(day)},
        {QStringLiteral("label"), label.value_or(QString())},
        {QStringLiteral("accessibleName"), model.texts()->fullDateText(date)},
        {QStringLiteral("events"), eventItems(model, day)},
    };
}

QString ListDayRowContent::monthTitle(const AppModel& model, DayTextFormats& formats,
                                      const DayKey& day) {
    const Calendar& calendar = model.calendar();
    return formats.date(day.date(calendar).value_or(model.today()), calendar, "yMMMM");
}

DayRowsModel::DayRowsModel(QObject* parent)
    : QAbstractListModel(parent), formats_(std::make_unique<DayTextFormats>()) {}

DayRowsModel::~DayRowsModel() = default;

QObject* DayRowsModel::model() const {
    return model_;
}

void DayRowsModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        const auto refresh = [this] { refreshRows(); };
        connect(model_, &AppModel::todayChanged, this, refresh);
        connect(model_->selection(), &Selection::flagsChanged, this, refresh);
        connect(model_->panel(), &SchedulingPanel::dayMarksChanged, this, refresh);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this, refresh);
        connect(model_->daysOff(), &DaysOff::dayOffLookupChanged, this, refresh);
        connect(model_, &AppModel::calendarChanged, this, [this] { setDays(makeDays()); });
        EventHub* events = model_->events();
        connect(events, &EventHub::byDayChanged, this, refresh);
        connect(events, &EventHub::isConcealedChanged, this, refresh);
        connect(events, &EventHub::deviceEventColorsChanged, this, refresh);
        connectModel();
    }
    setDays(model_ ? makeDays() : std::vector<DayKey>());
    Q_EMIT modelChanged();
}

AppModel* DayRowsModel::appModel() const {
    return model_;
}

int DayRowsModel::indexOf(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day ? indexOf(*day) : -1;
}

int DayRowsModel::indexOf(const DayKey& day) const {
    const auto found = std::lower_bound(days_.begin(), days_.end(), day);
    return found != days_.end() && *found == day ? static_cast<int>(found - days_.begin()) : -1;
}

int DayRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant DayRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case keyRole:
            return dayKeyText(days_[row]);
        case monthTitleRole:
            return monthTitle(days_[row]);
        case isMonthStartRole:
            return days_[row].day() == 1;
        case rowRole:
            if (!rows_[row] && model_) {
                rows_[row] = ListDayRowContent::make(*model_, *formats_, days_[row]);
            }
            return rows_[row].value_or(QVariantMap());
        default:
            return {};
    }
}

QHash<int, QByteArray> DayRowsModel::roleNames() const {
    return {{keyRole, "key"},
            {monthTitleRole, "monthTitle"},
            {isMonthStartRole, "isMonthStart"},
            {rowRole, "row"}};
}

void DayRowsModel::setDays(std::vector<DayKey> days) {
    const bool counted = days.size() != days_.size();
    beginResetModel();
    days_ = std::move(days);
    monthTitles_.clear();
    rows_.assign(days_.size(), std::nullopt);
    endResetModel();
    if (counted) {
        Q_EMIT countChanged();
    }
}

QString DayRowsModel::monthTitle(const DayKey& day) const {
    // Titles change only with the month, so each month is formatted once.
    const int64_t month = day.year() * 12 + day.month();
    auto found = monthTitles_.find(month);
    if (found == monthTitles_.end()) {
        if (!model_) {
            return {};
        }
        found = monthTitles_.emplace(month, ListDayRowContent::monthTitle(*model_, *formats_, day))
                    .first;
    }
    return found->second;
}

void DayRowsModel::refreshRows() {
    if (days_.empty()) {
        return;
    }
    rows_.assign(days_.size(), std::nullopt);
    Q_EMIT dataChanged(index(0), index(count() - 1), {rowRole});
}

DayListModel::DayListModel(QObject* parent) : DayRowsModel(parent) {}

bool DayListModel::keepsWindow(const DayKey& first, const DayKey& day) {
    return first.adding(kEdgeDays) <= day && day <= first.adding(kWindowDays - kEdgeDays);
}

std::optional<DayKey> DayListModel::passedMonth(const std::map<DayKey, double>& monthOffsets,
                                                double scrollY) {
    std::optional<std::pair<DayKey, double>> best;
    for (const auto& [day, top] : monthOffsets) {
        if (top <= scrollY + kPassTolerance && (!best || top > best->second)) {
            best = {day, top};
        }
    }
    return best ? std::optional<DayKey>(best->first) : std::nullopt;
}

QString DayListModel::centerKey() const {
    return center_ ? dayKeyText(*center_) : QString();
}

QString DayListModel::passedMonthKey() const {
    return passedMonth_ ? dayKeyText(*passedMonth_) : QString();
}

void DayListModel::setUserScrolling(bool scrolling) {
    if (scrolling == isUserScrolling_) {
        return;
    }
    isUserScrolling_ = scrolling;
    Q_EMIT isUserScrollingChanged();
}

DayKey DayListModel::focusKey() const {
    const AppModel* model = appModel();
    return model ? DayKey(model->navigation()->focusDate(), model->calendar()) : DayKey();
}

void DayListModel::connectModel() {
    AppModel* model = appModel();
    connect(model->navigation(), &Navigation::focusDateChanged, this, [this] { focusMoved(); });
    connect(model->navigation(), &Navigation::revealRequested, this, [this] {
        const DayKey focus = focusKey();
        recenter(focus);
        Q_EMIT scrollRequested(indexOf(focus));
    });
}

std::vector<DayKey> DayListModel::makeDays() const {
    const DayKey first = firstDay(center_.value_or(focusKey()));
    std::vector<DayKey> days;
    days.reserve(kWindowDays);
    for (int offset = 0; offset < kWindowDays; ++offset) {
        days.push_back(first.adding(offset));
    }
    return days;
}

void DayListModel::recenter(const DayKey& day) {
    if (center_ == day) {
        return;
    }
    center_ = day;
    monthOffsets_.clear();
    setDays(makeDays());
    Q_EMIT centerChanged();
}

void DayListModel::focusMoved() {
    const DayKey focus = focusKey();
    if (center_ && keepsWindow(firstDay(*center_), focus)) {
        refreshRows();
        return;
    }
    recenter(focus);
    refreshRows();
    Q_EMIT scrollRequested(indexOf(focus));
}

void DayListModel::appear() {
    const DayKey focus = focusKey();
    recenter(focus);
    Q_EMIT scrollRequested(indexOf(focus));
}

void DayListModel::reportMonthStart(const QString& dayKey, double top) {
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        monthOffsets_[*day] = std::round(top);
    }
}

void DayListModel::forgetMonthStart(const QString& dayKey) {
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        monthOffsets_.erase(*day);
    }
}

void DayListModel::setScrollY(double y) {
    setPassedMonth(passedMonth(monthOffsets_, y));
}

void DayListModel::setPassedMonth(std::optional<DayKey> month) {
    if (month == passedMonth_) {
        return;
    }
    passedMonth_ = month;
    Q_EMIT passedMonthChanged();
    if (isUserScrolling_) {
        ++feedbackCount_;
        Q_EMIT feedbackCountChanged();
    }
}

FlagListModel::FlagListModel(QObject* parent) : DayRowsModel(parent) {}

std::vector<std::vector<DayKey>> FlagListModel::monthGroups(const std::vector<DayKey>& sortedDays) {
    std::vector<std::vector<DayKey>> groups;
    for (const DayKey& day : sortedDays) {
        if (groups.empty() || groups.back().back().year() != day.year() ||
            groups.back().back().month() != day.month()) {
            groups.emplace_back();
        }
        groups.back().push_back(day);
    }
    return groups;
}

int FlagListModel::firstUpcomingIndex() const {
    const AppModel* model = appModel();
    if (!model) {
        return -1;
    }
    const DayKey today(model->today(), model->calendar());
    const auto found = std::lower_bound(days().begin(), days().end(), today);
    return found == days().end() ? -1 : static_cast<int>(found - days().begin());
}

void FlagListModel::connectModel() {
    AppModel* model = appModel();
    connect(model->selection(), &Selection::flagsChanged, this, [this] { setDays(makeDays()); });
    connect(model->navigation(), &Navigation::focusDateChanged, this, [this] { refreshRows(); });
}

std::vector<DayKey> FlagListModel::makeDays() const {
    const AppModel* model = appModel();
    return model ? model->selection()->flags().sorted() : std::vector<DayKey>();
}

}  // namespace daybrook
