#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "days/DayKey.h"
#include "days/Result.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace daybrook {

class Defaults;

// The daily-forecast service and how to credit it. The endpoint is a setting so that a
// self-hosted instance, or a test's local server, can stand in for the public one.
struct ForecastService {
    // The forecast endpoint; the query of a request is added to whatever query it has.
    QUrl endpoint;
    // What the attribution shows: the service's name, its licence or terms page, and its marks
    // for light and dark backgrounds (either may be empty: the name stands in).
    QString name;
    QUrl legalPage;
    QUrl markLight;
    QUrl markDark;
    int transferTimeoutMilliseconds = 30000;

    // Open-Meteo's key-less endpoint. Its data are CC BY 4.0, so the licence page is linked.
    static ForecastService openMeteo();
    // The service the preferences name ("forecastServiceURL", "forecastServiceName",
    // "forecastServiceLegalPage", "forecastServiceMarkLight", "forecastServiceMarkDark");
    // an absent or empty key keeps Open-Meteo's value, so a self-hosted Open-Meteo still
    // credits Open-Meteo.
    static ForecastService fromDefaults(const Defaults& defaults);
};

// One forecast request: the place, the IANA zone whose calendar days the answer is keyed by,
// and how many days from today on.
struct ForecastQuery {
    double latitude = 0;
    double longitude = 0;
    QString zoneID;
    int days = 11;
};

// One day of an answer. Temperatures are degrees Celsius; the chance of precipitation is a
// fraction from 0 to 1. A value the service sent as null is absent.
struct ForecastDay {
    DayKey day;
    QString symbol;
    QString condition;
    std::optional<double> high;
    std::optional<double> low;
    std::optional<double> rainFraction;
    bool operator==(const ForecastDay&) const = default;
};

// Why a request gave no forecast: no good HTTP answer (refused, an error status, the transfer
// time-out), an answer over the size limit, or an answer that is not a daily forecast.
enum class ForecastError { unreachable, tooLarge, unreadable };

using ForecastAnswer = Result<std::vector<ForecastDay>, ForecastError>;

// A system symbol name for a WMO weather code, with the condition in words.
struct WeatherCondition {
    QString symbol;
    QString condition;
};
// An unknown code gives "cloud" and no condition.
WeatherCondition weatherCondition(int code);

// The client of the daily-forecast HTTP API: one GET at a time, in days of the asked zone.
class ForecastClient : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(ForecastAnswer)>;

    // An honest ten-day daily forecast is a few kilobytes; anything near this is not one.
    static constexpr qint64 kLargestBody = 1024 * 1024;

    explicit ForecastClient(ForecastService service, QObject* parent = nullptr);
    ~ForecastClient() override;

    const ForecastService& service() const { return service_; }

    // Starts a request; a request still running is dropped first. The answer comes later,
    // once, unless cancel() comes first.
    void request(const ForecastQuery& query, Answer answer);
    void cancel();
    bool isRunning() const { return static_cast<bool>(answer_); }

    static QUrl requestUrl(const ForecastService& service, const ForecastQuery& query);
    // Reads an answer's body: parallel arrays by day under "daily", all of one length, dates
    // as "yyyy-mm-dd" that exist. Nulls give absent values; anything else is unreadable.
    static ForecastAnswer parse(const QByteArray& body);

private:
    void replyFinished();
    void finish(ForecastAnswer answer);

    ForecastService service_;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    bool tooLarge_ = false;
    Answer answer_;
    // Refuses an endpoint that is not HTTP(S) on the next turn of the event loop.
    QTimer refusal_;
};

}  // namespace daybrook
