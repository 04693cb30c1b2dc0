#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>

class QGeoPositionInfoSource;

namespace daybrook {

// A place on the earth in WGS84 degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint&) const = default;
};

// Where the user is, asked for once at a time. A request answers once, later, through its
// callback: with a place, or with nothing when access is refused, there is no location service
// or the service gave up. After cancel() the running request's callback never runs.
class LocationSource {
public:
    using Answer = std::function<void(std::optional<GeoPoint>)>;

    virtual ~LocationSource() = default;
    // A new request replaces one still running, whose callback then never runs.
    virtual void request(Answer answer) = 0;
    virtual void cancel() = 0;
};

// The desktop's location service (GeoClue2) through Qt Positioning. The service shows its own
// prompt the first time an application asks, so the request is the access request; a refusal
// arrives as an access error. Each request makes its own position source and drops it when
// answered, so nothing listens to the service between requests.
class GeoclueLocationSource final : public QObject, public LocationSource {
    Q_OBJECT
public:
    // `desktopId` names the application's desktop entry, by which the service knows it.
    explicit GeoclueLocationSource(QString desktopId, int timeoutMilliseconds = 30000);
    ~GeoclueLocationSource() override;

    void request(Answer answer) override;
    void cancel() override;

private:
    void finish(std::optional<GeoPoint> place);

    QString desktopId_;
    int timeoutMilliseconds_;
    QGeoPositionInfoSource* source_ = nullptr;
    Answer answer_;
};

// A location source for tests and for platforms without one: it answers every request with
// the same place, refuses every request, or never answers. It counts the requests it got.
class StandInLocationSource final : public QObject, public LocationSource {
    Q_OBJECT
public:
    enum class Behaviour { answers, refuses, neverAnswers };

    static std::unique_ptr<StandInLocationSource> answering(GeoPoint place);
    static std::unique_ptr<StandInLocationSource> refusing();
    static std::unique_ptr<StandInLocationSource> silent();

    StandInLocationSource(Behaviour behaviour, GeoPoint place);

    void request(Answer answer) override;
    void cancel() override;

    int requests() const { return requests_; }
    // Whether a request is waiting for its answer.
    bool isWaiting() const { return static_cast<bool>(answer_); }

private:
    Behaviour behaviour_;
    GeoPoint place_;
    Answer answer_;
    QTimer reply_;
    int requests_ = 0;
};

}  // namespace daybrook
