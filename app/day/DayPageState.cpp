#include "day/DayPageState.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <QLocale>

#include "days/DayKey.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayLabels.h"
#include "model/ModelBinding.h"

namespace daybrook {

DayPageState::DayPageState(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

DayPageState::~DayPageState() = default;

QObject* DayPageState::model() const {
    return model_;
}

void DayPageState::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        const auto refresh = [this] { refreshFaces(); };
        connect(model_->navigation(), &Navigation::focusDateChanged, this, refresh);
        connect(model_, &AppModel::todayChanged, this, refresh);
        connect(model_, &AppModel::calendarChanged, this, refresh);
        connect(model_->selection(), &Selection::flagsChanged, this, refresh);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this, refresh);
        connect(model_->daysOff(), &DaysOff::dayOffLookupChanged, this, refresh);
    }
    refreshFaces();
    Q_EMIT modelChanged();
}

void DayPageState::setTurn(double turn) {
    if (turn == turn_) {
        return;
    }
    turn_ = turn;
    Q_EMIT turnChanged();
}

void DayPageState::setWidth(double width) {
    if (width == width_) {
        return;
    }
    width_ = width;
    Q_EMIT widthChanged();
}

QString DayPageState::restingDay() const {
    if (!underneath_.isEmpty()) {
        return underneath_;
    }
    return model_ ? model_->navigation()->focusKey() : QString();
}

int DayPageState::tapStep(double x, double width) {
    if (!(width > 0)) {
        return 0;
    }
    if (x < width / 3) {
        return -1;
    }
    if (x > 2 * width / 3) {
        return 1;
    }
    return 0;
}

int DayPageState::tap(double x) {
    const int step = tapStep(x, width_);
    if (step != 0 && model_) {
        model_->navigation()->step(step);
    }
    return step;
}

void DayPageState::focusChanged(const QString& oldDay, const QString& newDay, bool reduceMotion) {
    const std::optional<DayKey> from = DayKey::parse(oldDay.toStdString());
    const std::optional<DayKey> to = DayKey::parse(newDay.toStdString());
    if (reduceMotion || !from || !to || *from == *to) {
        return;
    }
    if (*to > *from) {
        setTurnState(oldDay, QString());
        setTurn(0);
        Q_EMIT turnRequested(1, true, oldDay, QString());
    } else {
        setTurnState(newDay, oldDay);
        setTurn(1);
        Q_EMIT turnRequested(0, false, newDay, oldDay);
    }
}

void DayPageState::finishTurn(const QString& turningDay, const QString& underneathDay) {
    if (turning_ == turningDay && underneath_ == underneathDay) {
        setTurnState(QString(), QString());
    }
}

std::optional<double> DayPageState::stagingValue(const std::optional<QString>& text) {
    if (!text || text->isEmpty() || text->front().isSpace() || text->back().isSpace()) {
        return std::nullopt;
    }
    const QByteArray bytes = text->toUtf8();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(bytes.constData(), &end);
    if (end != bytes.constData() + bytes.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

void DayPageState::stage(std::optional<double> pageTurn, std::optional<double> pagePlace) {
    if (!model_) {
        return;
    }
    const QString focus = model_->navigation()->focusKey();
    if (pageTurn && *pageTurn > 0) {
        if (const std::optional<QString> before = neighbour(focus, -1)) {
            setTurnState(*before, underneath_);
            setTurn(std::min(*pageTurn, 1.0));
        }
    }
    if (pagePlace && *pagePlace < 1) {
        if (const std::optional<QString> after = neighbour(focus, 1)) {
            setTurnState(focus, *after);
            setTurn(1 - std::max(*pagePlace, 0.0));
        }
    }
}

void DayPageState::stageFromDefaults() {
    if (!model_) {
        return;
    }
    const Defaults& defaults = model_->defaults();
    stage(stagingValue(defaults.text(QStringLiteral("demoPageTurn"))),
          stagingValue(defaults.text(QStringLiteral("demoPagePlace"))));
}

void DayPageState::setTurnState(const QString& turning, const QString& underneath) {
    if (turning == turning_ && underneath == underneath_) {
        return;
    }
    turning_ = turning;
    underneath_ = underneath;
    Q_EMIT turnStateChanged();
    refreshFaces();
}

std::optional<QString> DayPageState::neighbour(const QString& dayKey, int days) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day || !model_) {
        return std::nullopt;
    }
    const Calendar& calendar = model_->calendar();
    const std::optional<Instant> start = day->date(calendar);
    if (!start) {
        return std::nullopt;
    }
    const std::optional<Instant> moved = calendar.adding(Calendar::Unit::day, days, *start);
    if (!moved) {
        return std::nullopt;
    }
    return QString::fromStdString(DayKey(*moved, calendar).description());
}

QVariantMap DayPageState::face(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day || !model_) {
        return {};
    }
    const Calendar& calendar = model_->calendar();
    const std::optional<Instant> date = day->date(calendar);
    if (!date) {
        return {};
    }
    const int dayOfYear = calendar.dayOfYear(*date);
    QVariantMap face{
        {QStringLiteral("key"), dayKey},
        {QStringLiteral("weekday"), formats_->date(*date, calendar, "EEEE")},
        {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day->day()))},
        {QStringLiteral("monthYear"), formats_->date(*date, calendar, "yMMMM")},
        {QStringLiteral("week"), tr("Week %1").arg(calendar.weekOfYear(*date))},
        {QStringLiteral("dayOfYear"), tr("Day %1 of the year").arg(dayOfYear > 0 ? dayOfYear : 1)},
        {QStringLiteral("isToday"), *date == model_->today()},
        {QStringLiteral("isFlagged"), model_->selection()->flags().contains(*day)},
    };
    if (const std::optional<QString> label = model_->daysOff()->dayLabelText(*date)) {
        face.insert(QStringLiteral("label"), *label);
    }
    return face;
}

void DayPageState::refreshFaces() {
    const QString resting = restingDay();
    if (resting != restingDay_) {
        restingDay_ = resting;
        Q_EMIT restingDayChanged();
    }
    restingFace_ = face(resting);
    turningFace_ = turning_.isEmpty() ? QVariantMap() : face(turning_);
    Q_EMIT facesChanged();
}

}  // namespace daybrook
