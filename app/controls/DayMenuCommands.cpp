/*
 * Supplies the state of a day's context menu and carries out its commands. The parts it works on
 * are set one by one from outside and held weakly, so each call checks the ones it needs. Day key
 * texts pass through dateOf(), which needs the DayContext for its calendar; without it the menu is
 * empty and no command acts.
 */
#include "controls/DayMenuCommands.h"

#include "model/CopySupport.h"
#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

DayMenuCommands::DayMenuCommands(QObject* parent) : QObject(parent) {}

DayContext* DayMenuCommands::days() const {
    return days_;
}

void DayMenuCommands::setDays(DayContext* days) {
    // The signal goes out only when rebindPart() returns true; the other setters work the same
    // way.
    if (rebindPart(this, days_, days)) {
        Q_EMIT daysChanged();
    }
}

Navigation* DayMenuCommands::navigation() const {
    return navigation_;
}

void DayMenuCommands::setNavigation(Navigation* navigation) {
    if (rebindPart(this, navigation_, navigation)) {
        Q_EMIT navigationChanged();
    }
}

Selection* DayMenuCommands::selection() const {
    return selection_;
}

void DayMenuCommands::setSelection(Selection* selection) {
    if (rebindPart(this, selection_, selection)) {
        Q_EMIT selectionChanged();
    }
}

DaysOff* DayMenuCommands::daysOff() const {
    return daysOff_;
}

void DayMenuCommands::setDaysOff(DaysOff* daysOff) {
    if (rebindPart(this, daysOff_, daysOff)) {
        Q_EMIT daysOffChanged();
    }
}

CopyTexts* DayMenuCommands::copyTexts() const {
    return copyTexts_;
}

void DayMenuCommands::setCopyTexts(CopyTexts* copyTexts) {
    if (rebindPart(this, copyTexts_, copyTexts)) {
        Q_EMIT copyTextsChanged();
    }
}

DayTexts* DayMenuCommands::texts() const {
    return texts_;
}

void DayMenuCommands::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        Q_EMIT textsChanged();
    }
}

bool DayMenuCommands::isFlagged(const DayKey& day) const {
    return selection_ && selection_->flags().contains(day);
}

// Only editable entries count, so a day without one is offered "Mark as Day Off…" rather than the
// edit item.
bool DayMenuCommands::hasOwnDayOff(const DayKey& day) const {
    return daysOff_ && !daysOff_->editableDaysOff(day).empty();
}

bool DayMenuCommands::canEditDaysOff() const {
    return daysOff_ && !daysOff_->daysOffProblem();
}

std::optional<DayKey> DayMenuCommands::dateOf(const QString& dayKey) const {
    return days_ ? dayOfKeyText(dayKey, days_->calendar()) : std::nullopt;
}

// The clipboard parts are not required here, so the menu can be filled while copyDay() still does
// nothing.
QVariantMap DayMenuCommands::dayMenu(const QString& dayKey) const {
    const std::optional<DayKey> day = dateOf(dayKey);
    if (!day || !navigation_ || !selection_ || !daysOff_) {
        return {};
    }
    const bool flagged = isFlagged(*day);
    const bool ownDayOff = hasOwnDayOff(*day);
    // These values are a snapshot and do not follow later changes. The showsDayOff test matches
    // canEditDaysOff(), so the item is hidden when editDayOffOn() would do nothing. The focus day
    // itself gets no range item.
    return {
        {QStringLiteral("flagTitle"), flagged ? tr("Remove Flag") : tr("Flag")},
        {QStringLiteral("flagSymbol"),
         flagged ? QStringLiteral("flag.slash") : QStringLiteral("flag")},
        {QStringLiteral("showsDayOff"), !daysOff_->daysOffProblem().has_value()},
        {QStringLiteral("dayOffTitle"), ownDayOff ? tr("Edit Day Off…") : tr("Mark as Day Off…")},
        {QStringLiteral("dayOffSymbol"),
         ownDayOff ? QStringLiteral("pencil") : QStringLiteral("calendar.badge.minus")},
        {QStringLiteral("showsRange"), *day != navigation_->focusDate()},
    };
}

void DayMenuCommands::toggleFlagOn(const QString& dayKey) {
    if (const std::optional<DayKey> date = dateOf(dayKey); date && selection_) {
        selection_->toggleFlag(*date);
    }
}

void DayMenuCommands::editDayOffOn(const QString& dayKey) {
    // The problem is checked again here because it may have arisen after the menu was filled.
    if (const std::optional<DayKey> day = dateOf(dayKey); day && canEditDaysOff()) {
        daysOff_->openDayOffEditor(*day);
    }
}

void DayMenuCommands::extendRangeTo(const QString& dayKey) {
    if (const std::optional<DayKey> date = dateOf(dayKey); date && selection_) {
        selection_->extendRange(*date);
    }
}

void DayMenuCommands::copyDay(const QString& dayKey) {
    const std::optional<DayKey> day = dateOf(dayKey);
    // Both parts are required up front, although the date text is needed only when there are no
    // copy rows.
    if (!day || !copyTexts_ || !texts_) {
        return;
    }
    const std::vector<CopyRowContent> rows = copyTexts_->copyRows(*day);
    // With rows "A" and "B" the clipboard gets "A"; with no rows it gets the short date, so
    // front() is never called on an empty list.
    Pasteboard::writeText(rows.empty() ? texts_->shortDateText(*day) : rows.front().text);
}

}  // namespace daybrook
