/*
 * Keeps the state of a turning day page and builds the maps of text and marks that its two faces
 * show. Changes in the attached parts lead to refreshFaces, which works out the resting day and
 * rebuilds both faces. focusChanged sets the two page keys and the starting turn, then asks the
 * view to animate, and the view reports back through finishTurn, which clears the keys. stage()
 * fills the same fields to hold a turn still, without requesting an animation.
 */
#include "day/DayPageState.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <QLocale>

#include "Defaults.h"
#include "days/DayKey.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

DayPageState::DayPageState(QObject* parent)
    : QObject(parent), formats_(std::make_unique<DayTextFormats>()) {}

// Defined here because the unique_ptr needs the complete DayTextFormats to delete it, and the
// header only forward-declares that type.
DayPageState::~DayPageState() = default;

DayContext* DayPageState::days() const {
    return days_;
}

void DayPageState::setDays(DayContext* days) {
    if (!followPart(this, &DayPageState::refreshFaces, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    // The faces are rebuilt before the property signal, so a listener to daysChanged already reads
    // faces made with the new days. The other setters that refresh the faces keep this order.
    refreshFaces();
    Q_EMIT daysChanged();
}

Navigation* DayPageState::navigation() const {
    return navigation_;
}

void DayPageState::setNavigation(Navigation* navigation) {
    if (!followPart(this, &DayPageState::refreshFaces, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    refreshFaces();
    Q_EMIT navigationChanged();
}

Selection* DayPageState::selection() const {
    return selection_;
}

void DayPageState::setSelection(Selection* selection) {
    if (!followPart(this, &DayPageState::refreshFaces, selection_, selection,
                    &Selection::flagsChanged)) {
        return;
    }
    refreshFaces();
    Q_EMIT selectionChanged();
}

DaysOff* DayPageState::daysOff() const {
    return daysOff_;
}

void DayPageState::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, &DayPageState::refreshFaces, daysOff_, daysOff,
                    &DaysOff::dayOffLookupChanged)) {
        return;
    }
    refreshFaces();
    Q_EMIT daysOffChanged();
}

DayTexts* DayPageState::texts() const {
    return texts_;
}

void DayPageState::setTexts(DayTexts* texts) {
    if (!followPart(this, &DayPageState::refreshFaces, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    refreshFaces();
    Q_EMIT textsChanged();
}

Preferences* DayPageState::preferences() const {
    return preferences_;
}

void DayPageState::setPreferences(Preferences* preferences) {
    // No face reads the preferences, so nothing is rebuilt; they are consulted only when
    // stageFromDefaults is called.
    if (rebindPart(this, preferences_, preferences)) {
        Q_EMIT preferencesChanged();
    }
}

// The pointers are QPointers and become null when a part is destroyed, so this is asked again for
// every face. texts_ is left out because face() does not read it.
bool DayPageState::hasPageParts() const {
    return days_ && navigation_ && selection_ && daysOff_;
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

// While 9 May comes down over 10 May, underneath_ holds the 10th and wins over the focus, which is
// already the 9th. A forward turn leaves underneath_ empty, so the new focus shows beneath the
// lifting page.
QString DayPageState::restingDay() const {
    if (!underneath_.isEmpty()) {
        return underneath_;
    }
    return navigation_ ? navigation_->focusKey() : QString();
}

int DayPageState::tapStep(double x, double width) {
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(width > 0)) {
        return 0;
    }
    // With a width of 300, x = 99 gives -1, 100 and 200 give 0, and 201 gives 1.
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
    if (step != 0 && navigation_) {
        navigation_->step(step);
    }
    return step;
}

void DayPageState::focusChanged(const QString& oldDay, const QString& newDay, bool reduceMotion) {
    const std::optional<DayKey> from = DayKey::parse(oldDay.toStdString());
    const std::optional<DayKey> to = DayKey::parse(newDay.toStdString());
    // Keys that do not parse cannot be ordered, so they start no turn either. Returning here
    // leaves a turn already in progress as it is.
    if (reduceMotion || !from || !to || *from == *to) {
        return;
    }
    // Forward, the old day moves from 0 to 1; backward, the new day moves from 1 to 0 over the old
    // one. The request goes out last, so the view starts animating from keys and a turn that are
    // already in place.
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
    // If 9 to 10 May is overtaken by 10 to 11 May, turning_ is the 10th when the first animation
    // reports the 9th, so the newer turn stays.
    if (turning_ == turningDay && underneath_ == underneathDay) {
        setTurnState(QString(), QString());
    }
}

std::optional<double> DayPageState::stagingValue(const std::optional<QString>& text) {
    // strtod skips leading blanks, and for empty text it would stop at the end with 0, which the
    // check below would accept as a number.
    if (!text || text->isEmpty() || text->front().isSpace() || text->back().isSpace()) {
        return std::nullopt;
    }
    const QByteArray bytes = text->toUtf8();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an earlier error
    // must be wiped first.
    errno = 0;
    const double value = std::strtod(bytes.constData(), &end);
    // "0.5x" stops before the end and "1e999" overflows; both count as no value.
    if (end != bytes.constData() + bytes.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

void DayPageState::stage(std::optional<double> pageTurn, std::optional<double> pagePlace) {
    if (!days_ || !navigation_) {
        return;
    }
    const QString focus = navigation_->focusKey();
    // A pageTurn of 0.3 puts the day before the focus at turn 0.3, and values above 1 are held at
    // 1. Zero or less stages nothing.
    if (pageTurn && *pageTurn > 0) {
        if (const std::optional<QString> before = neighbour(focus, -1)) {
            setTurnState(*before, underneath_);
            setTurn(std::min(*pageTurn, 1.0));
        }
    }
    // A pagePlace of 0.25 puts the focus at turn 0.75 over the day after. Being handled second, it
    // replaces a staged pageTurn when both are given and the day after exists.
    if (pagePlace && *pagePlace < 1) {
        if (const std::optional<QString> after = neighbour(focus, 1)) {
            setTurnState(focus, *after);
            setTurn(1 - std::max(*pagePlace, 0.0));
        }
    }
}

void DayPageState::stageFromDefaults() {
    if (!preferences_) {
        return;
    }
    const Defaults& defaults = preferences_->defaults();
    // A text that is not a number becomes an empty optional, which stage() skips. Days and
    // navigation must be set before this call, or nothing is staged.
    stage(stagingValue(defaults.text(QStringLiteral("demoPageTurn"))),
          stagingValue(defaults.text(QStringLiteral("demoPagePlace"))));
}

void DayPageState::setTurnState(const QString& turning, const QString& underneath) {
    if (turning == turning_ && underneath == underneath_) {
        return;
    }
    // Both keys change before the signal, so no listener sees a new key paired with an old one.
    // The faces follow because the resting day depends on underneath_.
    turning_ = turning;
    underneath_ = underneath;
    Q_EMIT turnStateChanged();
    refreshFaces();
}

std::optional<QString> DayPageState::neighbour(const QString& dayKey, int days) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day || !days_) {
        return std::nullopt;
    }
    const Calendar& calendar = days_->calendar();
    const std::optional<Instant> start = day->date(calendar);
    if (!start) {
        return std::nullopt;
    }
    // The step is made by the calendar on an instant, not on the key's day number, so it carries
    // across month and year ends.
    const std::optional<Instant> moved = calendar.adding(Calendar::Unit::day, days, *start);
    if (!moved) {
        return std::nullopt;
    }
    return dayKeyText(DayKey(*moved, calendar));
}

QVariantMap DayPageState::face(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    if (!day || !hasPageParts()) {
        return {};
    }
    const Calendar& calendar = days_->calendar();
    const std::optional<Instant> date = day->date(calendar);
    if (!date) {
        return {};
    }
    const int dayOfYear = calendar.dayOfYear(*date);
    QVariantMap face{
        {QStringLiteral("key"), dayKey},
        {QStringLiteral("weekday"), formats_->date(*day, calendar, "EEEE")},
        {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day->day()))},
        {QStringLiteral("monthYear"), formats_->date(*day, calendar, "yMMMM")},
        {QStringLiteral("week"), tr("Week %1").arg(calendar.weekOfYear(*date))},
        {QStringLiteral("dayOfYear"), tr("Day %1 of the year").arg(dayOfYear > 0 ? dayOfYear : 1)},
        {QStringLiteral("isToday"), *day == days_->today()},
        {QStringLiteral("isFlagged"), selection_->flags().contains(*day)},
    };
    // The entry is left out, not set to empty text, when the day has no label.
    if (const std::optional<QString> label = daysOff_->dayLabelText(*day)) {
        face.insert(QStringLiteral("label"), *label);
    }
    return face;
}

void DayPageState::refreshFaces() {
    const QString resting = restingDay();
    // restingDay_ remembers the last announced key, because restingDay() is computed on each call
    // and cannot tell by itself whether it changed.
    if (resting != restingDay_) {
        restingDay_ = resting;
        Q_EMIT restingDayChanged();
    }
    restingFace_ = face(resting);
    turningFace_ = turning_.isEmpty() ? QVariantMap() : face(turning_);
    Q_EMIT facesChanged();
}

}  // namespace daybrook
