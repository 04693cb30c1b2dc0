/*
 * Fetches a daily forecast with an HTTP GET and turns the JSON body into a list of days. A request
 * builds its URL from the service and the query, and the reply's end is sorted into a failure or a
 * body for the parser. Both ways lead to finish(), which hands the outcome to the caller's
 * callback. That callback, held in answer_, marks a request as running: cancelling or finishing
 * empties it, so it runs at most once. Service settings and the weather code table feed the two
 * ends of this path.
 */
#include "ForecastClient.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "Defaults.h"

namespace daybrook {

namespace {

// parse() looks up columns by these same names and rejects an answer lacking one, so a name
// changed here must change there too.
const char* const kDailyVariables =
    "weather_code,temperature_2m_max,temperature_2m_min,precipitation_probability_max";

// The English text is both the lookup key and what is shown when no translation is installed, so
// rewording it orphans its translations.
QString conditionText(const char* english) {
    return QCoreApplication::translate("WeatherCondition", english);
}

// Text of blanks alone counts as empty and gives the fallback. Any other text replaces the
// fallback, even if it makes no usable URL; for the endpoint, isWebUrl() catches that at request
// time.
QUrl urlSetting(const Defaults& defaults, const QString& key, const QUrl& fallback) {
    const QString text = defaults.text(key).value_or(QString()).trimmed();
    return text.isEmpty() ? fallback : QUrl(text);
}

bool isWebUrl(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// A number, or absent for null; nothing at all for any other kind of value.
std::optional<std::optional<double>> optionalNumber(const QJsonValue& value) {
    // The outer optional says whether the value could be read, the inner one whether there was a
    // number. Null is thus readable but empty.
    if (value.isNull()) {
        return std::optional<double>();
    }
    // Strings, booleans and undefined values end here, and the caller then rejects the whole
    // answer.
    if (!value.isDouble()) {
        return std::nullopt;
    }
    return std::optional<double>(value.toDouble());
}

std::optional<DayKey> existingDay(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::optional<DayKey> day = DayKey::parse(value.toString().toStdString());
    // Checks the day against its own month: "2023-02-30" gives no day, since 30 is more than 28.
    if (!day || day->day() > DayKey::daysInMonth(day->year(), day->month())) {
        return std::nullopt;
    }
    return day;
}

// More lenient than the other columns: a null, fractional or out-of-range code falls back to the
// unknown condition and the day is kept. 61.0 becomes 61, while 61.5 is unknown. The range is
// tested before the cast, because converting a double that does not fit an int is undefined.
WeatherCondition conditionOfCode(const QJsonValue& code) {
    const double number = code.toDouble(-1);
    if (!code.isDouble() || number != std::floor(number) || number < 0 || number > 99) {
        return weatherCondition(-1);
    }
    return weatherCondition(static_cast<int>(number));
}

}  // namespace

ForecastService ForecastService::openMeteo() {
    ForecastService service;
    service.endpoint = QUrl(QStringLiteral("https://api.open-meteo.com/v1/forecast"));
    service.name = QStringLiteral("Open-Meteo");
    service.legalPage = QUrl(QStringLiteral("https://open-meteo.com/en/licence"));
    return service;
}

ForecastService ForecastService::fromDefaults(const Defaults& defaults) {
    // Starts from the public service, so each setting below has a value to fall back on.
    ForecastService service = openMeteo();
    service.endpoint = urlSetting(defaults, QStringLiteral("forecastServiceURL"), service.endpoint);
    const QString name = defaults.text(QStringLiteral("forecastServiceName")).value_or(QString());
    if (!name.trimmed().isEmpty()) {
        service.name = name.trimmed();
    }
    service.legalPage =
        urlSetting(defaults, QStringLiteral("forecastServiceLegalPage"), service.legalPage);
    // The marks fall back to empty URLs, which leaves the name to stand in for them.
    service.markLight = urlSetting(defaults, QStringLiteral("forecastServiceMarkLight"), QUrl());
    service.markDark = urlSetting(defaults, QStringLiteral("forecastServiceMarkDark"), QUrl());
    return service;
}

// Codes without a case of their own, such as 58 or the -1 passed for unreadable ones, reach the
// default with an empty text.
WeatherCondition weatherCondition(int code) {
    switch (code) {
        case 0:
            return {QStringLiteral("sun.max"), conditionText("Clear")};
        case 1:
            return {QStringLiteral("cloud.sun"), conditionText("Mostly clear")};
        case 2:
            return {QStringLiteral("cloud.sun"), conditionText("Partly cloudy")};
        case 3:
            return {QStringLiteral("cloud"), conditionText("Cloudy")};
        case 45:
            return {QStringLiteral("cloud.fog"), conditionText("Fog")};
        case 48:
            return {QStringLiteral("cloud.fog"), conditionText("Freezing fog")};
        case 51:
            return {QStringLiteral("cloud.drizzle"), conditionText("Light drizzle")};
        case 52:
        case 53:
        case 54:
            return {QStringLiteral("cloud.drizzle"), conditionText("Drizzle")};
        case 55:
            return {QStringLiteral("cloud.drizzle"), conditionText("Heavy drizzle")};
        case 56:
        case 57:
            return {QStringLiteral("cloud.sleet"), conditionText("Freezing drizzle")};
        case 66:
        case 67:
            return {QStringLiteral("cloud.sleet"), conditionText("Freezing rain")};
        case 61:
            return {QStringLiteral("cloud.rain"), conditionText("Light rain")};
        case 63:
            return {QStringLiteral("cloud.rain"), conditionText("Rain")};
        case 65:
            return {QStringLiteral("cloud.heavyrain"), conditionText("Heavy rain")};
        case 82:
            return {QStringLiteral("cloud.heavyrain"), conditionText("Heavy showers")};
        case 71:
            return {QStringLiteral("cloud.snow"), conditionText("Light snow")};
        case 72:
        case 73:
        case 74:
            return {QStringLiteral("cloud.snow"), conditionText("Snow")};
        case 75:
        case 76:
            return {QStringLiteral("cloud.snow"), conditionText("Heavy snow")};
        case 77:
            return {QStringLiteral("cloud.snow"), conditionText("Snow grains")};
        case 85:
        case 86:
            return {QStringLiteral("cloud.snow"), conditionText("Snow showers")};
        case 80:
        case 81:
            return {QStringLiteral("cloud.sun.rain"), conditionText("Showers")};
        case 95:
            return {QStringLiteral("cloud.bolt.rain"), conditionText("Thunderstorms")};
        case 96:
        case 99:
            return {QStringLiteral("cloud.hail"), conditionText("Thunderstorms with hail")};
        default:
            return {QStringLiteral("cloud"), QString()};
    }
}

ForecastClient::ForecastClient(ForecastService service, QObject* parent)
    : QObject(parent), service_(std::move(service)) {
    // A zero interval fires once control is back in the event loop, so a refusal arrives after
    // request() has returned. As a member, the timer can be stopped by cancel().
    refusal_.setSingleShot(true);
    refusal_.setInterval(0);
    connect(&refusal_, &QTimer::timeout, this,
            [this] { finish(ForecastAnswer::failure(ForecastError::unreachable)); });
}

// Drops a pending callback without running it, and detaches the reply while this object is still
// whole.
ForecastClient::~ForecastClient() {
    cancel();
}

QUrl ForecastClient::requestUrl(const ForecastService& service, const ForecastQuery& query) {
    QUrl url = service.endpoint;
    // Seeded with the endpoint's own query: "?model=x" stays in front of the items added below.
    QUrlQuery items(url);
    // Fixed notation with four decimals and a dot in any locale: 52.520008 is sent as 52.5200.
    items.addQueryItem(QStringLiteral("latitude"), QString::number(query.latitude, 'f', 4));
    items.addQueryItem(QStringLiteral("longitude"), QString::number(query.longitude, 'f', 4));
    items.addQueryItem(QStringLiteral("daily"), QLatin1String(kDailyVariables));
    items.addQueryItem(QStringLiteral("timezone"), query.zoneID);
    items.addQueryItem(QStringLiteral("forecast_days"), QString::number(query.days));
    url.setQuery(items);
    return url;
}

void ForecastClient::request(const ForecastQuery& query, Answer answer) {
    // Must come before the new callback is stored, since it empties answer_.
    cancel();
    answer_ = std::move(answer);
    tooLarge_ = false;
    const QUrl url = requestUrl(service_, query);
    // Only the web: an endpoint setting naming a file or another scheme gets no request.
    if (!isWebUrl(url)) {
        refusal_.start();
        return;
    }
    QNetworkRequest request(url);
    // A time-out aborts the reply, which then finishes with an error and is answered as
    // unreachable.
    request.setTransferTimeout(service_.transferTimeoutMilliseconds);
    request.setRawHeader("Accept", "application/json");
    // Made for the first request: most starts ask for no forecast, and the network's
    // set-up is most of what the client costs.
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
    }
    reply_ = network_->get(request);
    // The total is -1 while the length is unknown, so the received count is tested as well. A
    // declared length over the limit stops the transfer early.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > kLargestBody || total > kLargestBody) {
            // Set before abort(), which emits finished() at once: replyFinished() then reads this
            // flag and clears reply_, so nothing may use reply_ after the abort.
            tooLarge_ = true;
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &ForecastClient::replyFinished);
}

