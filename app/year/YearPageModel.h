#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

class DaySource;
class DayViewSource;
class Navigation;
class Preferences;
class Selection;
class ViewDateFormats;

// The sizes inside one small month, from the size of its grid cell.
struct MiniMonthLayout {
    static constexpr double kWeekdayRowHeight = 16;
    static constexpr double kWeekdayRowAbove = 150;

    double titleHeight = 16;
    double titleFontSize = 12;
    bool showsWeekdays = false;
    double dayWidth = 0;
    double dayHeight = 4;
    double numberSize = 7;

    static MiniMonthLayout make(double width, double height);
};

// How a year page arranges its twelve months: the grid shape that gives the largest days
// in the page less its margins, and each month's cell.
struct YearPageLayout {
    static constexpr double kSideMargin = 28;
    static constexpr double kTopBand = 12;
    static constexpr double kTopRoom = 22;
    static constexpr double kSpacing = 24;

    int columns = 3;
    int rows = 4;
    double cellWidth = 0;
    double cellHeight = 0;
    MiniMonthLayout month;

    static YearPageLayout make(double width, double height);
};

// One cell of a small month's six weeks: a blank, or a day with its marks.
struct MiniMonthDay {
    QString key;  // empty for a blank
    Instant date = 0;
    int dayOfMonth = 0;
    bool isToday = false;
    bool isWeekend = false;
    bool focusCircle = false;  // the focus day, unless it is today
    bool rangeSquare = false;  // a day of the range that is not the focus
    bool flagged = false;
    double flagFill = 0;  // today keeps only the border
    bool candidate = false;

    bool operator==(const MiniMonthDay&) const = default;
};

// The 42 cells of one small month, for its grid of day numbers.
class MiniMonthCells : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        dayOfMonthRole,
        isTodayRole,
        isWeekendRole,
        focusCircleRole,
        rangeSquareRole,
        flaggedRole,
        flagFillRole,
        candidateRole,
        accessibleLabelRole,
    };

    explicit MiniMonthCells(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Signals only the cells that changed.
    void setDays(std::array<MiniMonthDay, 42> days, std::shared_ptr<ViewDateFormats> formats);
    const std::array<MiniMonthDay, 42>& days() const { return days_; }
    // The full date of a cell that is a day, for assistive technology; "" for a blank.
    QString accessibleLabel(int row) const;

private:
    std::array<MiniMonthDay, 42> days_;
    std::shared_ptr<ViewDateFormats> formats_;
};

// One page of the year view: its months' titles, their cells with today, the focus, the
// range, flags and candidate marks, and the sizes of everything for the page's size.
class YearPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayViewSource.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayViewSource* daySource READ daySource WRITE setDaySource NOTIFY
                   daySourceChanged)
    // What opening a month changes.
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY yearChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY layoutChanged)
    Q_PROPERTY(double titleHeight READ titleHeight NOTIFY layoutChanged)
    Q_PROPERTY(double titleFontSize READ titleFontSize NOTIFY layoutChanged)
    Q_PROPERTY(bool showsWeekdays READ showsWeekdays NOTIFY layoutChanged)
    Q_PROPERTY(double dayWidth READ dayWidth NOTIFY layoutChanged)
    Q_PROPERTY(double dayHeight READ dayHeight NOTIFY layoutChanged)
    Q_PROPERTY(double numberSize READ numberSize NOTIFY layoutChanged)
    Q_PROPERTY(QStringList weekdayLetters READ weekdayLetters NOTIFY monthsChanged)
    Q_PROPERTY(QVariantList months READ months NOTIFY monthsChanged)
    Q_PROPERTY(QList<QObject*> monthCells READ monthCells CONSTANT)

public:
    explicit YearPageModel(QObject* parent = nullptr);
    // Over a given source, which must outlive the page.
    explicit YearPageModel(DaySource& source, QObject* parent = nullptr);
    ~YearPageModel() override;

    DayViewSource* daySource() const;
    void setDaySource(DayViewSource* daySource);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    int year() const { return year_; }
    void setYear(int year);
    double width() const { return width_; }
    void setWidth(double width);
    double height() const { return height_; }
    void setHeight(double height);

    const YearPageLayout& layout() const { return layout_; }
    int columns() const { return layout_.columns; }
    int rows() const { return layout_.rows; }
    double cellWidth() const { return layout_.cellWidth; }
    double cellHeight() const { return layout_.cellHeight; }
    double titleHeight() const { return layout_.month.titleHeight; }
    double titleFontSize() const { return layout_.month.titleFontSize; }
    bool showsWeekdays() const { return layout_.month.showsWeekdays; }
    double dayWidth() const { return layout_.month.dayWidth; }
    double dayHeight() const { return layout_.month.dayHeight; }
    double numberSize() const { return layout_.month.numberSize; }
    QStringList weekdayLetters() const { return weekdayLetters_; }
    QVariantList months() const { return months_; }
    QList<QObject*> monthCells() const;
    const MiniMonthCells& cellsOf(int month) const {
        return *cells_[static_cast<std::size_t>(month)];
    }

    void refresh();

    // A month's title: its first day becomes the focus without a range, in the history and
    // in view, and the month mode shows it.
    Q_INVOKABLE void openMonth(const QString& firstDayKey);

Q_SIGNALS:
    void daySourceChanged();
    void navigationChanged();
    void selectionChanged();
    void preferencesChanged();
    void yearChanged();
    void layoutChanged();
    void monthsChanged();

private:
    void relayout();
    std::shared_ptr<ViewDateFormats> formats();

    QPointer<DayViewSource> daySource_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<Preferences> preferences_;
    DaySource* source_ = nullptr;
    std::shared_ptr<ViewDateFormats> formats_;
    int year_ = 1900;
    double width_ = 0;
    double height_ = 0;
    YearPageLayout layout_;
    QStringList weekdayLetters_;
    QVariantList months_;
    std::array<std::unique_ptr<MiniMonthCells>, 12> cells_;
};

}  // namespace daybrook
