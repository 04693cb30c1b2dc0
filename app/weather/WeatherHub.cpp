/*
 * Fetches the weather in steps and keeps it ready for the views. A refresh asks for the location,
 * then for the forecast there, and stores the days, the credit and the fetch time. Every step
 * carries the generation number it started with and stops when a newer one exists, so late answers
 * change nothing. Stored days count only while the status is ready; the map for the views is
 * rebuilt whenever status, days or locale source change.
 */
#include "weather/WeatherHub.h"

#include <cmath>

#include <QFileInfo>

#include "Clock.h"
#include "ForecastClient.h"
#include "LocationSource.h"
#include "SystemCalendar.h"
#include "weather/WeatherSymbol.h"

namespace daybrook {

namespace {

// There is no default case, so a compiler's switch warning can point out a status added later.
const char* statusNameOf(WeatherHub::Status status) {
    switch (status) {
        case WeatherHub::Status::off:
            return "off";
        case WeatherHub::Status::loading:
            return "loading";
        case WeatherHub::Status::ready:
            return "ready";
        case WeatherHub::Status::noLocation:
            return "noLocation";
        case WeatherHub::Status::failed:
            return "failed";
    }
    return "off";
}

// The demonstration's rain: a plain test of the symbol's name.
int demoRainChance(const QString& symbol) {
    // Rain is tested before cloud because names such as cloud.rain contain both: that gives 70,
    // while cloud.snow gives 30 and sun.max 0.
    if (symbol.contains(QLatin1String("rain")) || symbol.contains(QLatin1String("drizzle"))) {
        return 70;
    }
    return symbol.contains(QLatin1String("cloud")) ? 30 : 0;
}

}  // namespace

WeatherHub::WeatherHub(LocationSource& location, ForecastClient& forecast, const Clock& clock,
                       QObject* parent)
    : QObject(parent), location_(location), forecast_(forecast), clock_(clock), localeSource_([] {
          // Called at each rebuild of the texts, so a changed locale is picked up then.
          return currentLocaleID();
      }) {
    locationWait_.setSingleShot(true);
    locationWait_.setInterval(kLocationWaitMilliseconds);
    connect(&locationWait_, &QTimer::timeout, this, [this] {
        // A timeout is handled as an answer without a place, so it ends in noLocation.
        location_.cancel();
        locationArrived(generation_, std::nullopt);
    });
}

// Callbacks still waiting capture this, and the generation check cannot help once the hub is gone.
WeatherHub::~WeatherHub() {
    cancelFetch();
}

void WeatherHub::setEnabled(bool enabled) {
    if (isDemo_) {
        return;
    }
    cancelFetch();
    isEnabled_ = enabled;
    if (enabled) {
        refresh();
        return;
    }
    setStatus(Status::off);
    setDays({});
    // Without a fetch time nothing counts as fresh.
    fetchedAt_.reset();
}

void WeatherHub::refresh() {
    if (isDemo_ || !isEnabled_) {
        return;
    }
    // Ready is asked too, because a fetch time stays set when a later fetch fails; such a failure
    // must not hold back the next try.
    if (isFresh() && status_ == Status::ready) {
        return;
    }
    // Leaving ready empties the views' map until the answer comes, though the days themselves are
    // kept.
    setStatus(Status::loading);
    const int generation = ++generation_;
    // Deferred to the event loop, so several refreshes in a row lead to one fetch: after
    // generations 5 and 6, fetch(5) returns at once and only fetch(6) asks.
    QTimer::singleShot(0, this, [this, generation] { fetch(generation); });
}

bool WeatherHub::isFresh() const {
    if (!fetchedAt_) {
        return false;
    }
    // A fetch time well after now means the clock was set back since: how old the forecast
    // is cannot be told, so it is fetched again rather than kept for ever.
    const Instant age = clock_.now() - *fetchedAt_;
    return age < kFreshness && age >= -kClockSlack;
}

void WeatherHub::cancelFetch() {
    // Raised first, so that an answer arriving during or after the cancelling is already out of
    // date.
    ++generation_;
    locationWait_.stop();
    location_.cancel();
    forecast_.cancel();
}

void WeatherHub::fetch(int generation) {
    if (generation != generation_) {
        return;
    }
    // Started before the request, so that an answer given at once can stop it.
    locationWait_.start();
    location_.request(
        [this, generation](std::optional<GeoPoint> place) { locationArrived(generation, place); });
}

void WeatherHub::locationArrived(int generation, std::optional<GeoPoint> place) {
    if (generation != generation_) {
        return;
    }
    locationWait_.stop();
    if (!place) {
        setStatus(Status::noLocation);
        return;
    }
    const ForecastQuery query{place->latitude, place->longitude,
                              QString::fromStdString(currentZone().identifier()), kForecastDays};
    forecast_.request(query, [this, generation](ForecastAnswer answer) {
        forecastArrived(generation, std::move(answer));
    });
}

void WeatherHub::forecastArrived(int generation, ForecastAnswer answer) {
    if (generation != generation_) {
        return;
    }
    if (!answer) {
        // The older forecast stays in days, but forecast(for:) gives none of it.
        setStatus(Status::failed);
        return;
    }
    // The credit is set before the status turns ready, so it is in place when the forecasts
    // appear.
    const ForecastService& service = forecast_.service();
    if (service.name.isEmpty()) {
        setAttribution(std::nullopt);
    } else {
        setAttribution(WeatherAttribution{service.name, service.legalPage, service.markLight,
                                          service.markDark});
    }
    Days days;
    for (const ForecastDay& day : answer.value()) {
        std::optional<int> rainChance;
        if (day.rainFraction) {
            // std::round takes halves away from zero: 0.125 gives 13.
            rainChance = static_cast<int>(std::round(*day.rainFraction * 100));
        }
        // A later day with the same key replaces the earlier one.
        days[day.day] = DayForecast{day.symbol, day.condition, day.high, day.low, rainChance};
    }
    // The days go in while the status is still loading, so the views' map changes just once, at
    // the switch to ready. A listener to daysChanged still gets nothing from forecast() at that
    // moment.
    setDays(std::move(days));
    fetchedAt_ = clock_.now();
    setStatus(Status::ready);
}

void WeatherHub::showDemo(DayKey from) {
    static const char* const symbols[kDemoDays] = {
        "sun.max",        "cloud.sun",       "cloud",           "cloud.rain", "cloud.drizzle",
        "cloud.sun.rain", "cloud.bolt.rain", "cloud.heavyrain", "cloud.snow", "cloud.fog"};
    // Nothing here clears this again: from now on setEnabled() and refresh() return at once, so
    // the demonstration is not overwritten through them.
    isDemo_ = true;
    Days days;
    for (int i = 0; i < kDemoDays; ++i) {
        const QString symbol = QLatin1String(symbols[i]);
        // Highs cycle from 18 to 15 and lows from 9 to 7, so a high stays above its low. Day 3 is
        // cloud.rain with 15, 9 and 70 percent.
        days[from.adding(i)] =
            DayForecast{symbol, QString(), 18.0 - i % 4, 9.0 - i % 3, demoRainChance(symbol)};
    }
    setDays(std::move(days));
    setStatus(Status::ready);
}

std::optional<DayForecast> WeatherHub::forecast(const DayKey& day) const {
    if (status_ != Status::ready) {
        return std::nullopt;
    }
    const auto found = days_.find(day);
    if (found == days_.end()) {
        return std::nullopt;
    }
    return found->second;
}

QString WeatherHub::statusName() const {
    return QLatin1String(statusNameOf(status_));
}

void WeatherHub::setStatus(Status status) {
    if (status == status_) {
        return;
    }
    // Stored before the signal, so that a listener reads the new status.
    status_ = status;
    Q_EMIT statusChanged();
    refreshTexts();
}

void WeatherHub::setDays(Days days) {
    if (days == days_) {
        return;
    }
    days_ = std::move(days);
    Q_EMIT daysChanged();
    refreshTexts();
}

void WeatherHub::setAttribution(std::optional<WeatherAttribution> attribution) {
    if (attribution == attribution_) {
        return;
    }
    attribution_ = std::move(attribution);
    Q_EMIT attributionChanged();
}

// Texts already made depend on the locale, so they are rebuilt at once.
void WeatherHub::setLocaleSource(LocaleSource source) {
    localeSource_ = std::move(source);
    refreshTexts();
}

// Changing the interval of a running timer restarts it, so a wait in progress begins again with
// the new limit.
void WeatherHub::setLocationWaitLimit(int milliseconds) {
    locationWait_.setInterval(milliseconds);
}

// Builds the whole map anew and compares it with the last one, so the signal is sent only for a
// real difference. Any status but ready gives an empty map.
void WeatherHub::refreshTexts() {
    QVariantMap forecasts;
    if (status_ == Status::ready) {
        const std::string localeID = localeSource_();
        for (const auto& [day, forecast] : days_) {
            forecasts.insert(QString::fromStdString(day.description()),
                             viewForecast(forecast, localeID));
        }
    }
    if (forecasts == forecastsForViews_) {
        return;
    }
    forecastsForViews_ = std::move(forecasts);
    Q_EMIT forecastsChanged();
}

QVariantMap WeatherHub::viewForecast(const DayForecast& forecast,
                                     const std::string& localeID) const {
    QVariantMap view{
        {QStringLiteral("symbol"), forecast.symbol},
        {QStringLiteral("condition"), forecast.condition},
        {QStringLiteral("accessibleName"), weatherAccessibleText(forecast.condition)},
        {QStringLiteral("temperatures"),
         weatherTemperaturesText(forecast.high, forecast.low, localeID)},
        {QStringLiteral("hasRainChance"), forecast.rainChance.has_value()},
    };
    // A chance of 0 is still a value and gets its texts; only a missing one leaves these keys out,
    // so views should check hasRainChance first.
    if (forecast.rainChance) {
        view.insert(QStringLiteral("rainChance"), *forecast.rainChance);
        view.insert(QStringLiteral("rainText"), rainChanceText(*forecast.rainChance, localeID));
        view.insert(QStringLiteral("rainAccessibleName"),
                    rainChanceAccessibleText(*forecast.rainChance));
    }
    return view;
}

bool WeatherHub::canShowMark(const QString& address) {
    const QUrl mark(address);
    if (mark.isEmpty() || !mark.isValid()) {
        return false;
    }
    // Only a local file is looked up; any other valid address passes on its form, without being
    // fetched.
    if (mark.isLocalFile()) {
        const QFileInfo file(mark.toLocalFile());
        return file.isFile() && file.isReadable();
    }
    return true;
}

// An empty map means that there is no service to credit.
QVariantMap WeatherHub::attributionForViews() const {
    if (!attribution_) {
        return {};
    }
    return {
        {QStringLiteral("serviceName"), attribution_->serviceName},
        {QStringLiteral("legalPageURL"), attribution_->legalPageURL},
        {QStringLiteral("combinedMarkLightURL"), attribution_->combinedMarkLightURL},
        {QStringLiteral("combinedMarkDarkURL"), attribution_->combinedMarkDarkURL},
    };
}

}  // namespace daybrook
