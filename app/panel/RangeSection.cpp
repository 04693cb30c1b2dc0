/*
 * Backs the range section in QML: it turns the selected range into end keys, counts, notes and
 * copy text, and passes the section's actions on to the selection. Setting the model wires the
 * signals of its parts to the single changed signal, after which QML reads the getters again. The
 * getters store nothing; they ask the selection afresh on each call, either for the range itself
 * or through span() for its counts. With no model or no range they give empty results.
 */
#include "panel/RangeSection.h"

#include <cstdlib>

#include <QCoreApplication>

#include "model/AppModel.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Free functions have no tr() of their own, so the translation context is named here and has to
// match the one in the translation files.
QString rangeTr(const char* key) {
    return QCoreApplication::translate("RangeSection", key);
}

}  // namespace

// Signs are dropped, so a span of -4 days reads like one of 4. From Dec 15 to Dec 19 the
// difference is 4, which gives 4 for "Days" and 5 for "Counting both ends".
std::vector<FactLine> rangeFacts(const AppModel& model, const DaySpan& span) {
    const int64_t days = std::llabs(span.days);
    return {{rangeTr("Days"), model.texts()->daysDurationText(days)},
            {rangeTr("Counting both ends"), model.texts()->daysDurationText(days + 1)},
            {rangeTr("Weekdays only"), model.texts()->daysDurationText(std::llabs(span.weekdays))}};
}

// The added 1 counts both ends, as the limit does: a difference of 365 days makes 366 and passes,
// while 366 makes 367 and fails.
bool canFlagRange(const DaySpan& span) {
    return std::llabs(span.days) + 1 <= kMaxFlaggedRangeDays;
}

RangeSectionModel::RangeSectionModel(QObject* parent) : QObject(parent) {}

QObject* RangeSectionModel::model() const {
    return model_;
}

void RangeSectionModel::setModel(QObject* model) {
    // When rebindModel returns false, the call ends before connecting or emitting anything.
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // A null model skips the connections but still reaches the signals below, so that QML reads
    // the empty values.
    if (model_) {
        // The loop works because both signals have the same member pointer type; a signal with
        // other parameters or of another class needs its own connect.
        for (auto signal : {&AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &RangeSectionModel::changed);
        }
        connect(model_->daysOff(), &DaysOff::dayOffLookupChanged, this,
                &RangeSectionModel::changed);
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &RangeSectionModel::changed);
        connect(model_->copyTexts(), &CopyTexts::copyTextsChanged, this,
                &RangeSectionModel::changed);
        connect(model_->selection(), &Selection::selectedRangeChanged, this,
                &RangeSectionModel::changed);
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &RangeSectionModel::changed);
    }
    // The model property is notified by modelChanged and the others by changed, so a new model has
    // to emit both.
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

std::optional<DaySpan> RangeSectionModel::span() const {
    if (!model_) {
        return std::nullopt;
    }
    // The range is kept in a local so that both ends come from the same read of the selection.
    const std::optional<Selection::DateRange> range = model_->selection()->selectedRange();
    if (!range) {
        return std::nullopt;
    }
    return model_->selection()->daySpan(range->lower, range->upper);
}

bool RangeSectionModel::hasRange() const {
    return model_ && model_->selection()->selectedRange().has_value();
}

QString RangeSectionModel::startKey() const {
    const auto range = model_ ? model_->selection()->selectedRange() : std::nullopt;
    return range ? dayKeyText(range->lower, model_->calendar()) : QString();
}

QString RangeSectionModel::endKey() const {
    const auto range = model_ ? model_->selection()->selectedRange() : std::nullopt;
    return range ? dayKeyText(range->upper, model_->calendar()) : QString();
}

QString RangeSectionModel::endsText() const {
    const auto range = model_ ? model_->selection()->selectedRange() : std::nullopt;
    if (!range) {
        return QString();
    }
    return model_->texts()->shortDateText(range->lower) + QStringLiteral(" \u2192 ") +
           model_->texts()->shortDateText(range->upper);
}

// Each row is a map with "label" and "value", the names under which QML reads them. Without a span
// the list stays empty.
QVariantList RangeSectionModel::facts() const {
    QVariantList rows;
    if (const std::optional<DaySpan> counted = span()) {
        for (const FactLine& fact : rangeFacts(*model_, *counted)) {
            rows.push_back(QVariantMap{{"label", fact.label}, {"value", fact.value}});
        }
    }
    return rows;
}

QString RangeSectionModel::holidayExcludedText() const {
    // Both holiday notes come from one holidayNoteTexts result; this getter and the next each
    // compute it and take one field.
    const std::optional<DaySpan> counted = span();
    return counted ? holidayNoteTexts(*model_, *counted).excluded : QString();
}

QString RangeSectionModel::holidayIncompleteText() const {
    const std::optional<DaySpan> counted = span();
    return counted ? holidayNoteTexts(*model_, *counted).incomplete : QString();
}

bool RangeSectionModel::canFlag() const {
    const std::optional<DaySpan> counted = span();
    // The optional is tested first, so no range means false and canFlagRange never sees an empty
    // span.
    return counted && canFlagRange(*counted);
}

QString RangeSectionModel::copyText() const {
    const auto range = model_ ? model_->selection()->selectedRange() : std::nullopt;
    return range ? model_->copyTexts()->copyText(range->lower, range->upper) : QString();
}

// Ends the range by dropping its anchor. Nothing is emitted here; views update when the selection
// signals a changed range.
void RangeSectionModel::clearRange() {
    if (model_) {
        model_->selection()->setRangeAnchor(std::nullopt);
    }
}

void RangeSectionModel::flagAllDays() {
    if (model_) {
        model_->selection()->flag(model_->selection()->selectedDays(false));
    }
}

void RangeSectionModel::flagWeekdaysOnly() {
    if (model_) {
        model_->selection()->flag(model_->selection()->selectedDays(true));
    }
}

// Asks for the same days as flagAllDays, so it covers the flags of either flagging action.
void RangeSectionModel::removeFlags() {
    if (model_) {
        model_->selection()->unflag(model_->selection()->selectedDays(false));
    }
}

}  // namespace daybrook
