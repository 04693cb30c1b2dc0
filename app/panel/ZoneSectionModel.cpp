/*
 * Computes everything the time-zone section shows as one ZoneSectionState and publishes it only
 * when it differs from the last one. Each setter that accepts a new part ends in partChanged,
 * which runs refresh; refresh calls stateOf when all five parts are there and falls back to a
 * default state otherwise. User choices travel the other way: chooseFormat and chooseBase turn a
 * row into an identifier and hand it to Places, leaving the stored state alone until the next
 * refresh.
 */
#include "panel/ZoneSectionModel.h"

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/TextConversion.h"

namespace daybrook {

ZoneSectionState ZoneSectionModel::stateOf(const Places& places, const DayContext& days,
                                           const DayTexts& texts, const Navigation& navigation,
                                           const CopyTexts& copyTexts) {
    ZoneSectionState state;
    const std::string locale = texts.modelLocaleID();
    const Zone& home = days.calendar().zone();
    const Zone base = places.baseZone();
    for (const Zone& zone : places.zoneList().zones(home)) {
        state.placeChoices.push_back(QVariantMap{{"id", utf8(zone.identifier())},
                                                 {"city", utf8(ZoneName::city(zone, locale))}});
    }
    state.baseZoneId = utf8(base.identifier());
    state.baseCity = utf8(ZoneName::city(base, locale));
    // With both zones Europe/Paris the note stays hidden; with base Asia/Tokyo on a Europe/Paris
    // calendar it is shown.
    state.showsInterpretationNote = base.identifier() != home.identifier();
    const QString focusDay = texts.shortDateText(navigation.focusDate());
    if (state.showsInterpretationNote) {
        state.interpretationNote =
            tr("%1 is read as a date in %2. Today and the day counts stay in this device's "
               "time zone.")
                .arg(focusDay, state.baseCity);
    }
    // Set before the clock cases below, because the explanation of a missing time quotes it.
    state.clockText = places.clockText(places.focusMinute());
    const ZoneMoment moment = places.zoneClockMoment();
    if (moment.isSingle()) {
        state.clockState = QStringLiteral("single");
    } else if (const auto* repeated = std::get_if<ZoneMoment::Repeated>(&moment.value())) {
        state.clockState = QStringLiteral("repeated");
        state.firstChoiceText =
            tr("First (%1)").arg(utf8(ZoneName::offset(base, repeated->first, locale)));
        state.secondChoiceText =
            tr("Second (%1)").arg(utf8(ZoneName::offset(base, repeated->second, locale)));
    } else {
        state.clockState = QStringLiteral("missing");
        state.missingExplanation =
            tr("In %1, clocks skip past %2 on %3. Move the slider to another time.")
                .arg(state.baseCity, state.clockText, focusDay);
    }
    // Minute 0 has nothing earlier, while minute 1 can still step back; the upper end mirrors this
    // at kLastClockStep.
    state.canStepEarlier = places.focusMinute() >= 1;
    state.canStepLater = places.focusMinute() <= kLastClockStep - 1;
    // Without a single resolved instant there is nothing to copy, so the text and formats stay
    // empty and formatIndex stays -1.
    state.showsCopyBlock = places.zoneClockInstant().has_value();
    if (state.showsCopyBlock) {
        state.copyText = places.zonesCopyText().value_or(QString());
        const std::optional<CopyFormat> chosen = places.zoneCopyFormat();
        for (const CopyFormat& format : copyTexts.copyFormats().timedFormats()) {
            if (chosen && format.id() == chosen->id()) {
                // Taken before the append, the size is the position this format is about to get:
                // with two entries already listed, the index is 2. A chosen format that is not
                // among the timed ones leaves -1.
                state.formatIndex = static_cast<int>(state.formats.size());
            }
            state.formats.push_back(
                QVariantMap{{"id", utf8(format.id())}, {"title", places.zoneCopyLine(format)}});
        }
    }
    return state;
}

ZoneSectionModel::ZoneSectionModel(QObject* parent) : QObject(parent) {}

// Places is the one part whose signal is tied to refresh. A change inside another part shows up
// here only once zoneTextsChanged is emitted.
void ZoneSectionModel::setPlaces(Places* places) {
    if (!followPart(this, &ZoneSectionModel::refresh, places_, places, &Places::zoneTextsChanged)) {
        return;
    }
    partChanged();
}

void ZoneSectionModel::setDays(DayContext* days) {
    if (rebindPart(this, days_, days)) {
        partChanged();
    }
}

void ZoneSectionModel::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void ZoneSectionModel::setNavigation(Navigation* navigation) {
    if (rebindPart(this, navigation_, navigation)) {
        partChanged();
    }
}

void ZoneSectionModel::setCopyTexts(CopyTexts* copyTexts) {
    if (rebindPart(this, copyTexts_, copyTexts)) {
        partChanged();
    }
}

void ZoneSectionModel::partChanged() {
    // Refreshing first means that handlers of partsChanged already read values that fit the new
    // parts.
    refresh();
    Q_EMIT partsChanged();
}

void ZoneSectionModel::refresh() {
    ZoneSectionState state = places_ && days_ && texts_ && navigation_ && copyTexts_
                                 ? stateOf(*places_, *days_, *texts_, *navigation_, *copyTexts_)
                                 : ZoneSectionState();
    // All derived properties share one signal, so an equal state must stop here or every binding
    // would be evaluated again for nothing.
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

int ZoneSectionModel::baseIndex() const {
    for (qsizetype index = 0; index < state_.placeChoices.size(); ++index) {
        if (state_.placeChoices[index].toMap().value("id").toString() == state_.baseZoneId) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void ZoneSectionModel::chooseFormat(int index) {
    if (places_ && index >= 0 && index < state_.formats.size()) {
        // The identifier is read into its own string before the call, so a refresh that replaces
        // state_ during it does no harm. An index of -1, meaning no row, is ignored.
        places_->setZoneCopyFormatIDText(state_.formats[index].toMap().value("id").toString());
    }
}

void ZoneSectionModel::chooseBase(int index) {
    if (places_ && index >= 0 && index < state_.placeChoices.size()) {
        places_->setBaseZoneID(state_.placeChoices[index].toMap().value("id").toString());
    }
}

}  // namespace daybrook
