/*
 * Tests WeatherHub from end to end: a location source answers, a real ForecastClient sends a
 * request to a small local HTTP server, and the hub's status and days are checked. A Rig joins
 * these parts with a clock that moves only when a test sets it, so the age of a forecast is exact.
 * Tests change the server's answer or the clock, call setEnabled again and turn the event loop
 * until the expected status comes. The server's request count shows whether a forecast was fetched
 * or reused. The last test goes through AppModel instead of a Rig.
 */
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

#include "ForecastClient.h"
#include "LocationSource.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "weather/WeatherHub.h"

using namespace daybrook;
using daybrook::testing::utc;

namespace {

// The first test expects these digits unchanged in the request's query.
const GeoPoint kTokyo{35.6895, 139.6917};

// One day of a canned answer; null fields are written as JSON null.
struct CannedDay {
    QString date;
    // These are JSON values and not numbers, so that a row can also hold null or text of the wrong
    // type. A day given by its date alone takes the defaults, which the tests rely on: 18.4 and
    // 9.2 become "18° / 9°".
    QJsonValue code = 3;
    QJsonValue high = 18.4;
    QJsonValue low = 9.2;
    QJsonValue chance = 40;
};

// Writes the days as parallel arrays, where index i of every array belongs to the same day.
// Nothing is checked or sorted, so repeated and impossible dates go out as given. The indented
// layout of toJson matters: the row "arrays of unequal length" searches for it.
QByteArray answerBody(const std::vector<CannedDay>& days) {
    QJsonArray time, code, high, low, chance;
    for (const CannedDay& day : days) {
        time.append(day.date);
        code.append(day.code);
        high.append(day.high);
        low.append(day.low);
        chance.append(day.chance);
    }
    const QJsonObject daily{{"time", time},
                            {"weather_code", code},
                            {"temperature_2m_max", high},
                            {"temperature_2m_min", low},
                            {"precipitation_probability_max", chance}};
    return QJsonDocument(QJsonObject{{"latitude", 35.7}, {"daily", daily}}).toJson();
}

// Eleven days from 18 June 2025, the fifth with a chance of 12.5 %.
QByteArray goodBody() {
    std::vector<CannedDay> days;
    for (int i = 0; i < 11; ++i) {
        days.push_back({QString::fromStdString(DayKey(2025, 6, 18).adding(i).description())});
    }
    // Code 61 is the one expected to read "Light rain"; the other days keep code 3.
    days[0].code = 61;
    // A half, to pin the rounding: the chance for 22 June must come out as 13.
    days[4].chance = 12.5;
    days[5].chance = 30;
    return answerBody(days);
}

// A small HTTP server on the loopback interface that answers every GET the same way and
// counts them, so that no test reaches the internet.
class ForecastServer {
public:
    // "answer" replies at once, "withhold" reads the request but never replies and leaves the
    // connection open, and "late" replies after 100 ms.
    enum class Mode { answer, withhold, late };

    ForecastServer() {
        // Port 0 lets the system pick a free port, so test programs can run side by side;
        // endpoint() then reads the port that was chosen.
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    QUrl endpoint() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/forecast").arg(server_.serverPort()));
    }
    int requests() const { return requests_; }
    const QUrlQuery& lastQuery() const { return lastQuery_; }

