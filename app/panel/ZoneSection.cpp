/*
 * Gathers what the time-zone section shows around its rows into one state value and exposes it to
 * QML. stateOf() derives everything from the app model in one pass, and refresh() replaces the
 * held state only when the new one differs. The choose methods go the other way: they look up an
 * id in the held state and pass it to Places, leaving the state itself to the next refresh().
 */
#include "panel/ZoneSection.h"

#include "model/AppModel.h"
#include "model/ModelBinding.h"
#include "model/TextConversion.h"

namespace daybrook {

ZoneSectionState ZoneSectionModel::stateOf(const AppModel& model) {
    ZoneSectionState state;
    const std::string locale = model.texts()->modelLocaleID();
    const Zone& home = model.calendar().zone();
    const Zone base = model.places()->baseZone();
    for (const Zone& zone : model.places()->zoneList().zones(home)) {
        state.places.push_back(QVariantMap{{"id", utf8(zone.identifier())},
                                           {"city", utf8(ZoneName::city(zone, locale))}});
    }
    state.baseZoneId = utf8(base.identifier());
    state.baseCity = utf8(ZoneName::city(base, locale));
    // The note is needed only when dates are read in another zone than the device's. With the same
    // zone its text stays empty.
    state.showsInterpretationNote = base.identifier() != home.identifier();
    const QString focusDay = model.texts()->shortDateText(model.navigation()->focusDate());
    if (state.showsInterpretationNote) {
        state.interpretationNote =
            tr("%1 is read as a date in %2. Today and the day counts stay in this device's "
               "time zone.")
                .arg(focusDay, state.baseCity);
    }
    state.clockText = model.places()->clockText(model.places()->focusMinute());
    const ZoneMoment moment = model.places()->zoneClockMoment();
    // A clock time in the base zone happens once, twice when clocks go back, or not at all when
    // they skip ahead. What is neither single nor Repeated is treated as missing. The choice texts
    // are told apart by their offsets, as the clock reads the same both times.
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
    // A step of one minute must stay within 0 and kLastClockStep: at 0 only later is possible, at
    // kLastClockStep only earlier.
    state.canStepEarlier = model.places()->focusMinute() >= 1;
    state.canStepLater = model.places()->focusMinute() <= kLastClockStep - 1;
    // Without an instant there is nothing to format, so formats stays empty and formatIndex stays
    // -1.
    state.showsCopyBlock = model.places()->zoneClockInstant().has_value();
    if (state.showsCopyBlock) {
        state.copyText = model.places()->zonesCopyText().value_or(QString());
        const std::optional<CopyFormat> chosen = model.places()->zoneCopyFormat();
        for (const CopyFormat& format : model.copyTexts()->copyFormats().timedFormats()) {
            // Taken before the format is added, so the size is the position it is about to get:
            // with two formats in the list, the third gets 2. No match leaves -1.
            if (chosen && format.id() == chosen->id()) {
                state.formatIndex = static_cast<int>(state.formats.size());
            }
            state.formats.push_back(QVariantMap{{"id", utf8(format.id())},
                                                {"title", model.places()->zoneCopyLine(format)}});
        }
    }
    return state;
}

ZoneSectionModel::ZoneSectionModel(QObject* parent) : QObject(parent) {}

QObject* ZoneSectionModel::model() const {
    return model_;
}

// Setting null also runs refresh(), which then falls back to an empty state, so no texts of the
// former model remain.
void ZoneSectionModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        connect(model_->places(), &Places::zoneTextsChanged, this, &ZoneSectionModel::refresh);
    }
    refresh();
    Q_EMIT modelChanged();
}

// All state properties share one signal, so comparing the whole state first spares QML from
// reading every one again for nothing.
void ZoneSectionModel::refresh() {
    ZoneSectionState state = model_ ? stateOf(*model_) : ZoneSectionState();
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

// Gives -1 when the base is not among the places, as with the empty state before a model is set.
int ZoneSectionModel::baseIndex() const {
    for (qsizetype index = 0; index < state_.places.size(); ++index) {
        if (state_.places[index].toMap().value("id").toString() == state_.baseZoneId) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The position refers to the formats in the held state, so an index outside them, or any index
// while the copy block is hidden, is ignored.
void ZoneSectionModel::chooseFormat(int index) {
    if (model_ && index >= 0 && index < state_.formats.size()) {
        model_->places()->setZoneCopyFormatIDText(
            state_.formats[index].toMap().value("id").toString());
    }
}

void ZoneSectionModel::chooseBase(int index) {
    if (model_ && index >= 0 && index < state_.places.size()) {
        model_->places()->setBaseZoneID(state_.places[index].toMap().value("id").toString());
    }
}

}  // namespace daybrook
