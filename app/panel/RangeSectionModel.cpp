/*
 * Serves the range section in QML from separately set parts instead of one application model. Each
 * setter hands its part to followPart with the signals to follow, then announces the change
 * through partChanged(). The reading getters go through range(), which gives nothing until the
 * required parts are set, and those needing counts go on through span(). A getter that has a range
 * may therefore use the parts without testing them again. The actions need only the selection.
 */
#include "panel/RangeSectionModel.h"

#include <cstdlib>

#include <QCoreApplication>

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The context stays "RangeSection", although the class is RangeSectionModel; changing it would
// lose the translations stored under that name.
QString rangeTr(const char* key) {
    return QCoreApplication::translate("RangeSection", key);
}

}  // namespace

// Needs only the texts and a span, so it can be called without a RangeSectionModel. A span of -6
// days with -4 weekdays gives the counts 6, 7 and 4.
std::vector<FactLine> rangeFacts(const DayTexts& texts, const DaySpan& span) {
    const int64_t days = std::llabs(span.days);
    return {{rangeTr("Days"), texts.daysDurationText(days)},
            {rangeTr("Counting both ends"), texts.daysDurationText(days + 1)},
            {rangeTr("Weekdays only"), texts.daysDurationText(std::llabs(span.weekdays))}};
}

bool canFlagRange(const DaySpan& span) {
    // The absolute value makes the limit hold for either direction: -365 and 365 both count as 366
    // days and pass.
    return std::llabs(span.days) + 1 <= kMaxFlaggedRangeDays;
}

RangeSectionModel::RangeSectionModel(QObject* parent) : QObject(parent) {}

void RangeSectionModel::setDays(DayContext* days) {
    // A false result from followPart means there is nothing to announce, so the setter returns
    // without signals. The other setters follow the same pattern.
    if (!followPart(this, days_, days, &DayContext::calendarChanged, &DayContext::todayChanged)) {
        return;
    }
    partChanged();
}

void RangeSectionModel::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, daysOff_, daysOff, &DaysOff::dayOffLookupChanged)) {
        return;
    }
    partChanged();
}

void RangeSectionModel::setTexts(DayTexts* texts) {
    if (!followPart(this, texts_, texts, &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    partChanged();
}

void RangeSectionModel::setCopyTexts(CopyTexts* copyTexts) {
    if (!followPart(this, copyTexts_, copyTexts, &CopyTexts::copyTextsChanged)) {
        return;
    }
    partChanged();
}

void RangeSectionModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, navigation_, navigation, &Navigation::focusDateChanged)) {
        return;
    }
    partChanged();
}

void RangeSectionModel::setSelection(Selection* selection) {
    if (!followPart(this, selection_, selection, &Selection::selectedRangeChanged)) {
        return;
    }
    partChanged();
}

// Both signals are needed: partsChanged notifies the part properties, changed the values computed
// from them. A new part can alter any of those values, for instance by completing the set that
// hasParts() asks for.
void RangeSectionModel::partChanged() {
    Q_EMIT partsChanged();
    Q_EMIT changed();
}

// Navigation is left out on purpose, since no getter reads it; the section works without one. The
// parts are held in QPointers, so this turns false again when one of them is destroyed.
bool RangeSectionModel::hasParts() const {
    return days_ && daysOff_ && texts_ && copyTexts_ && selection_;
}

std::optional<Selection::DateRange> RangeSectionModel::range() const {
    // The gate for the getters: a selected range is reported as none while a required part is
    // missing, so QML can set the parts in any order.
    return hasParts() ? selection_->selectedRange() : std::nullopt;
}

std::optional<DaySpan> RangeSectionModel::span() const {
    const std::optional<Selection::DateRange> selected = range();
    if (!selected) {
        return std::nullopt;
    }
    return selection_->daySpan(selected->lower, selected->upper);
}

// Also false while the parts are incomplete, even if the selection holds a range.
bool RangeSectionModel::hasRange() const {
    return range().has_value();
}

QString RangeSectionModel::startKey() const {
    const auto selected = range();
    return selected ? dayKeyText(selected->lower) : QString();
}

QString RangeSectionModel::endKey() const {
    const auto selected = range();
    return selected ? dayKeyText(selected->upper) : QString();
}

QString RangeSectionModel::endsText() const {
    const auto selected = range();
    if (!selected) {
        return QString();
    }
    // A value in selected implies that hasParts() held, which is why texts_ is used without a test
    // here.
    return texts_->shortDateText(selected->lower) + QStringLiteral(" \u2192 ") +
           texts_->shortDateText(selected->upper);
}

QVariantList RangeSectionModel::facts() const {
    QVariantList rows;
    if (const std::optional<DaySpan> counted = span()) {
        // Dereferencing texts_ relies on span() having a value, which it has only after hasParts()
        // succeeded.
        for (const FactLine& fact : rangeFacts(*texts_, *counted)) {
            rows.push_back(QVariantMap{{"label", fact.label}, {"value", fact.value}});
        }
    }
    return rows;
}

QString RangeSectionModel::holidayExcludedText() const {
    const std::optional<DaySpan> counted = span();
    return counted ? holidayNoteTexts(*daysOff_, *counted).excluded : QString();
}

QString RangeSectionModel::holidayIncompleteText() const {
    const std::optional<DaySpan> counted = span();
    return counted ? holidayNoteTexts(*daysOff_, *counted).incomplete : QString();
}

bool RangeSectionModel::canFlag() const {
    const std::optional<DaySpan> counted = span();
    // Without a span this is false before the length is looked at.
    return counted && canFlagRange(*counted);
}

QString RangeSectionModel::copyText() const {
    const auto selected = range();
    return selected ? copyTexts_->copyText(selected->lower, selected->upper) : QString();
}

void RangeSectionModel::clearRange() {
    // The actions test selection_ alone, so they work even while the parts for the texts are
    // missing.
    if (selection_) {
        selection_->setRangeAnchor(std::nullopt);
    }
}

void RangeSectionModel::flagAllDays() {
    if (selection_) {
        selection_->flag(selection_->selectedDays(false));
    }
}

// Differs from flagAllDays only in the argument to selectedDays, which leaves out the days that
// are not weekdays.
void RangeSectionModel::flagWeekdaysOnly() {
    if (selection_) {
        selection_->flag(selection_->selectedDays(true));
    }
}

void RangeSectionModel::removeFlags() {
    if (selection_) {
        // The full list of days is used, so flags on weekends go too.
        selection_->unflag(selection_->selectedDays(false));
    }
}

}  // namespace daybrook
