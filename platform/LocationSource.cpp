/*
 * Asks for the user's position and passes it on through a callback, with one source backed by
 * GeoClue and one that acts out a fixed behaviour. Both keep the pending callback in answer_ and
 * move it out before calling it, so the callback may itself start a new request. Cancelling
 * empties answer_ and detaches whatever would have answered.
 */
#include "LocationSource.h"

#include <QGeoPositionInfoSource>
#include <QVariantMap>

namespace daybrook {

GeoclueLocationSource::GeoclueLocationSource(QString desktopId, int timeoutMilliseconds)
    : desktopId_(std::move(desktopId)), timeoutMilliseconds_(timeoutMilliseconds) {}

GeoclueLocationSource::~GeoclueLocationSource() {
    cancel();
}

void GeoclueLocationSource::request(Answer answer) {
    // Removes the former position source and callback before new ones take their place.
    cancel();
    answer_ = std::move(answer);
    const QVariantMap parameters{{QStringLiteral("desktopId"), desktopId_}};
    source_ = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), parameters, this);
    if (source_ == nullptr) {
        // No plugin, or no service to talk to: answer after this call, as a real answer would.
        QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
        return;
    }
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) {
                if (info.isValid() && info.coordinate().isValid()) {
                    finish(GeoPoint{info.coordinate().latitude(), info.coordinate().longitude()});
                }
            });
    // A refusal (access error), a closed service and the source's own time-out all give none.
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error) { finish(std::nullopt); });
    // Asked for after both signals are connected, so no outcome can be missed.
    source_->requestUpdate(timeoutMilliseconds_);
}

void GeoclueLocationSource::cancel() {
    answer_ = nullptr;
    if (source_ != nullptr) {
        // finish() gets here from within the source's own signals, so the source is disconnected
        // now and deleted later, not in the middle of its emission.
        source_->disconnect(this);
        source_->deleteLater();
        source_ = nullptr;
    }
}

void GeoclueLocationSource::finish(std::optional<GeoPoint> place) {
    // Moved out before cancel(), which would otherwise empty it unrun.
    Answer answer = std::move(answer_);
    cancel();
    if (answer) {
        answer(place);
    }
}

std::unique_ptr<StandInLocationSource> StandInLocationSource::answering(GeoPoint place) {
    return std::make_unique<StandInLocationSource>(Behaviour::answers, place);
}

std::unique_ptr<StandInLocationSource> StandInLocationSource::refusing() {
    return std::make_unique<StandInLocationSource>(Behaviour::refuses, GeoPoint{});
}

std::unique_ptr<StandInLocationSource> StandInLocationSource::silent() {
    return std::make_unique<StandInLocationSource>(Behaviour::neverAnswers, GeoPoint{});
}

StandInLocationSource::StandInLocationSource(Behaviour behaviour, GeoPoint place)
    : behaviour_(behaviour), place_(place) {
    reply_.setSingleShot(true);
    reply_.setInterval(0);
    connect(&reply_, &QTimer::timeout, this, [this] {
        Answer answer = std::move(answer_);
        // A moved-from function has an unspecified state; clearing it makes isWaiting() false
        // before the callback runs.
        answer_ = nullptr;
        if (answer) {
            answer(behaviour_ == Behaviour::answers ? std::optional(place_) : std::nullopt);
        }
    });
}

void StandInLocationSource::request(Answer answer) {
    ++requests_;
    // A second request before the timeout replaces the callback and restarts the timer, so both
    // are counted but the newer one alone is answered. When silent, the callback stays held until
    // cancel().
    answer_ = std::move(answer);
    if (behaviour_ != Behaviour::neverAnswers) {
        reply_.start();
    }
}

void StandInLocationSource::cancel() {
    answer_ = nullptr;
    reply_.stop();
}

}  // namespace daybrook
