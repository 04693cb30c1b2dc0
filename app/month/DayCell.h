#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "model/DayCellFormat.h"
#include "month/CellMetrics.h"

namespace daybrook {

class Calendar;
class DaySource;

// The tooltip and the spoken label of a day, which depend on nothing of the row it is in.
struct DayCellTexts {
    QString tooltip;
    QString accessibleLabel;
    bool operator==(const DayCellTexts&) const = default;
};

// Everything one day of the month grid shows, worked out from the model; the view only
// draws it.
struct DayCell {
    enum class Head { wide, stacked };

    QString key;  // the day as "yyyy-mm-dd"
    Instant date = 0;
    int dayOfMonth = 0;
    int weekday = 0;
    bool isInFocusedMonth = true;
    bool isToday = false;
    bool isFocus = false;
    // Drawn at all: false for days of other months while they are hidden.
    bool visible = true;

    Head head = Head::stacked;
    // The first of a month in place of its number ("Jan 1"), with its font size.
    QString monthStartText;
    double monthStartSize = 17;
    bool monthStartFixed = true;
    // The small month name above the number of a stacked head.
    QString monthName;
    double numberSize = 17;
    double boxFactor = 1.7;
    bool weekendLike = false;
    bool candidateRing = false;

    QString label;
    double labelSize = 10;
    // The label line's height: natural (-1), 0 or 10 points; a 10-point blank keeps the
    // row's lanes level when the day has no label but another day of the row has.
    double labelHeight = -1;
    bool labelBlank = false;

    bool showsFlag = false;
    double flagSize = 12;
    QString forecast;
    double forecastSize = 12;

    QString badge;  // a mark drawn in the corner: match, mismatch, info, relative
    double badgeSize = 13;
    double badgePadding = 5;

    bool showsDots = false;
    QStringList dotColors;

    bool alignTop = false;
    double topPadding = 4;
    double bottomPadding = 4;
    double shade = 0;  // alternate months in connected scrolling
    double contentOpacity = 1;
    double weekdayTint = 0;
    bool inRange = false;
    double rangeInset = 5;
    double selectionFill = 0;  // 0.16 for the focus day, 0.1 for the range anchor
    double selectionInset = 3;
    bool takesClicks = true;

    DayCellTexts texts;

    // The cell of the day `key`, which starts at `date`; `labels` are the day's label lines.
    static DayCell make(const DaySource& source, const DayCellFormat& format, Instant date,
                        const DayKey& key, const std::vector<QString>& labels,
                        bool isInFocusedMonth, const CellMetrics& metrics, bool showsDots);
    static DayCellTexts dayTexts(const DaySource& source, const DayKey& key,
                                 const std::vector<QString>& labels);
    // The colours of the first four events of the day, as "#rrggbb"; blue for a colour that
    // names nothing known.
    static QStringList eventDotColors(const DaySource& source, const DayKey& key);

    QVariantMap toVariant() const;
    bool operator==(const DayCell&) const = default;
};

}  // namespace daybrook
