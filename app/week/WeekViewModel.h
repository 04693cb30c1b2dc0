#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "controls/DayHeaderModel.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

class DaySource;
class DayTexts;
class DayViewSource;
class ViewDateFormats;
class WeekEventList;
struct Occurrence;

// How one day's row of the week rows fits its event lines: columns of 240 points beside the
// 76-point day block, lines of 19 points, and when the events do not all fit, the first
// ones and a "+n" entry in the last slot of the last column.
struct WeekRowsLayout {
    static constexpr double kLeastRowHeight = 56;
    static constexpr double kDayBlockWidth = 76;
    static constexpr double kColumnWidth = 240;
    static constexpr double kLineHeight = 19;
    static constexpr double kLabelHeight = 14;
    static constexpr double kVerticalRoom = 8;
    static constexpr double kColumnSpacing = 10;
    static constexpr double kNarrowBlocksBelow = 500;
    static constexpr double kNarrowBlockWidth = 58;
    static constexpr double kBlockWidth = 104;

    int columns = 1;
    int lines = 1;
    int shown = 0;
    int overflow = 0;
    int overflowColumn = -1;  // none without overflow

    int capacity() const { return columns * lines; }
    int columnOf(int position) const { return position / lines; }
    int lineOf(int position) const { return position % lines; }

    static WeekRowsLayout make(double width, double height, bool hasLabel, int eventCount);
    // Rows share the visible height in whole points; they scroll when that is below 56, and
    // only a fitted list (at least 1 point a row) never does.
    static double rowHeight(double viewHeight, int dayCount, bool fitsHeight);
    static bool narrowBlocks(double width) { return !(width >= kNarrowBlocksBelow); }
    static double blockWidth(double width) {
        return narrowBlocks(width) ? kNarrowBlockWidth : kBlockWidth;
    }

    bool operator==(const WeekRowsLayout&) const = default;
};

// One occurrence as the week columns' card and the week rows' line draw it on a day.
struct WeekEventItem {
    QString id;
    QString title;  // "New Event" for an empty title
    QString timeText;
    QString startTimeText;  // empty unless a timed occurrence starts on the day
    bool isAllDay = false;
    QString color;  // "#rrggbb"; empty for the system blue
    double fill = 0.2;
    QString accessibleLabel;
    int column = 0;  // place in the rows variant
    int line = 0;
    bool shownInRow = true;

    // A narrow card's time: the start when the event starts on the day, else its time text.
    QString narrowTimeText() const { return startTimeText.isEmpty() ? timeText : startTimeText; }
};

// Everything one day of the week views shows: its heading, its label, its tints and its
// events, with their places in a row of the given size.
struct WeekDay {
    DayHeading heading;
    QString label;
    double columnTint = 0;  // the focus day 0.06 over the range 0.04
    double rowTint = 0;     // the focus day 0.08, the range and the panel's weekday 0.05
    std::vector<WeekEventItem> events;
    WeekRowsLayout rows;

    // The heading, label, tints and rows layout; the events go through their own list model.
    QVariantMap toVariant() const;
};

// The week in columns or rows: the days given, each with its heading, label, tints and
// events, and for the rows variant the row height and each row's lines from the view's size.
class WeekViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DayViewSource.h")
    Q_PROPERTY(daybrook::DayViewSource* daySource READ daySource WRITE setDaySource NOTIFY
                   daySourceChanged)
    // The events' time texts.
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(QStringList days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY sizeChanged)
    Q_PROPERTY(bool fitsHeight READ fitsHeight WRITE setFitsHeight NOTIFY sizeChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY dayItemsChanged)
    Q_PROPERTY(bool narrowBlocks READ narrowBlocks NOTIFY dayItemsChanged)
    Q_PROPERTY(double blockWidth READ blockWidth NOTIFY dayItemsChanged)
    Q_PROPERTY(QVariantList dayItems READ dayItems NOTIFY dayItemsChanged)

public:
    // The texts of an occurrence's times on a day: the whole ("9:00 – 10:00 AM", "All Day")
    // and the start alone, none unless a timed occurrence starts on that day.
    struct TimeTexts {
        std::function<QString(const Occurrence&, const DayKey&)> time;
        std::function<std::optional<QString>(const Occurrence&, const DayKey&)> start;
    };

    explicit WeekViewModel(QObject* parent = nullptr);
    // Over a given source, which must outlive the view.
    WeekViewModel(DaySource& source, TimeTexts texts, QObject* parent = nullptr);
    ~WeekViewModel() override;

    DayViewSource* daySource() const;
    void setDaySource(DayViewSource* daySource);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    const QStringList& days() const { return days_; }
    void setDays(const QStringList& days);
    double width() const { return width_; }
    void setWidth(double width);
    double height() const { return height_; }
    void setHeight(double height);
    bool fitsHeight() const { return fitsHeight_; }
    void setFitsHeight(bool fits);

    double rowHeight() const;
    bool narrowBlocks() const { return WeekRowsLayout::narrowBlocks(width_); }
    double blockWidth() const { return WeekRowsLayout::blockWidth(width_); }
    const std::vector<WeekDay>& weekDays() const { return weekDays_; }
    // Maps of each day, whose "events" is the list model of the day's events and
    // "rowEvents" that of the ones its row shows.
    QVariantList dayItems() const;
    WeekEventList* eventList(int day) const;
    WeekEventList* rowEventList(int day) const;

    void refresh();

Q_SIGNALS:
    void daySourceChanged();
    void textsChanged();
    void daysChanged();
    void sizeChanged();
    void dayItemsChanged();

private:
    const ViewDateFormats& formats();
    WeekDay makeDay(const DayKey& key, Instant date, bool single);
    void placeRows();
    void relayoutRows();

    QPointer<DayViewSource> daySource_;
    QPointer<DayTexts> dayTexts_;
    DaySource* source_ = nullptr;
    TimeTexts texts_;
    std::unique_ptr<ViewDateFormats> formats_;
    QStringList days_;
    double width_ = 0;
    double height_ = 0;
    bool fitsHeight_ = false;
    std::vector<WeekDay> weekDays_;
    // One per day shown so far, kept across weeks so the views keep their models; children
    // of this object, which the views never own.
    struct DayLists {
        WeekEventList* events;
        WeekEventList* rowEvents;
    };
    std::vector<DayLists> eventLists_;
};

}  // namespace daybrook