void ForecastClient::cancel() {
    answer_ = nullptr;
    refusal_.stop();
    if (reply_ != nullptr) {
        QNetworkReply* reply = std::exchange(reply_, nullptr);
        // abort() emits finished(), which would enter replyFinished() with reply_ already null;
        // disconnecting first prevents that. deleteLater() allows a cancel from within one of the
        // reply's own signals.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ForecastClient::replyFinished() {
    // Cleared first, so a callback that starts another request does not have cancel() abort this
    // finished reply. The reply stays readable below, as deleteLater() waits for the event loop.
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the error, because a reply aborted for its size also carries one and would be
    // reported as unreachable. A reply without an HTTP status reads as 0 and fails the range test.
    if (tooLarge_) {
        finish(ForecastAnswer::failure(ForecastError::tooLarge));
    } else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        finish(ForecastAnswer::failure(ForecastError::unreachable));
    } else if (reply->bytesAvailable() > kLargestBody) {
        finish(ForecastAnswer::failure(ForecastError::tooLarge));
    } else {
        finish(parse(reply->readAll()));
    }
}

void ForecastClient::finish(ForecastAnswer answer) {
    // Taken out before the call, so isRunning() is already false inside the callback and the
    // callback may start the next request.
    Answer done = std::exchange(answer_, nullptr);
    if (done) {
        done(std::move(answer));
    }
}

