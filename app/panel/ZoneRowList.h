#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <unicode/uversion.h>
#include <QAbstractListModel>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "model/ZoneSupport.h"

U_NAMESPACE_BEGIN
class ListFormatter;
U_NAMESPACE_END

namespace daybrook {

class DayTexts;
class Places;

// The small capsule beside a place's city: "Base" in grey, a day shift in orange, or none.
struct ZoneTag {
    QString text;  // empty: no tag
    bool isStrong = false;

    bool operator==(const ZoneTag&) const = default;
};

// The texts of one place's row that do not come straight from the model.
class ZoneRow {
    Q_DECLARE_TR_FUNCTIONS(ZoneRow)

public:
    ZoneRow() = delete;

    // "Day after", "Day before", "3 days after", "2 days before"; asked only for a shift.
    static QString dayShiftText(int64_t shift);
    // The base place never shows its day shift: it is the day every other shift counts from.
    static ZoneTag tag(bool isBase, int64_t dayShift);
    // "Clocks change on <date> (<offset before> → <offset after>)".
    static QString clockChangeLine(const std::array<QString, 3>& texts);
};

// Everything one row shows, ready to draw.
struct ZoneRowItem {
    QString id;
    QString city;
    bool isBase = false;
    bool hasReading = false;
    ZoneTag tag;
    bool isNight = false;
    bool isShifted = false;  // the place is on another date than the base day
    QString dateText;
    QString timeText;
    // Maps with "start", "end", "dayShift" and "label" (the date in short).
    QVariantList segments;
    QString bandLabel;  // the band's dates, read out as a list
    QStringList changeLines;

    bool operator==(const ZoneRowItem&) const = default;
};

// Joins texts with the locale's wide "and" list, keeping one formatter per locale.
class ListJoiner {
public:
    ListJoiner();
    ~ListJoiner();
    ListJoiner(const ListJoiner&) = delete;
    ListJoiner& operator=(const ListJoiner&) = delete;

    QString join(const QStringList& texts, const std::string& locale);

private:
    std::map<std::string, std::unique_ptr<icu::ListFormatter>> formatters_;
};

std::vector<ZoneRowItem> zoneRowItems(const Places& places, const DayTexts& texts,
                                      const std::vector<ZoneRowContent>& rows, ListJoiner& lists);

// The rows of the time-zone section, one per place, kept up to date with the zone clock, the
// focus day, the places and the calendar. A row that did not change is not signalled.
class ZoneRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY partsChanged)
    // The band's dates are read out in its locale.
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        CityRole,
        IsBaseRole,
        HasReadingRole,
        TagTextRole,
        TagIsStrongRole,
        IsNightRole,
        IsShiftedRole,
        DateTextRole,
        TimeTextRole,
        SegmentsRole,
        BandLabelRole,
        ChangeLinesRole
    };

    explicit ZoneRowList(QObject* parent = nullptr);

    Places* places() const { return places_; }
    void setPlaces(Places* places);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<ZoneRowItem>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void partsChanged();
    void countChanged();

private:
    void refresh();

    QPointer<Places> places_;
    QPointer<DayTexts> texts_;
    ListJoiner lists_;
    std::vector<ZoneRowItem> rows_;
};

}  // namespace daybrook
