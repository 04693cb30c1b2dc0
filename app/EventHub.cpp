#include "EventHub.h"

#include "Defaults.h"

namespace daybrook {

EventHub::EventHub(Defaults& defaults, QString directory, Calendar calendar,
                   DeviceCalendarStore& deviceStore, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      directory_(std::move(directory)),
      deviceStore_(deviceStore),
      calendar_(std::move(calendar)) {
    if (const auto hidden = defaults_.textList("hiddenCalendars")) {
        for (const QString& identifier : *hidden) {
            hiddenCalendars_.insert(identifier.toStdString());
        }
    }
    usesDeviceCalendars_ = defaults_.boolValue("usesDeviceCalendars");
    deviceStatus_ = deviceStore_.authorizationStatus();
    if (const auto colors = defaults_.textMap("deviceEventColors")) {
        for (const auto& [key, color] : *colors) {
            deviceEventColors_.emplace(key.toStdString(), color.toStdString());
        }
    }
    // The store tells of its changes later, from the event loop; the connection goes with
    // the service.
    connect(&deviceStore_, &DeviceCalendarStore::changed, this, &EventHub::refreshDeviceCalendars,
            Qt::QueuedConnection);
}

void EventHub::loadAppCalendars() {
    refreshDeviceCalendars();
}

void EventHub::refreshDeviceCalendars() {
    const DeviceAuthorization status = deviceStore_.authorizationStatus();
    if (status != deviceStatus_) {
        deviceStatus_ = status;
        Q_EMIT deviceStatusChanged();
    }
    reload();
}

void EventHub::ensureWindow(const DayKey& day) {
    if (window_ && day >= window_->first.adding(kFrontMargin) &&
        day <= window_->last.adding(-kBackMargin)) {
        return;
    }
    setWindow(DayWindow{day.adding(-kDaysBefore), day.adding(kDaysAfter)});
    reload();
}

void EventHub::setCalendar(Calendar calendar) {
    calendar_ = std::move(calendar);
    setWindow(std::nullopt);
    reload();
}

void EventHub::reload() {
    if (!window_) {
        return;
    }
}

void EventHub::setWindow(std::optional<DayWindow> window) {
    if (window == window_) {
        return;
    }
    window_ = window;
    Q_EMIT windowChanged();
}

QString EventHub::windowFirst() const {
    return window_ ? QString::fromStdString(window_->first.description()) : QString();
}

QString EventHub::windowLast() const {
    return window_ ? QString::fromStdString(window_->last.description()) : QString();
}

}  // namespace daybrook