ForecastAnswer ForecastClient::parse(const QByteArray& body) {
    const auto unreadable = ForecastAnswer::failure(ForecastError::unreadable);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return unreadable;
    }
    const QJsonValue daily = document.object().value(QLatin1String("daily"));
    if (!daily.isObject()) {
        return unreadable;
    }
    const QJsonObject columns = daily.toObject();
    // A missing name gives an undefined value, which fails the array test below.
    const auto column = [&columns](const char* name) { return columns.value(QLatin1String(name)); };
    const QJsonValue times = column("time");
    const QJsonValue codes = column("weather_code");
    const QJsonValue highs = column("temperature_2m_max");
    const QJsonValue lows = column("temperature_2m_min");
    const QJsonValue chances = column("precipitation_probability_max");
    for (const QJsonValue& value : {times, codes, highs, lows, chances}) {
        // Equal lengths let one index serve all five columns. Five empty arrays pass and give an
        // empty list of days, not an error.
        if (!value.isArray() || value.toArray().size() != times.toArray().size()) {
            return unreadable;
        }
    }
    std::vector<ForecastDay> days;
    for (qsizetype i = 0; i < times.toArray().size(); ++i) {
        const std::optional<DayKey> day = existingDay(times.toArray().at(i));
        const auto high = optionalNumber(highs.toArray().at(i));
        const auto low = optionalNumber(lows.toArray().at(i));
        const auto chance = optionalNumber(chances.toArray().at(i));
        // One unreadable cell rejects the whole answer; a null cell passes, as its outer optional
        // is set.
        if (!day || !high || !low || !chance) {
            return unreadable;
        }
        const WeatherCondition condition = conditionOfCode(codes.toArray().at(i));
        ForecastDay forecast{*day, condition.symbol, condition.condition, *high, *low, {}};
        if (*chance) {
            // Percent to fraction, clamped first: 45 gives 0.45 and 130 gives 1.
            forecast.rainFraction = std::clamp(**chance, 0.0, 100.0) / 100;
        }
        days.push_back(std::move(forecast));
    }
    return days;
}

}  // namespace daybrook
