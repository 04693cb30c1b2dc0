#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include "ForecastClient.h"
#include "LocationSource.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

class Clock;

// One day's forecast. Temperatures are degrees Celsius; the chance of rain is a whole percent.
struct DayForecast {
    QString symbol;
    QString condition;
    std::optional<double> high;
    std::optional<double> low;
    std::optional<int> rainChance;
    bool operator==(const DayForecast&) const = default;
};

// Whom the forecast comes from, as the views credit it: the service's name, its legal page and
// its marks for light and dark backgrounds (empty when it has none).
struct WeatherAttribution {
    QString serviceName;
    QUrl legalPageURL;
    QUrl combinedMarkLightURL;
    QUrl combinedMarkDarkURL;
    bool operator==(const WeatherAttribution&) const = default;
};

// The ten-day forecast for where the user is. Switched on, it finds the location once, asks
// the forecast service for today and the next ten days and keeps the answer for an hour;
// switched off, it forgets the forecast. A demonstration run shows ten fixed days instead and
// ignores the switch. One fetch runs at a time: every switch cancels the running one, and an
// answer that arrives for a cancelled fetch changes nothing. Everything runs on the GUI thread.
//
// The views read `status`, `attribution` and `forecasts`: the days by their "yyyy-mm-dd" key
// with their texts ready-made in the model's locale, and none at all unless the status is
// ready.
class WeatherHub : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString status READ statusName NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap attribution READ attributionForViews NOTIFY attributionChanged)
    Q_PROPERTY(QVariantMap forecasts READ forecastsForViews NOTIFY forecastsChanged)

public:
    enum class Status { off, loading, ready, noLocation, failed };
    using Days = std::map<DayKey, DayForecast>;
    using LocaleSource = std::function<std::string()>;

    // A fetch this young, with its forecast still shown, is not repeated.
    static constexpr Instant kFreshness = 3600 * 1000.0;
    // A fetch time up to this far after now is still fresh (clocks are corrected by small
    // steps); further, the clock went back and the age of the forecast is unknown.
    static constexpr Instant kClockSlack = 5 * 60 * 1000.0;
    // Today and the next ten days, in the system's calendar.
    static constexpr int kForecastDays = 11;
    static constexpr int kDemoDays = 10;
    // A location service that never answers would leave the forecast loading for good.
    static constexpr int kLocationWaitMilliseconds = 30000;

    WeatherHub(LocationSource& location, ForecastClient& forecast, const Clock& clock,
               QObject* parent = nullptr);
    ~WeatherHub() override;

    // Switches the service on (fetching unless the last forecast is fresh) or off. Ignored in a
    // demonstration.
    void setEnabled(bool enabled);
    // Shows ten fixed days from the given day on, for the rest of the run.
    void showDemo(DayKey from);
    // Starts a fetch unless the service is off, in a demonstration, or fresh.
    void refresh();
    // The day's forecast while the status is ready, else none.
    std::optional<DayForecast> forecast(const DayKey& day) const;

    Status status() const { return status_; }
    QString statusName() const;
    const Days& days() const { return days_; }
    const std::optional<WeatherAttribution>& attribution() const { return attribution_; }
    const std::optional<Instant>& fetchedAt() const { return fetchedAt_; }
    bool isDemo() const { return isDemo_; }
    bool isEnabled() const { return isEnabled_; }

    // Where the views' texts take their locale from; the system's locale until it is set.
    void setLocaleSource(LocaleSource source);
    // Writes the views' texts again, after the locale changed.
    void refreshTexts();
    void setLocationWaitLimit(int milliseconds);

    QVariantMap attributionForViews() const;
    // Whether a mark's picture can be asked for: a file only when it is there to be read.
    Q_INVOKABLE static bool canShowMark(const QString& mark);
    const QVariantMap& forecastsForViews() const { return forecastsForViews_; }

Q_SIGNALS:
    void statusChanged();
    void daysChanged();
    void attributionChanged();
    void forecastsChanged();

private:
    // A forecast fetched less than kFreshness ago, by a clock that has not gone back since.
    bool isFresh() const;
    void cancelFetch();
    void fetch(int generation);
    void locationArrived(int generation, std::optional<GeoPoint> place);
    void forecastArrived(int generation, ForecastAnswer answer);
    void setStatus(Status status);
    void setDays(Days days);
    void setAttribution(std::optional<WeatherAttribution> attribution);
    QVariantMap viewForecast(const DayForecast& forecast, const std::string& localeID) const;

    LocationSource& location_;
    ForecastClient& forecast_;
    const Clock& clock_;
    LocaleSource localeSource_;
    QTimer locationWait_;
    // Counts fetches; a callback of any but the latest one is stale.
    int generation_ = 0;

    Status status_ = Status::off;
    Days days_;
    std::optional<WeatherAttribution> attribution_;
    std::optional<Instant> fetchedAt_;
    bool isDemo_ = false;
    bool isEnabled_ = false;
    QVariantMap forecastsForViews_;
};

}  // namespace daybrook