    // Takes the raw bytes, status line and headers included, so a test can send a broken or
    // incomplete answer. setBody builds a well-formed one around a body.
    void setResponse(QByteArray response) { response_ = std::move(response); }
    void setBody(const QByteArray& body, QByteArray status = "200 OK") {
        setResponse("HTTP/1.1 " + status +
                    "\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    void setMode(Mode mode) { mode_ = mode; }

private:
    void accept() {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket) {
        // A request can arrive in pieces, so the bytes gather per socket until the blank line that
        // ends the headers. A GET has no body to wait for after that.
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // Counted before any reply, so a test can wait for requests() to reach 1 and act while the
        // answer is still outstanding.
        ++requests_;
        // The request line reads "GET /v1/forecast?... HTTP/1.1", so the second word is the path
        // with its query.
        const QByteArray target = request.split(' ').value(1);
        lastQuery_ = QUrlQuery(QUrl::fromEncoded(target).query());
        // This ends the life of the reference request, which must not be used below.
        pending_.remove(socket);
        if (mode_ == Mode::withhold) {
            return;
        }
        // The response is copied now, so a later setResponse does not change an answer already on
        // its way.
        const auto send = [socket, response = response_] {
            socket->write(response);
            socket->disconnectFromHost();
        };
        if (mode_ == Mode::late) {
            // With the socket as context, the timer's call is dropped if the socket is destroyed
            // first.
            QTimer::singleShot(100, socket, send);
        } else {
            send();
        }
    }

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QByteArray response_;
    Mode mode_ = Mode::answer;
    int requests_ = 0;
    QUrlQuery lastQuery_;
};

// A location source that keeps every callback, even after cancel(), so that a test can
// answer late, as a slow service would.
class HeldLocationSource final : public LocationSource {
public:
    // Nothing is answered here: the test calls the kept callback itself, whenever it wants the
    // location to arrive.
    void request(Answer answer) override { answers.push_back(std::move(answer)); }
    void cancel() override { ++cancels; }
    std::vector<Answer> answers;
    int cancels = 0;
};

// A hub with its services.
struct Rig {
    explicit Rig(std::unique_ptr<LocationSource> locationSource,
                 int transferTimeoutMilliseconds = 30000)
        : location(std::move(locationSource)), clock(utc(2025, 6, 18, 9)) {
        // The usual service with its address turned to the local server, so the client builds its
        // real query.
        ForecastService service = ForecastService::openMeteo();
        service.endpoint = server.endpoint();
        service.transferTimeoutMilliseconds = transferTimeoutMilliseconds;
        client = std::make_unique<ForecastClient>(service);
        hub = std::make_unique<WeatherHub>(*location, *client, clock);
        // British English gives Celsius, while init() sets the default locale to en_US. A text in
        // Celsius therefore shows that the hub asked this source and not the default locale.
        hub->setLocaleSource([] { return std::string("en_GB"); });
        server.setBody(goodBody());
    }

    // Turns the event loop while it waits, which the client and the server both need, as they run
    // on this thread. False after the time limit.
    bool waitForStatus(WeatherHub::Status status, int milliseconds = 20000) {
        return QTest::qWaitFor([&] { return hub->status() == status; }, milliseconds);
    }

    // The order matters: members are destroyed from the last to the first, so the hub goes before
    // the client, clock and location it was given by reference.
    ForecastServer server;
    std::unique_ptr<LocationSource> location;
    SettableClock clock;
    std::unique_ptr<ForecastClient> client;
    std::unique_ptr<WeatherHub> hub;
};

}  // namespace

class WeatherHubTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void fetchesTheDailyForecastForThePlace() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        QSignalSpy forecasts(rig.hub.get(), &WeatherHub::forecastsChanged);
        rig.hub->setEnabled(true);
        // The status is already loading when setEnabled returns; the answer can come only once the
        // event loop turns.
        QCOMPARE(rig.hub->status(), WeatherHub::Status::loading);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));

        const QUrlQuery& query = rig.server.lastQuery();
        QCOMPARE(query.queryItemValue("latitude"), QStringLiteral("35.6895"));
        QCOMPARE(query.queryItemValue("longitude"), QStringLiteral("139.6917"));
        QCOMPARE(query.queryItemValue("daily"),
                 QStringLiteral("weather_code,temperature_2m_max,temperature_2m_min,"
                                "precipitation_probability_max"));
        QCOMPARE(query.queryItemValue("timezone"), QStringLiteral("UTC"));
        QCOMPARE(query.queryItemValue("forecast_days"), QStringLiteral("11"));

        QCOMPARE(rig.hub->days().size(), std::size_t(11));
        const DayForecast first = *rig.hub->forecast(DayKey(2025, 6, 18));
        QCOMPARE(first.symbol, QStringLiteral("cloud.rain"));
        QCOMPARE(first.condition, QStringLiteral("Light rain"));
        QCOMPARE(first.high, std::optional(18.4));
        QCOMPARE(first.low, std::optional(9.2));
        QCOMPARE(first.rainChance, std::optional(40));
        // 22 June is the fifth day, whose 12.5 is rounded up to 13; the whole number 30 of the
        // next day stays as it is.
        QCOMPARE(rig.hub->forecast(DayKey(2025, 6, 22))->rainChance, std::optional(13));
        QCOMPARE(rig.hub->forecast(DayKey(2025, 6, 23))->rainChance, std::optional(30));
        // The clock has not moved since the rig was made, so the fetch time equals it exactly.
        QCOMPARE(rig.hub->fetchedAt(), std::optional(rig.clock.now()));
        QCOMPARE(rig.hub->attribution()->serviceName, QStringLiteral("Open-Meteo"));
        QCOMPARE(rig.hub->attribution()->legalPageURL, QUrl("https://open-meteo.com/en/licence"));

        // The views' copy: keyed by day, texts in the hub's locale.
        QVERIFY(forecasts.count() >= 1);
        const QVariantMap view = rig.hub->forecastsForViews().value("2025-06-18").toMap();
        QCOMPARE(view.value("temperatures").toString(), QStringLiteral("18° / 9°"));
        QCOMPARE(view.value("rainText").toString(), QStringLiteral("40%"));
        QCOMPARE(view.value("rainAccessibleName").toString(), QStringLiteral("Chance of rain 40%"));
        QCOMPARE(view.value("accessibleName").toString(), QStringLiteral("Light rain"));
    }

    void keepsAFreshForecastForAnHour() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));

        // Times are in milliseconds. At 59 minutes the forecast is still fresh; the two minutes
        // added further down make 61, past the hour.
        rig.clock.set(rig.clock.now() + 59 * 60 * 1000.0);
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::ready);
        // Gives an unwanted request time to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(rig.server.requests(), 1);

        // After an hour it fetches again, and shows nothing while it loads.
        rig.clock.set(rig.clock.now() + 2 * 60 * 1000.0);
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::loading);
        QVERIFY(!rig.hub->forecast(DayKey(2025, 6, 18)));
        QVERIFY(rig.hub->forecastsForViews().isEmpty());
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        QCOMPARE(rig.server.requests(), 2);
    }

    // A fetch time after now means the clock went back: a few minutes are allowed for a
    // clock set right, more make the forecast stale however it is asked for again.
    void aFetchTimeInTheFutureIsStale() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        const Instant fetched = rig.clock.now();

        // Four minutes back is within the allowance, so the forecast is kept and no second request
        // goes out.
        rig.clock.set(fetched - 4 * 60 * 1000.0);
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::ready);
        QTest::qWait(50);
        QCOMPARE(rig.server.requests(), 1);

        // Two hours back is beyond it. The hub fetches again and stamps the result with the clock
        // as it now stands.
        rig.clock.set(fetched - 2 * 3600 * 1000.0);
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::loading);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        QCOMPARE(rig.server.requests(), 2);

        // Switched off and on with the clock set back again.
        rig.clock.set(rig.clock.now() - 2 * 3600 * 1000.0);
        // The second fetch bears the time two hours back, so this further step puts its stamp
        // ahead of the clock as well.
        rig.hub->setEnabled(false);
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        QCOMPARE(rig.server.requests(), 3);
    }

    void switchingOffForgetsTheForecast() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        rig.hub->setEnabled(false);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::off);
        QVERIFY(rig.hub->days().empty());
        QVERIFY(!rig.hub->fetchedAt());
        // The attribution stays available while the forecast is off, unlike the days and the fetch
        // time.
        QVERIFY(rig.hub->attribution());

        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        // The clock stood still, so a kept forecast would have been fresh; the second request
        // shows that nothing was kept.
        QCOMPARE(rig.server.requests(), 2);
    }

    void refusedLocationAsksNoForecast() {
        Rig rig(StandInLocationSource::refusing());
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::noLocation));
        QTest::qWait(50);
        QCOMPARE(rig.server.requests(), 0);

        // A refusal is not kept: switching on again asks again.
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::loading);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::noLocation));
        // The source was asked twice, once for each setEnabled. The cast holds because this rig
        // was given a StandInLocationSource.
        QCOMPARE(static_cast<StandInLocationSource&>(*rig.location).requests(), 2);
    }

    // A location service that never answers would leave the forecast loading for good.
    void givesUpOnASilentLocationService() {
        Rig rig(StandInLocationSource::silent());
        // Shortens the wait to 50 ms, so the test does not sit through the usual limit.
        rig.hub->setLocationWaitLimit(50);
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::noLocation));
        // The hub must also withdraw its request from the source, not just change its own status.
        QVERIFY(!static_cast<StandInLocationSource&>(*rig.location).isWaiting());
        QCOMPARE(rig.server.requests(), 0);
    }

    void aLateLocationAfterSwitchingOffChangesNothing() {
        auto held = std::make_unique<HeldLocationSource>();
        // Taken before the move, and valid as long as the rig owns the source.
        HeldLocationSource& location = *held;
        Rig rig(std::move(held));
        rig.hub->setEnabled(true);
        QVERIFY(QTest::qWaitFor([&] { return location.answers.size() == 1; }));
        rig.hub->setEnabled(false);
        QVERIFY(location.cancels >= 1);

        // Answers a request the hub has already cancelled. The wait that follows would let a
        // wrongly started fetch reach the server and be counted.
        location.answers.front()(kTokyo);
        QTest::qWait(100);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::off);
        QVERIFY(rig.hub->days().empty());
        QCOMPARE(rig.server.requests(), 0);
    }

    void aLateForecastAfterSwitchingOffChangesNothing() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        rig.server.setMode(ForecastServer::Mode::late);
        rig.hub->setEnabled(true);
        // Waits until the server has the request, so that switching off meets a fetch that is
        // really under way.
        QVERIFY(QTest::qWaitFor([&] { return rig.server.requests() == 1; }));
        rig.hub->setEnabled(false);
        // Longer than the server's delay of 100 ms, so the late answer has had its chance to do
        // harm.
        QTest::qWait(300);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::off);
        QVERIFY(rig.hub->days().empty());
        QVERIFY(!rig.hub->fetchedAt());
    }

    // Switching on again while a fetch runs starts over; only the second fetch's answer counts.
    void switchingOnAgainCancelsTheRunningFetch() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        rig.server.setMode(ForecastServer::Mode::late);
        rig.hub->setEnabled(true);
        QVERIFY(QTest::qWaitFor([&] { return rig.server.requests() == 1; }));
        rig.hub->setEnabled(true);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::loading);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));
        // Both fetches reached the server, but the status became ready after the second was begun.
        QCOMPARE(rig.server.requests(), 2);
    }

    void badAnswersFail_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("withheld");
        // Wraps a body in a correct answer, so that in the rows using it the body alone is at
        // fault.
        const auto ok = [](const QByteArray& body) {
            return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        };
        const QByteArray good = goodBody();
        // The body is a good forecast, so only the status 500 can make this answer fail.
        QTest::newRow("server error")
            << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: " +
                          QByteArray::number(good.size()) + "\r\nConnection: close\r\n\r\n" + good)
            << false;
        QTest::newRow("not JSON") << ok("<html>Service unavailable</html>") << false;
        // Blanks before a JSON text are allowed, so this body would parse; its size has to be what
        // fails it. The next row leaves out Content-Length, so there the size shows only as the
        // bytes arrive.
        QTest::newRow("2 MB with its length")
            << ok(QByteArray(2 * 1024 * 1024, ' ') + good) << false;
        QTest::newRow("2 MB without a length")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                          QByteArray(2 * 1024 * 1024, ' ') + good)
            << false;
        QTest::newRow("no answer") << QByteArray() << true;
        // Cuts the first code, 61, which leaves ten codes for eleven dates. The search text must
        // match toJson's layout to the space; if it did not, the answer would stay good and the
        // row would fail.
        QTest::newRow("arrays of unequal length")
            << ok(QByteArray(good).replace("\"weather_code\": [\n            61,",
                                           "\"weather_code\": ["))
            << false;
        // 2025 is not a leap year, so the date has the right form but names no day.
        QTest::newRow("impossible date") << ok(answerBody({{"2025-02-29"}})) << false;
        QTest::newRow("not a date") << ok(answerBody({{"tomorrow"}})) << false;
        QTest::newRow("temperature as text")
            << ok(answerBody({{"2025-06-18", 3, "warm"}})) << false;
        QTest::newRow("no daily forecast") << ok("{\"error\":true,\"reason\":\"bad\"}") << false;
    }
    void badAnswersFail() {
        QFETCH(QByteArray, response);
        QFETCH(bool, withheld);
        // The withheld answer ends at the transfer's time limit, kept short but long enough for
        // the first, good fetch on a busy machine; the other rows keep the usual limit.
        Rig rig(StandInLocationSource::answering(kTokyo), withheld ? 2000 : 30000);
        // A good forecast comes first, so that the failure below has an older one to leave in
        // place.
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));

        // The older forecast stays, but is not shown after the failure.
        rig.server.setResponse(response);
        rig.server.setMode(withheld ? ForecastServer::Mode::withhold
                                    : ForecastServer::Mode::answer);
        // Two hours make the first forecast stale; otherwise the hub would keep it and never ask
        // for the bad answer.
        rig.clock.set(rig.clock.now() + 2 * 3600 * 1000.0);
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::failed));
        // days() still holds the eleven old days, while forecast() and the views' map give nothing
        // in the failed state.
        QCOMPARE(rig.hub->days().size(), std::size_t(11));
        QVERIFY(!rig.hub->forecast(DayKey(2025, 6, 18)));
        QVERIFY(rig.hub->forecastsForViews().isEmpty());
    }

    void readsNullsAsAbsentAndALaterRepeatedDay() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        // Every value but the date is null. The day must still exist, with the plain "cloud"
        // symbol, an empty condition and no numbers.
        CannedDay empty{"2025-06-18", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null,
                        QJsonValue::Null};
        // Two entries for 19 June with different values in every field, so the comparison below
        // shows that the later one wins as a whole: 21, 16 and 80, not 25, 15 and 0.
        CannedDay repeated{"2025-06-19", 0, 25, 15, 0};
        CannedDay later{"2025-06-19", 95, 21, 16, 80};
        rig.server.setBody(answerBody({empty, repeated, later}));
        rig.hub->setEnabled(true);
        QVERIFY(rig.waitForStatus(WeatherHub::Status::ready));

        QCOMPARE(*rig.hub->forecast(DayKey(2025, 6, 18)),
                 (DayForecast{"cloud", "", std::nullopt, std::nullopt, std::nullopt}));
        QCOMPARE(*rig.hub->forecast(DayKey(2025, 6, 19)),
                 (DayForecast{"cloud.bolt.rain", "Thunderstorms", 21.0, 16.0, 80}));
        QVERIFY(!rig.hub->forecast(DayKey(2025, 6, 20)));
        const QVariantMap view = rig.hub->forecastsForViews().value("2025-06-18").toMap();
        QCOMPARE(view.value("temperatures").toString(), QString());
        QCOMPARE(view.value("hasRainChance").toBool(), false);
        // Without a condition to read out, the accessible name falls back to a general word.
        QCOMPARE(view.value("accessibleName").toString(), QStringLiteral("Weather"));
    }

    // An endpoint setting that names a file is not read.
    void asksOnlyTheWeb() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        ForecastService service = ForecastService::openMeteo();
        // Names a file that exists, this source, in place of a web address.
        service.endpoint = QUrl::fromLocalFile(QFINDTESTDATA("WeatherHubTest.cpp"));
        // This client and hub are used in place of the rig's own, which lends just its location
        // and clock.
        ForecastClient client(service);
        WeatherHub hub(*rig.location, client, rig.clock);
        hub.setEnabled(true);
        QVERIFY(QTest::qWaitFor([&] { return hub.status() == WeatherHub::Status::failed; }));
    }

    void demonstrationShowsTenFixedDays() {
        Rig rig(StandInLocationSource::answering(kTokyo));
        // Fills ten days from the given one, 18 to 27 June, without a location or a request; 28
        // June is the first day with nothing.
        rig.hub->showDemo(DayKey(2025, 6, 18));
        QCOMPARE(rig.hub->status(), WeatherHub::Status::ready);
        QCOMPARE(rig.hub->days().size(), std::size_t(10));
        QCOMPARE(*rig.hub->forecast(DayKey(2025, 6, 18)),
                 (DayForecast{"sun.max", "", 18.0, 9.0, 0}));
        QCOMPARE(*rig.hub->forecast(DayKey(2025, 6, 21)),
                 (DayForecast{"cloud.rain", "", 15.0, 9.0, 70}));
        QCOMPARE(*rig.hub->forecast(DayKey(2025, 6, 27)),
                 (DayForecast{"cloud.fog", "", 17.0, 9.0, 30}));
        QVERIFY(!rig.hub->forecast(DayKey(2025, 6, 28)));

        // Switching off and on leaves the demonstration in place: the ten days remain and the
        // server is never asked.
        rig.hub->setEnabled(false);
        rig.hub->setEnabled(true);
        QTest::qWait(50);
        QCOMPARE(rig.hub->status(), WeatherHub::Status::ready);
        QCOMPARE(rig.hub->days().size(), std::size_t(10));
        QCOMPARE(rig.server.requests(), 0);
    }

    // The model starts the forecast by the saved preference, and its setter switches it.
    void theModelSwitchesTheForecastByThePreference() {
        // Declared before the model, so the folder and the server outlive it. With en_US the
        // canned 18.4 °C becomes 65.12 °F and 9.2 °C becomes 48.56 °F, shown as 65° and 49°.
        testing::Scratch scratch;
        ForecastServer server;
        server.setBody(goodBody());
        auto test = testing::makePlatform(scratch, utc(2025, 6, 18, 9), server.endpoint());
        // Set before the model is made, because the model reads it as it starts; the status is
        // loading right after the constructor.
        test.defaults->setBool("showsWeather", true);
        AppModel model(std::move(test.platform), scratch.dataFolder());
        WeatherHub& weather = *model.weather();
        QCOMPARE(weather.status(), WeatherHub::Status::loading);
        QVERIFY(QTest::qWaitFor([&] { return weather.status() == WeatherHub::Status::ready; }));
        // In the model's locale, en_US: Fahrenheit.
        QCOMPARE(weather.forecastsForViews().value("2025-06-18").toMap().value("temperatures"),
                 QVariant(QStringLiteral("65° / 49°")));

        // Switching off drops the forecast, so switching on fetches again although the clock has
        // not moved: two requests in all.
        model.preferences()->setShowsWeather(false);
        QCOMPARE(weather.status(), WeatherHub::Status::off);
        model.preferences()->setShowsWeather(true);
        QVERIFY(QTest::qWaitFor([&] { return weather.status() == WeatherHub::Status::ready; }));
        QCOMPARE(server.requests(), 2);
    }
};

DAYBROOK_TEST(WeatherHubTest)
#include "WeatherHubTest.moc"
