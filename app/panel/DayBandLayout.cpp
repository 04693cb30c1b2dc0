/*
 * Scales minutes of a day to positions across a band. The free functions hold the arithmetic, and
 * the object around them converts maps to segments and pieces back to maps whenever the segments
 * or the width change. The marker does not affect the pieces, so moving it lays nothing out again.
 */
#include "panel/DayBandLayout.h"

#include <algorithm>

#include "days/Arithmetic.h"

namespace daybrook {

std::vector<DayBandPiece> layDayBand(const std::vector<DayBandSegment>& segments, double width) {
    std::vector<DayBandPiece> pieces;
    pieces.reserve(segments.size());
    for (const DayBandSegment& segment : segments) {
        // In a band 288 wide, minutes 0 to 720 are drawn 143 wide at 0, and 720 to 1440 are drawn
        // 144 wide at 144.
        const double full = width * (segment.end - segment.start) / kMinutesPerDay;
        const double drawn = segment.end < kMinutesPerDay ? full - 1 : full;
        // A segment under 1 point wide would turn negative after the gap, hence the floor of 0.
        // The label test uses the width before the gap, so 44 points still show a label though 43
        // are drawn.
        pieces.push_back({width * segment.start / kMinutesPerDay, std::max(drawn, 0.0),
                          full >= kDayBandLabelMinWidth, segment.dayShift != 0});
    }
    return pieces;
}

double dayBandMarkerX(int minute, double width) {
    // Minute 720 in a width of 288 gives 143.25; minute 0 gives -0.75, half the marker outside the
    // band.
    return width * minute / kMinutesPerDay - kDayBandMarkerWidth / 2;
}

DayBandLayout::DayBandLayout(QObject* parent) : QObject(parent) {}

void DayBandLayout::setSegments(const QVariantList& segments) {
    if (segments == segments_) {
        return;
    }
    segments_ = segments;
    Q_EMIT segmentsChanged();
    relayout();
}

void DayBandLayout::setWidth(double width) {
    if (width == width_) {
        return;
    }
    width_ = width;
    Q_EMIT widthChanged();
    // markerX is computed from width and minute at each read, so both setters have to announce it.
    Q_EMIT markerXChanged();
    relayout();
}

void DayBandLayout::setMarker(int marker) {
    if (marker == marker_) {
        return;
    }
    marker_ = marker;
    Q_EMIT markerChanged();
    Q_EMIT markerXChanged();
}

void DayBandLayout::relayout() {
    std::vector<DayBandSegment> segments;
    for (const QVariant& value : segments_) {
        const QVariantMap segment = value.toMap();
        segments.push_back({segment.value("start").toInt(), segment.value("end").toInt(),
                            segment.value("dayShift").toInt()});
    }
    const std::vector<DayBandPiece> laid = layDayBand(segments, width_);
    QVariantList pieces;
    // Pieces match the segments in order and count, so the index finds the label, which the layout
    // itself never sees.
    for (std::size_t index = 0; index < laid.size(); ++index) {
        const DayBandPiece& piece = laid[index];
        pieces.push_back(QVariantMap{
            {"x", piece.x},
            {"width", piece.width},
            {"showsLabel", piece.showsLabel},
            {"isOtherDay", piece.isOtherDay},
            {"label", segments_[static_cast<qsizetype>(index)].toMap().value("label")}});
    }
    if (pieces != pieces_) {
        pieces_ = pieces;
        Q_EMIT piecesChanged();
    }
}

}  // namespace daybrook
