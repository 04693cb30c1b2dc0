#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>

namespace daybrook {

// One stretch of the base day as it falls on one date of another place, in minutes of the base
// day (the last one ends at 1440).
struct DayBandSegment {
    int start = 0;
    int end = 0;
    int dayShift = 0;

    bool operator==(const DayBandSegment&) const = default;
};

// Where a segment is drawn in a band of a given width.
struct DayBandPiece {
    double x = 0;
    double width = 0;
    // The date is written only where it has room.
    bool showsLabel = false;
    bool isOtherDay = false;

    bool operator==(const DayBandPiece&) const = default;
};

constexpr double kDayBandLabelMinWidth = 44;
constexpr double kDayBandMarkerWidth = 1.5;

// The segments laid across the band: a whole day spans its width, and every segment that ends
// before midnight leaves a 1-point gap after it so neighbouring dates stay apart.
std::vector<DayBandPiece> layDayBand(const std::vector<DayBandSegment>& segments, double width);
// The left edge of the marker, centred on the minute.
double dayBandMarkerX(int minute, double width);

// The band's geometry for the view: segments in (maps with "start", "end", "dayShift" and
// "label"), the band's width and the marker's minute; pieces and marker position out.
class DayBandLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments READ segments WRITE setSegments NOTIFY segmentsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int marker READ marker WRITE setMarker NOTIFY markerChanged)
    // Maps with "x", "width", "showsLabel", "isOtherDay" and "label".
    Q_PROPERTY(QVariantList pieces READ pieces NOTIFY piecesChanged)
    Q_PROPERTY(double markerX READ markerX NOTIFY markerXChanged)

public:
    explicit DayBandLayout(QObject* parent = nullptr);

    QVariantList segments() const { return segments_; }
    void setSegments(const QVariantList& segments);
    double width() const { return width_; }
    void setWidth(double width);
    int marker() const { return marker_; }
    void setMarker(int marker);
    QVariantList pieces() const { return pieces_; }
    double markerX() const { return dayBandMarkerX(marker_, width_); }

Q_SIGNALS:
    void segmentsChanged();
    void widthChanged();
    void markerChanged();
    void piecesChanged();
    void markerXChanged();

private:
    void relayout();

    QVariantList segments_;
    double width_ = 0;
    int marker_ = 0;
    QVariantList pieces_;
};

}  // namespace daybrook
